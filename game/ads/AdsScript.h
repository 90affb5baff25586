#pragma once
#include "engine/core/Registry.h"

/// Stand-in for the ad controller until the advertising layer lands: it registers itself and
/// records each interstitial and banner request, so the screens can call it as they will call
/// the real one.
class AdsScript : public zorvel::Component
{
    ZV_COMPONENT(AdsScript)
public:
    static zorvel::Ref<AdsScript> instance;
    /// Requests seen since start (scripts read AdsScript::interstitialRequests).
    static int interstitialRequests;
    static int bannerRequests;

    void awake() override;
    void Show_Interstitial();
    void Show_TopLeftB();
    void Show_TopRightB();
};
