#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Registry.h"

namespace zorvel
{
class GameObject;

// The three outside ad networks as the game sees them: AdMob, Audience Network and the video ad
// network. Each is an interface a phone binding implements over the real SDK; the desktop build and
// the tests install simulated networks (SimulatedAds.h). Every callback is delivered on the main
// loop between frames, never from inside the call that started the work, and never from another
// thread, so game handlers may touch components freely.
//
// Ad objects are shared_ptr owned by the game; a network keeps what it shows alive on its own until
// the player closes it. `name` arguments are the names the game gives its ad objects
// ("TopLeftBanner", "interstitialAd"): a real binding may ignore them; the simulation records calls
// under them.

// ------------------------------------------------------------------------------------------ AdMob

enum class AdmobSize
{
    Banner,          ///< the standard 320 x 50 banner
    MediumRectangle, ///< 300 x 250
    SmartBanner,     ///< full screen width, height by screen
};

/// Where AdMob places a banner view: the SDK's own anchors.
enum class AdmobPosition
{
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

/// An ad request. The game builds it empty: no keywords, no targeting, no extras.
struct AdRequest
{
};

/// The data of a plain AdMob event (it carries nothing).
struct AdEventArgs
{
};

class AdmobBannerView
{
public:
    using LoadedHandler = std::function<void(AdmobBannerView* sender, const AdEventArgs& args)>;
    virtual ~AdmobBannerView() = default;
    /// Adds a handler to the loaded event.
    virtual void onAdLoaded(LoadedHandler handler) = 0;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    /// Takes the view off the screen for good; the object does nothing afterwards.
    virtual void destroy() = 0;
};

class AdmobInterstitial
{
public:
    virtual ~AdmobInterstitial() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    /// The SDK's own readiness: loaded and not shown yet (an AdMob interstitial shows once).
    virtual bool isLoaded() = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
};

/// A delivered native ad of the unified format. Textures are picture names the engine can draw
/// (a binding registers the downloaded pixels under a name); empty means the ad has none.
class AdmobNativeAd
{
public:
    virtual ~AdmobNativeAd() = default;
    virtual std::string getIconTexture() const = 0;
    virtual std::vector<std::string> getImageTextures() const = 0;
    virtual std::string getAdChoicesLogoTexture() const = 0;
    virtual std::string getHeadlineText() const = 0;
    virtual std::string getCallToActionText() const = 0;
    virtual std::string getAdvertiserText() const = 0;
    // The SDK handles taps and impressions on the scene objects registered here. False when the
    // object cannot take the role (none given).
    virtual bool registerIconImageGameObject(GameObject* o) = 0;
    virtual bool registerAdChoicesLogoGameObject(GameObject* o) = 0;
    virtual bool registerHeadlineTextGameObject(GameObject* o) = 0;
    virtual bool registerCallToActionGameObject(GameObject* o) = 0;
    virtual bool registerAdvertiserTextGameObject(GameObject* o) = 0;
};

struct UnifiedNativeAdEventArgs
{
    std::shared_ptr<AdmobNativeAd> nativeAd;
};

enum class NativeAdType
{
    Unified,
};

class AdmobNativeLoader
{
public:
    using LoadedHandler = std::function<void(AdmobNativeLoader* sender, const UnifiedNativeAdEventArgs& args)>;
    virtual ~AdmobNativeLoader() = default;
    virtual void onUnifiedNativeAdLoaded(LoadedHandler handler) = 0;
    virtual void loadAd(const AdRequest& request) = 0;
};

class AdmobSdk
{
public:
    virtual ~AdmobSdk() = default;
    /// Starts the SDK; onComplete runs once it is ready.
    virtual void initialize(std::function<void()> onComplete) = 0;
    /// A new view starts visible as far as the SDK is concerned: it appears once loaded unless hidden.
    virtual std::shared_ptr<AdmobBannerView> createBannerView(const std::string& name, const std::string& adUnitId,
                                                              AdmobSize size, AdmobPosition position) = 0;
    virtual std::shared_ptr<AdmobInterstitial> createInterstitial(const std::string& name,
                                                                  const std::string& adUnitId) = 0;
    virtual std::shared_ptr<AdmobNativeLoader> createNativeLoader(const std::string& name, const std::string& adUnitId,
                                                                  NativeAdType type) = 0;
};

// ------------------------------------------------------------------------------- Audience Network

enum class FanAdSize
{
    Banner50,     ///< 320 x 50
    Rectangle250, ///< 300 x 250
};

class FanAdView
{
public:
    virtual ~FanAdView() = default;
    /// Ties the view to a scene object: its callbacks are delivered only while that object lives.
    virtual void registerWithObject(GameObject* o) = 0;
    virtual void setAdViewDidLoad(std::function<void()> callback) = 0;
    virtual void loadAd() = 0;
    /// Shows the loaded view at a rectangle in the network's screen units (a view already on
    /// screen moves there). False when the view has not loaded.
    virtual bool show(double x, double y, double width, double height) = 0;
    virtual void dispose() = 0;
};

class FanInterstitial
{
public:
    virtual ~FanInterstitial() = default;
    virtual void registerWithObject(GameObject* o) = 0;
    virtual void setInterstitialAdDidLoad(std::function<void()> callback) = 0;
    virtual void setInterstitialAdDidFailWithError(std::function<void(const std::string& error)> callback) = 0;
    virtual void setInterstitialAdWillLogImpression(std::function<void()> callback) = 0;
    virtual void setInterstitialAdDidClick(std::function<void()> callback) = 0;
    virtual void setInterstitialAdDidClose(std::function<void()> callback) = 0;
    virtual void setInterstitialAdActivityDestroyed(std::function<void()> callback) = 0;
    virtual void loadAd() = 0;
    /// False when the interstitial has not loaded (or was disposed).
    virtual bool show() = 0;
    virtual void dispose() = 0;
};

class AudienceNetworkSdk
{
public:
    virtual ~AudienceNetworkSdk() = default;
    virtual void initialize() = 0;
    /// The screen in the network's placement units (the units of show rectangles).
    virtual double deviceWidth() = 0;
    virtual double deviceHeight() = 0;
    virtual std::shared_ptr<FanAdView> createAdView(const std::string& name, const std::string& placementId,
                                                    FanAdSize size) = 0;
    virtual std::shared_ptr<FanInterstitial> createInterstitial(const std::string& name,
                                                                const std::string& placementId) = 0;
};

// --------------------------------------------------------------------------- video ad network

enum class ShowResult
{
    Failed,
    Skipped,
    Finished,
};

struct ShowOptions
{
    std::function<void(ShowResult)> resultCallback;
};

class VideoAdSdk
{
public:
    /// The placement asked about or shown when none is named.
    static constexpr const char* kDefaultPlacement = "default";
    virtual ~VideoAdSdk() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady() = 0;
    virtual bool isReady(const std::string& placementId) = 0;
    /// Shows the default placement; nobody hears how it ended.
    virtual void show() = 0;
    /// Shows a placement; the result callback hears how it ended (failed at once when not ready).
    virtual void show(const std::string& placementId, const ShowOptions& options) = 0;
};

// ------------------------------------------------------------------------------------ the set

/// The networks in use. The services module installs the simulated ones at start; a phone binding
/// installs its own before the start-up scene loads.
class AdNetworks
{
public:
    static AdmobSdk& admob();
    static AudienceNetworkSdk& audienceNetwork();
    static VideoAdSdk& video();
    /// Replaces the networks; none of them may be null.
    static void install(std::shared_ptr<AdmobSdk> admob, std::shared_ptr<AudienceNetworkSdk> audienceNetwork,
                        std::shared_ptr<VideoAdSdk> video);
    static bool installed();
};
} // namespace zorvel

template <> struct zorvel::EnumNames<zorvel::ShowResult>
{
    static std::vector<std::pair<int, const char*>> entries()
    {
        return {{0, "Failed"}, {1, "Skipped"}, {2, "Finished"}};
    }
};
