#include "game/ads/AdsScript.h"

using namespace zorvel;

ZV_DEFINE_TYPE(AdsScript)

Ref<AdsScript> AdsScript::instance;
int AdsScript::interstitialRequests = 0;
int AdsScript::bannerRequests = 0;

void AdsScript::registerType(TypeBuilder<AdsScript>& t)
{
    t.staticField("instance", &AdsScript::instance);
    t.staticField("interstitialRequests", &AdsScript::interstitialRequests);
    t.staticField("bannerRequests", &AdsScript::bannerRequests);
    t.operation("Show_Interstitial", &AdsScript::Show_Interstitial);
    t.operation("Show_TopLeftB", &AdsScript::Show_TopLeftB);
    t.operation("Show_TopRightB", &AdsScript::Show_TopRightB);
}

void AdsScript::awake()
{
    instance = this;
}

void AdsScript::Show_Interstitial()
{
    ++interstitialRequests;
}

void AdsScript::Show_TopLeftB()
{
    ++bannerRequests;
}

void AdsScript::Show_TopRightB()
{
    ++bannerRequests;
}
