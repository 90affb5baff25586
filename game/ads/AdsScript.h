#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/services/AdNetworks.h"
#include "engine/services/RemoteSettings.h"

class VexloAdLoad;

/// The ad controller: one component in the start-up scene that lives for the whole run. It picks the
/// placement ids, starts the ad networks, asks the remote settings for the switches, pre-loads the
/// banners and interstitials, and three seconds after it is created shows the top banners and opens
/// the main menu. Every show request of the game passes through its mediation rule.
class AdsScript : public zorvel::Component
{
    ZV_COMPONENT(AdsScript)
public:
    /// The registered controller: the first one created, kept across scene loads. A later one (the
    /// start-up scene loaded again) removes itself at creation; nothing clears this.
    static zorvel::Ref<AdsScript> instance;
    /// Controllers created and not yet destroyed (scripts check that a reload leaves one).
    static int controllers;
    /// Show requests seen since start: interstitials, and the two top banners (scripts read these).
    static int interstitialRequests;
    static int bannerRequests;

    // --- settings and switches (scene data; the switches are then the remote settings' to open)
    bool isTest = false;
    bool GameTest = false;
    bool AdsOn = true; ///< cleared when the controller is created, so nothing shows before a remote delivery
    bool AdmobOn = true;
    bool FacebookOn = true;
    bool AdmobNative = true;
    int Priority = 2; ///< 1: AdMob first; 2: Audience Network first; anything else shows nothing
    zorvel::Ref<VexloAdLoad> vexlo;

    // --- seeds and stored ids: from the scene on the first launch, from the store on every creation
    std::string MainBannerId;
    std::string MainNativeId;
    std::string MainInterstitialID;
    std::string FbMainLeftBannerId;
    std::string FbMainRightBannerId;
    std::string FbMainLeftLargeBannerId;
    std::string FbMainRightLargeBannerId;
    std::string FbMainInterstitialID;
    std::string FbMainRewardedId;
    std::string VexloId;

    // --- remote ids of this run, stored for the next launch
    std::string MainBannerId1;
    std::string MainNativeId1;
    std::string MainInterstitialID1;
    std::string FbMainLeftBannerId1;
    std::string FbMainRightBannerId1;
    std::string FbMainLeftLargeBannerId1;
    std::string FbMainRightLargeBannerId1;
    std::string FbMainInterstitialID1;
    std::string FbMainRewardedId1;
    std::string VexloId1;

    // --- ids in use, chosen at creation
    std::string BannerId;
    std::string NativeId;
    std::string InterstitialID;
    std::string FbLeftBannerId;
    std::string FbRightBannerId;
    std::string FbLeftLargeBannerId;
    std::string FbRightLargeBannerId;
    std::string FbInterstitialID;
    std::string FbRewardedId;

    // --- screen, in Audience Network units, measured once at creation (0 under GameTest)
    double width = 0.0;
    double height = 0.0;
    double center = 0.0;

    // --- AdMob banner views and their loaded flags
    std::shared_ptr<zorvel::AdmobBannerView> SmartBanner;
    std::shared_ptr<zorvel::AdmobBannerView> TopLeftBanner;
    std::shared_ptr<zorvel::AdmobBannerView> TopRightBanner;
    std::shared_ptr<zorvel::AdmobBannerView> TopCenterBanner;
    std::shared_ptr<zorvel::AdmobBannerView> BottomLeftBanner;
    std::shared_ptr<zorvel::AdmobBannerView> BottomRightBanner;
    std::shared_ptr<zorvel::AdmobBannerView> BottomCenterBanner;
    std::shared_ptr<zorvel::AdmobBannerView> TopLeftLargeBanner;
    std::shared_ptr<zorvel::AdmobBannerView> TopRightLargeBanner;
    std::shared_ptr<zorvel::AdmobBannerView> BottomLeftLargeBanner;
    std::shared_ptr<zorvel::AdmobBannerView> BottomRightLargeBanner;
    bool SBanner = false;
    bool TLBanner = false;
    bool TRBanner = false;
    bool TCBanner = false;
    bool BLBanner = false;
    bool BRBanner = false;
    bool BCBanner = false;
    bool TLLBanner = false;
    bool TRLBanner = false;
    bool BLLBanner = false;
    bool BRLBanner = false;

    // --- the four shared Audience Network views and their loaded flags
    std::shared_ptr<zorvel::FanAdView> FbLeftBanner;
    std::shared_ptr<zorvel::FanAdView> FbRightBanner;
    std::shared_ptr<zorvel::FanAdView> FbLeftLargeBanner;
    std::shared_ptr<zorvel::FanAdView> FbRightLargeBanner;
    bool FLBanner = false;
    bool FRBanner = false;
    bool FLLBanner = false;
    bool FRLBanner = false;

    // --- interstitials
    std::shared_ptr<zorvel::AdmobInterstitial> Interstitial;
    std::shared_ptr<zorvel::FanInterstitial> interstitialAd;
    bool isLoaded = false; ///< the Audience Network interstitial loaded and was not closed since
    bool didClose = false; ///< the player closed it since it last loaded

    void awake() override;
    void onDestroy() override;

    // --- settings and start-up
    void ConfigureBool(const zorvel::ConfigResponse& response);
    void LoadAllAds();
    void LoadScene();

    // --- interstitials
    void LevelComplete();
    void LevelPause();
    void LevelFail();
    void Show_Interstitial();
    void Request_Interstitial();
    void RequestInterstitial();

    // --- banners: request, show and hide for each of the eleven positions
    void Request_SmartB();
    void Show_SmartB();
    void Hide_SmartB();
    void Request_TopLeftB();
    void Show_TopLeftB();
    void Hide_TopLeftB();
    void Request_TopRightB();
    void Show_TopRightB();
    void Hide_TopRightB();
    void Request_TopCenterB();
    void Show_TopCenterB();
    void Hide_TopCenterB();
    void Request_BottomLeftB();
    void Show_BottomLeftB();
    void Hide_BottomLeftB();
    void Request_BottomRightB();
    void Show_BottomRightB();
    void Hide_BottomRightB();
    void Request_BottomCenterB();
    void Show_BottomCenterB();
    void Hide_BottomCenterB();
    void Request_TopLeftLargeB();
    void Show_TopLeftLargeB();
    void Hide_TopLeftLargeB();
    void Request_TopRightLargeB();
    void Show_TopRightLargeB();
    void Hide_TopRightLargeB();
    void Request_BottomLeftLargeB();
    void Show_BottomLeftLargeB();
    void Hide_BottomLeftLargeB();
    void Request_BottomRightLargeB();
    void Show_BottomRightLargeB();
    void Hide_BottomRightLargeB();

    // --- AdMob banner load handlers, as the SDK's loaded event calls them
    void HandleSBanner(zorvel::AdmobBannerView* sender, const zorvel::AdEventArgs& args);
    void HandleTLBanner(zorvel::AdmobBannerView* sender, const zorvel::AdEventArgs& args);
    void HandleTRBanner(zorvel::AdmobBannerView* sender, const zorvel::AdEventArgs& args);
    void HandleTCBanner(zorvel::AdmobBannerView* sender, const zorvel::AdEventArgs& args);
    void HandleBLBanner(zorvel::AdmobBannerView* sender, const zorvel::AdEventArgs& args);
    void HandleBRBanner(zorvel::AdmobBannerView* sender, const zorvel::AdEventArgs& args);
    void HandleBCBanner(zorvel::AdmobBannerView* sender, const zorvel::AdEventArgs& args);
    void HandleTLLBanner(zorvel::AdmobBannerView* sender, const zorvel::AdEventArgs& args);
    void HandleTRLBanner(zorvel::AdmobBannerView* sender, const zorvel::AdEventArgs& args);
    void HandleBLLBanner(zorvel::AdmobBannerView* sender, const zorvel::AdEventArgs& args);
    void HandleBRLBanner(zorvel::AdmobBannerView* sender, const zorvel::AdEventArgs& args);

    /// The ids the controller uses when `isTest` is set: AdMob's published samples and the game's
    /// Audience Network test placements.
    struct TestIds
    {
        static constexpr const char* Banner = "ca-app-pub-3940256099942544/6300978111";
        static constexpr const char* Native = "ca-app-pub-3940256099942544/2247696110";
        static constexpr const char* Interstitial = "ca-app-pub-3940256099942544/1033173712";
        static constexpr const char* FbLeftBanner = "IMG_16_9_APP_INSTALL#1000000000000000_2000000000000001";
        static constexpr const char* FbRightBanner = "IMG_16_9_APP_INSTALL#1000000000000000_2000000000000002";
        static constexpr const char* FbLeftLargeBanner = "IMG_16_9_APP_INSTALL#1000000000000000_2000000000000003";
        static constexpr const char* FbRightLargeBanner = "IMG_16_9_APP_INSTALL#1000000000000000_2000000000000004";
        static constexpr const char* FbInterstitial = "VID_HD_16_9_15S_APP_INSTALL#1000000000000000_2000000000000005";
        static constexpr const char* FbRewarded = "VID_HD_16_9_15S_APP_INSTALL#1000000000000000_2000000000000006";
    };

    /// The eleven banner positions, in the order of the banner table.
    enum class Position
    {
        Smart,
        TopLeft,
        TopRight,
        TopCenter,
        BottomLeft,
        BottomRight,
        BottomCenter,
        TopLeftLarge,
        TopRightLarge,
        BottomLeftLarge,
        BottomRightLarge,
    };
    /// The four shared Audience Network views.
    enum class FbView
    {
        None,
        Left,
        Right,
        LeftLarge,
        RightLarge,
    };

private:
    // AdMob request steps
    void RequestSmartBanner();
    void RequestTopLeftBanner();
    void RequestTopRightBanner();
    void RequestTopCenterBanner();
    void RequestBottomLeftBanner();
    void RequestBottomRightBanner();
    void RequestBottomCenterBanner();
    void RequestTopLeftLargeBanner();
    void RequestTopRightLargeBanner();
    void RequestBottomLeftLargeBanner();
    void RequestBottomRightLargeBanner();
    // Audience Network requests and removals
    void RequestFbLeftBanner();
    void RequestFbRightBanner();
    void RequestFbLeftLargeBanner();
    void RequestFbRightLargeBanner();
    void RemoveFbLeftBanner();
    void RemoveFbRightBanner();
    void RemoveFbLeftLargeBanner();
    void RemoveFbRightLargeBanner();
    void RequestFbInterstitial();

    void requestAdmobBanner(Position p);
    void requestFbView(FbView v);
    void removeFbView(FbView v);
    void showBanner(Position p);
    void hideBanner(Position p);
    void requestBanner(Position p);
    /// The mediation rule: false when neither network's ad was shown.
    bool mediate(const std::function<bool()>& fbLoaded, const std::function<void()>& showFb,
                 const std::function<bool()>& admobLoaded, const std::function<void()>& showAdmob) const;

    int m_remoteToken = 0; ///< the subscription to the remote settings' fetch-completed event
};
