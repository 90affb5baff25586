/*
 * Holds the three ad networks the game talks to and hands them out by reference. Until install
 * puts in a full set, the getters reach do-nothing networks whose create calls still return real
 * objects, so a caller can go through its usual steps without null checks. Those objects drop
 * their handlers, report nothing ready and show nothing. The set is one static shared by all
 * callers, with no lock around it.
 */
#include "engine/services/AdNetworks.h"

namespace zorvel
{
namespace
{
// Networks that never fill: what the game talks to before any are installed, so an ad request in a
// tool or test that installed none does nothing instead of crashing.
class NoBanner final : public AdmobBannerView
{
public:
    void onAdLoaded(LoadedHandler) override {}
    void loadAd(const AdRequest&) override {}
    void show() override {}
    void hide() override {}
    void destroy() override {}
};
// Readiness is always false, so code that asks before showing takes its path without an ad.
class NoInterstitial final : public AdmobInterstitial
{
public:
    void loadAd(const AdRequest&) override {}
    bool isLoaded() override { return false; }
    void show() override {}
    void destroy() override {}
};
class NoNativeLoader final : public AdmobNativeLoader
{
public:
    void onUnifiedNativeAdLoaded(LoadedHandler) override {}
    void loadAd(const AdRequest&) override {}
};
// Names, ids and sizes are ignored, and each create call returns a fresh object. The completion
// handler of initialize is dropped, so nothing that waits for it runs.
class NoAdmob final : public AdmobSdk
{
public:
    void initialize(std::function<void()>) override {}
    std::shared_ptr<AdmobBannerView> createBannerView(const std::string&, const std::string&, AdmobSize,
                                                      AdmobPosition) override
    {
        return std::make_shared<NoBanner>();
    }
    std::shared_ptr<AdmobInterstitial> createInterstitial(const std::string&, const std::string&) override
    {
        return std::make_shared<NoInterstitial>();
    }
    std::shared_ptr<AdmobNativeLoader> createNativeLoader(const std::string&, const std::string&, NativeAdType) override
    {
        return std::make_shared<NoNativeLoader>();
    }
};
class NoFanView final : public FanAdView
{
public:
    void registerWithObject(GameObject*) override {}
    void setAdViewDidLoad(std::function<void()>) override {}
    void loadAd() override {}
    bool show(double, double, double, double) override { return false; }
    void dispose() override {}
};
class NoFanInterstitial final : public FanInterstitial
{
public:
    void registerWithObject(GameObject*) override {}
    void setInterstitialAdDidLoad(std::function<void()>) override {}
    void setInterstitialAdDidFailWithError(std::function<void(const std::string&)>) override {}
    void setInterstitialAdWillLogImpression(std::function<void()>) override {}
    void setInterstitialAdDidClick(std::function<void()>) override {}
    void setInterstitialAdDidClose(std::function<void()>) override {}
    void setInterstitialAdActivityDestroyed(std::function<void()>) override {}
    void loadAd() override {}
    bool show() override { return false; }
    void dispose() override {}
};
class NoFan final : public AudienceNetworkSdk
{
public:
    void initialize() override {}
    // Both screen sizes are 0, so a caller must not divide by them unchecked.
    double deviceWidth() override { return 0.0; }
    double deviceHeight() override { return 0.0; }
    std::shared_ptr<FanAdView> createAdView(const std::string&, const std::string&, FanAdSize) override
    {
        return std::make_shared<NoFanView>();
    }
    std::shared_ptr<FanInterstitial> createInterstitial(const std::string&, const std::string&) override
    {
        return std::make_shared<NoFanInterstitial>();
    }
};
class NoVideo final : public VideoAdSdk
{
public:
    void initialize(const std::string&, bool) override {}
    bool isReady() override { return false; }
    bool isReady(const std::string&) override { return false; }
    void show() override {}
    void show(const std::string&, const ShowOptions&) override {}
};

struct Installed
{
    std::shared_ptr<AdmobSdk> admob;
    std::shared_ptr<AudienceNetworkSdk> fan;
    std::shared_ptr<VideoAdSdk> video;
};

// The local static is built on the first call, so it is ready even for code that runs while other
// statics are being set up, and its three pointers start non-null.
Installed& current()
{
    static Installed s{std::make_shared<NoAdmob>(), std::make_shared<NoFan>(), std::make_shared<NoVideo>()};
    return s;
}
// Tells an installed set from the defaults, which the pointers alone do not show.
bool g_installed = false;
} // namespace

// The reference holds only while the set keeps this network; install may destroy it, so ask again
// instead of storing it.
AdmobSdk& AdNetworks::admob()
{
    return *current().admob;
}

AudienceNetworkSdk& AdNetworks::audienceNetwork()
{
    return *current().fan;
}

VideoAdSdk& AdNetworks::video()
{
    return *current().video;
}

void AdNetworks::install(std::shared_ptr<AdmobSdk> admob, std::shared_ptr<AudienceNetworkSdk> audienceNetwork,
                         std::shared_ptr<VideoAdSdk> video)
{
    // All or nothing: one null leaves the previous set and the flag as they were, which keeps the
    // getters free of null checks.
    if (!admob || !audienceNetwork || !video)
        return;
    // The old networks are released here and destroyed unless something else still shares them.
    current() = {std::move(admob), std::move(audienceNetwork), std::move(video)};
    g_installed = true;
}

bool AdNetworks::installed()
{
    return g_installed;
}
} // namespace zorvel
