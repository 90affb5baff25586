#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/services/AdNetworks.h"
#include "engine/ui/Ui.h"

/// An ad slot on a screen. With native ads chosen by the remote settings it fills its panel with one
/// AdMob native ad, requested on its first frame; otherwise it shows the controller's corner
/// rectangles for its flagged corners while it is enabled.
class Admob : public zorvel::Component
{
    ZV_COMPONENT(Admob)
public:
    std::shared_ptr<zorvel::AdmobBannerView> adBanner; ///< the slot's own bottom banner (RequestBannerAd)
    std::shared_ptr<zorvel::AdmobNativeAd> adNative;   ///< the last native ad delivered to this slot
    bool nativeLoaded = false;                         ///< a native ad arrived and waits to be displayed
    std::string idBanner;
    std::string idNative; ///< copied from the controller's NativeId on the first frame
    zorvel::Ref<zorvel::GameObject> adNativePanel;
    zorvel::Ref<zorvel::RawImage> adIcon;
    zorvel::Ref<zorvel::RawImage> adChoices;
    zorvel::Ref<zorvel::Text> adHeadline;
    zorvel::Ref<zorvel::Text> adCallToAction;
    zorvel::Ref<zorvel::Text> adAdvertiser;
    bool BottomLeft = false;
    bool BottomRight = false;
    bool TopLeft = false;
    bool TopRight = false;

    void awake() override;
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void RequestBannerAd();
    void DestroyBannerAd();
    void HandleOnUnifiedNativeAdLoaded(zorvel::AdmobNativeLoader* sender, const zorvel::UnifiedNativeAdEventArgs& args);

private:
    void RequestNativeAd();
    zorvel::AdRequest AdRequestBuild() const;

    std::shared_ptr<zorvel::AdmobNativeLoader> m_loader; ///< kept until its ad arrives
};
