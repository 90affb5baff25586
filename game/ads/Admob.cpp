/*
 * Drives one ad slot along two separate paths. On the native path, start requests an ad, the
 * loader's callback stores it and raises nativeLoaded, and update later copies it into the panel
 * once the controller's switches allow it. On the corner path, onEnable and onDisable show and
 * hide the controller's large banners for the flagged corners. Both paths read their settings from
 * AdsScript::instance and do nothing without it.
 */
#include "game/ads/Admob.h"

#include "engine/core/TypeBuilder.h"
#include "game/ads/AdsScript.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Admob)

namespace
{
/// The corner rectangles a slot shows and hides, in the order of its flags.
struct Corner
{
    // A member pointer lets onEnable and onDisable walk one table, so a corner cannot be shown by
    // one and forgotten by the other.
    bool Admob::*flag;
    void (AdsScript::*show)();
    void (AdsScript::*hide)();
};
const Corner kCorners[] = {
    {&Admob::BottomLeft, &AdsScript::Show_BottomLeftLargeB, &AdsScript::Hide_BottomLeftLargeB},
    {&Admob::BottomRight, &AdsScript::Show_BottomRightLargeB, &AdsScript::Hide_BottomRightLargeB},
    {&Admob::TopLeft, &AdsScript::Show_TopLeftLargeB, &AdsScript::Hide_TopLeftLargeB},
    {&Admob::TopRight, &AdsScript::Show_TopRightLargeB, &AdsScript::Hide_TopRightLargeB},
};
} // namespace

void Admob::registerType(TypeBuilder<Admob>& t)
{
    t.field("nativeLoaded", &Admob::nativeLoaded, Field::Private);
    t.field("idBanner", &Admob::idBanner);
    t.field("idNative", &Admob::idNative, Field::Private);
    t.field("adNativePanel", &Admob::adNativePanel);
    t.field("adIcon", &Admob::adIcon);
    t.field("adChoices", &Admob::adChoices);
    t.field("adHeadline", &Admob::adHeadline);
    t.field("adCallToAction", &Admob::adCallToAction);
    t.field("adAdvertiser", &Admob::adAdvertiser);
    t.field("BottomLeft", &Admob::BottomLeft);
    t.field("BottomRight", &Admob::BottomRight);
    t.field("TopLeft", &Admob::TopLeft);
    t.field("TopRight", &Admob::TopRight);
    t.operation("RequestBannerAd", &Admob::RequestBannerAd);
    t.operation("DestroyBannerAd", &Admob::DestroyBannerAd);
}

void Admob::awake()
{
    // The panel stays hidden until update has filled it, so no empty frame appears while the ad
    // loads.
    if (GameObject* panel = adNativePanel.get())
        panel->setActive(false);
}

void Admob::start()
{
    AdsScript* ads = AdsScript::instance.get();
    if (!ads)
        return; // a screen opened without the start-up scene has no controller to ask
    // Must come before the request, because RequestNativeAd builds its loader from idNative.
    idNative = ads->NativeId;
    RequestNativeAd();
}

void Admob::update()
{
    const AdsScript* ads = AdsScript::instance.get();
    // The ad waits, not dropped, until the switches allow native ads.
    if (!nativeLoaded || !ads || !ads->AdmobOn || !ads->AdsOn || !ads->AdmobNative)
        return;
    nativeLoaded = false; // each delivered ad is displayed once
    if (!adNative)
        return;
    // The icon is preferred and the first image stands in for it: with no icon and images "a" and
    // "b", the slot shows "a".
    std::string icon = adNative->getIconTexture();
    if (icon.empty())
    {
        const auto images = adNative->getImageTextures();
        if (images.empty())
            return; // nothing to show as its picture: the ad is dropped
        icon = images.front();
    }
    const std::string choices = adNative->getAdChoicesLogoTexture();
    const std::string headline = adNative->getHeadlineText();
    const std::string callToAction = adNative->getCallToActionText();
    const std::string advertiser = adNative->getAdvertiserText();
    // Each target is optional: an unset reference is skipped here and again in the registration
    // below, and the others are still filled.
    if (RawImage* i = adIcon.get())
        i->texture = icon;
    if (RawImage* c = adChoices.get())
        c->texture = choices;
    if (Text* h = adHeadline.get())
        h->text = headline;
    if (Text* a = adAdvertiser.get())
        a->text = advertiser;
    if (Text* c = adCallToAction.get())
        c->text = callToAction;
    // The SDK counts impressions and handles taps on the objects registered here.
    if (RawImage* i = adIcon.get())
        adNative->registerIconImageGameObject(i->gameObject());
    if (RawImage* c = adChoices.get())
        adNative->registerAdChoicesLogoGameObject(c->gameObject());
    if (Text* h = adHeadline.get())
        adNative->registerHeadlineTextGameObject(h->gameObject());
    if (Text* c = adCallToAction.get())
        adNative->registerCallToActionGameObject(c->gameObject());
    if (Text* a = adAdvertiser.get())
        adNative->registerAdvertiserTextGameObject(a->gameObject());
    // Comes last, so the panel appears with its contents set and its objects registered.
    if (GameObject* panel = adNativePanel.get())
        panel->setActive(true);
}

void Admob::onEnable()
{
    // When native ads are chosen the panel is used instead, and the corner banners are left alone.
    AdsScript* ads = AdsScript::instance.get();
    if (!ads || ads->AdmobNative)
        return;
    for (const Corner& c : kCorners)
        if (this->*c.flag)
            (ads->*c.show)();
}

void Admob::onDisable()
{
    AdsScript* ads = AdsScript::instance.get();
    if (!ads || ads->AdmobNative)
        return;
    // Hiding a corner also makes the controller replace the Audience Network view behind it, so a
    // new one is loading for the next show.
    for (const Corner& c : kCorners)
        if (this->*c.flag)
            (ads->*c.hide)();
}

void Admob::onDestroy()
{
    // Takes down the slot's own banner. The corner banners belong to the controller, which
    // outlives the screen.
    DestroyBannerAd();
}

void Admob::RequestNativeAd()
{
    m_loader = AdNetworks::admob().createNativeLoader("native", idNative, NativeAdType::Unified);
    // The ad may arrive after this slot is gone, so the callback holds a Ref and checks it instead
    // of capturing this.
    Ref<Admob> self(this);
    m_loader->onUnifiedNativeAdLoaded(
        [self](AdmobNativeLoader* sender, const UnifiedNativeAdEventArgs& args)
        {
            if (Admob* a = self.get())
                a->HandleOnUnifiedNativeAdLoaded(sender, args);
        });
    m_loader->loadAd(AdRequestBuild());
}

void Admob::HandleOnUnifiedNativeAdLoaded(AdmobNativeLoader*, const UnifiedNativeAdEventArgs& args)
{
    // Display is left to update, which can wait for the switches. A newer ad arriving before then
    // replaces the one waiting.
    nativeLoaded = true;
    adNative = args.nativeAd;
}

void Admob::RequestBannerAd()
{
    // A second request replaces the slot's banner; the old one would otherwise stay up for good.
    DestroyBannerAd();
    adBanner = AdNetworks::admob().createBannerView("adBanner", idBanner, AdmobSize::Banner, AdmobPosition::Bottom);
    adBanner->loadAd(AdRequestBuild());
}

void Admob::DestroyBannerAd()
{
    if (adBanner)
    {
        adBanner->destroy();
        adBanner.reset();
    }
}

AdRequest Admob::AdRequestBuild() const
{
    return AdRequest{};
}
