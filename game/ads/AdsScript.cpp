/*
 * Runs the one ad controller that survives scene loads. Its awake restores the ad ids from the
 * preference store, subscribes to the remote settings, starts the networks, requests the first ads
 * and schedules the move to the next scene. The public Request, Show and Hide operations pass a
 * position to shared helpers, which look up everything specific to that position in the constant
 * tables. Load callbacks raise flags on the controller, and a later show tests those flags
 * together with AdsOn, Priority and the network switches. Ids delivered remotely are saved for the
 * next launch, while switches apply at once.
 */
#include "game/ads/AdsScript.h"

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/ads/VexloAdLoad.h"
#include "game/state/GlobalScripts.h"

using namespace zorvel;

ZV_DEFINE_TYPE(AdsScript)

Ref<AdsScript> AdsScript::instance;
// Counts calls of Show_Interstitial, including those that end with nothing on screen.
int AdsScript::interstitialRequests = 0;
// Counts calls of Show_TopLeftB and Show_TopRightB; the other positions do not add to it.
int AdsScript::bannerRequests = 0;
// Controllers alive now: raised in awake and lowered in onDestroy, so it reads 2 for a while when
// a second controller is created and rejected.
int AdsScript::controllers = 0;

namespace
{
using Position = AdsScript::Position;
using FbView = AdsScript::FbView;
using Kind = RemoteSettings::Kind;

/// The ten stored ids: the store key, the seed field reloaded from it, and the remote field of this
/// run that replaces it for the next launch.
struct StoredId
{
    // Also the name under which registerType exposes the stored field, so renaming a key changes
    // both the saved preference and the field.
    const char* key;
    // Holds the scene's seed until awake overwrites it with the value from the store.
    std::string AdsScript::*stored;
    // Filled by ConfigureBool and written back to the store there. The requests of this run go on
    // using the ids chosen in awake.
    std::string AdsScript::*remote;
};
const StoredId kStoredIds[] = {
    {"MainBannerId", &AdsScript::MainBannerId, &AdsScript::MainBannerId1},
    {"MainNativeId", &AdsScript::MainNativeId, &AdsScript::MainNativeId1},
    {"MainInterstitialID", &AdsScript::MainInterstitialID, &AdsScript::MainInterstitialID1},
    {"FbMainLeftBannerId", &AdsScript::FbMainLeftBannerId, &AdsScript::FbMainLeftBannerId1},
    {"FbMainRightBannerId", &AdsScript::FbMainRightBannerId, &AdsScript::FbMainRightBannerId1},
    {"FbMainLeftLargeBannerId", &AdsScript::FbMainLeftLargeBannerId, &AdsScript::FbMainLeftLargeBannerId1},
    {"FbMainRightLargeBannerId", &AdsScript::FbMainRightLargeBannerId, &AdsScript::FbMainRightLargeBannerId1},
    {"FbMainInterstitialID", &AdsScript::FbMainInterstitialID, &AdsScript::FbMainInterstitialID1},
    {"FbMainRewardedId", &AdsScript::FbMainRewardedId, &AdsScript::FbMainRewardedId1},
    {"VexloId", &AdsScript::VexloId, &AdsScript::VexloId1},
};

/// The ids in use: from the stored id, or from the test set when `isTest` is set. The video
/// network's game id stays `VexloId` either way (its test mode is a flag).
struct IdInUse
{
    const char* name;
    std::string AdsScript::*inUse;
    std::string AdsScript::*stored;
    // Replaces the stored id for the whole run when isTest is set; the store itself is not changed
    // by it.
    const char* test;
};
const IdInUse kIdsInUse[] = {
    {"BannerId", &AdsScript::BannerId, &AdsScript::MainBannerId, AdsScript::TestIds::Banner},
    {"NativeId", &AdsScript::NativeId, &AdsScript::MainNativeId, AdsScript::TestIds::Native},
    {"InterstitialID", &AdsScript::InterstitialID, &AdsScript::MainInterstitialID, AdsScript::TestIds::Interstitial},
    {"FbLeftBannerId", &AdsScript::FbLeftBannerId, &AdsScript::FbMainLeftBannerId, AdsScript::TestIds::FbLeftBanner},
    {"FbRightBannerId", &AdsScript::FbRightBannerId, &AdsScript::FbMainRightBannerId,
     AdsScript::TestIds::FbRightBanner},
    {"FbLeftLargeBannerId", &AdsScript::FbLeftLargeBannerId, &AdsScript::FbMainLeftLargeBannerId,
     AdsScript::TestIds::FbLeftLargeBanner},
    {"FbRightLargeBannerId", &AdsScript::FbRightLargeBannerId, &AdsScript::FbMainRightLargeBannerId,
     AdsScript::TestIds::FbRightLargeBanner},
    {"FbInterstitialID", &AdsScript::FbInterstitialID, &AdsScript::FbMainInterstitialID,
     AdsScript::TestIds::FbInterstitial},
    {"FbRewardedId", &AdsScript::FbRewardedId, &AdsScript::FbMainRewardedId, AdsScript::TestIds::FbRewarded},
};

/// The remote keys in the order they are read; a key the response lacks reads as false, 0 or empty.
struct RemoteKey
{
    const char* key;
    // Selects which of the three member pointers below is used. The other two are null, so a row
    // whose kind does not match its pointer would make ConfigureBool write through a null member
    // pointer.
    Kind kind;
    bool AdsScript::*flag;
    int AdsScript::*number;
    std::string AdsScript::*text;
};
// The remote names differ from the store's names. For example, the remote key "BannerId" fills
// MainBannerId1, which is saved under "MainBannerId", and at the next launch that value is read
// into MainBannerId and copied to BannerId.
const RemoteKey kRemoteKeys[] = {
    {"AdmobOnSetting", Kind::Bool, &AdsScript::AdmobOn, nullptr, nullptr},
    {"AdmobNative", Kind::Bool, &AdsScript::AdmobNative, nullptr, nullptr},
    {"FacebookOnSetting", Kind::Bool, &AdsScript::FacebookOn, nullptr, nullptr},
    {"AdsOnSetting", Kind::Bool, &AdsScript::AdsOn, nullptr, nullptr},
    {"PrioritySetting", Kind::Int, nullptr, &AdsScript::Priority, nullptr},
    {"BannerId", Kind::Text, nullptr, nullptr, &AdsScript::MainBannerId1},
    {"NativeId", Kind::Text, nullptr, nullptr, &AdsScript::MainNativeId1},
    {"InterstitialID", Kind::Text, nullptr, nullptr, &AdsScript::MainInterstitialID1},
    {"FbLeftBannerId", Kind::Text, nullptr, nullptr, &AdsScript::FbMainLeftBannerId1},
    {"FbRightBannerId", Kind::Text, nullptr, nullptr, &AdsScript::FbMainRightBannerId1},
    {"FbLeftLargeBannerId", Kind::Text, nullptr, nullptr, &AdsScript::FbMainLeftLargeBannerId1},
    {"FbRightLargeBannerId", Kind::Text, nullptr, nullptr, &AdsScript::FbMainRightLargeBannerId1},
    {"FbInterstitialID", Kind::Text, nullptr, nullptr, &AdsScript::FbMainInterstitialID1},
    {"FbRewardedId", Kind::Text, nullptr, nullptr, &AdsScript::FbMainRewardedId1},
    {"VexloId", Kind::Text, nullptr, nullptr, &AdsScript::VexloId1},
};

// A banner rectangle measured from the top left corner of the screen, with y growing downwards:
// top rows have y 0 and bottom rows have y equal to the screen height less the banner height.
struct Rect
{
    double x, y, w, h;
};

/// One row of the banner table: the position's AdMob view, flag, size, anchor and load handler, the
/// shared Audience Network view it uses and the rectangle it puts that view at.
struct BannerRow
{
    Position position;
    std::shared_ptr<AdmobBannerView> AdsScript::*view;
    const char* viewName;
    // Raised by this row's handler when the AdMob view has loaded, and tested by showBanner before
    // showing it.
    bool AdsScript::*flag;
    const char* flagName;
    AdmobSize size;
    AdmobPosition anchor;
    // Must be the handler that raises the flag of the same row; otherwise a loaded banner would
    // never count as ready at its own position.
    void (AdsScript::*handler)(AdmobBannerView*, const AdEventArgs&);
    // Several positions share one view: Left serves the left and centre positions at top and
    // bottom, and Right serves both small right corners. The two large views each serve a top and
    // a bottom corner.
    FbView fb;
    // A function and not a stored value, because the screen size is not known until awake has read
    // it. It is null just for the row without a shared view, and showBanner returns before calling
    // it there.
    Rect (*rect)(const AdsScript&);
};
using A = AdsScript;
// bannerRow indexes this table with the number of the Position, so the rows must stand in the
// order of that enum. A new position needs its row at the matching place.
const BannerRow kBanners[] = {
    {Position::Smart, &A::SmartBanner, "SmartBanner", &A::SBanner, "SBanner", AdmobSize::SmartBanner,
     AdmobPosition::Top, &A::HandleSBanner, FbView::None, nullptr},
    {Position::TopLeft, &A::TopLeftBanner, "TopLeftBanner", &A::TLBanner, "TLBanner", AdmobSize::Banner,
     AdmobPosition::TopLeft, &A::HandleTLBanner, FbView::Left,
     [](const A&) {
         return Rect{0, 0, 320, 50};
     }},
    {Position::TopRight, &A::TopRightBanner, "TopRightBanner", &A::TRBanner, "TRBanner", AdmobSize::Banner,
     AdmobPosition::TopRight, &A::HandleTRBanner, FbView::Right,
     [](const A& a) {
         // Right aligned: on a screen 800 wide, x is 480 and the banner ends at 800.
         return Rect{a.width - 320, 0, 320, 50};
     }},
    {Position::TopCenter, &A::TopCenterBanner, "TopCenterBanner", &A::TCBanner, "TCBanner", AdmobSize::Banner,
     AdmobPosition::Top, &A::HandleTCBanner, FbView::Left,
     [](const A& a) {
         // Centred by taking off half the banner's width: with width 800, center is 400 and the
         // banner spans 240 to 560.
         return Rect{a.center - 160, 0, 320, 50};
     }},
    {Position::BottomLeft, &A::BottomLeftBanner, "BottomLeftBanner", &A::BLBanner, "BLBanner", AdmobSize::Banner,
     AdmobPosition::BottomLeft, &A::HandleBLBanner, FbView::Left,
     [](const A& a) {
         // Bottom aligned: on a screen 480 high, y is 430 and the banner ends at 480.
         return Rect{0, a.height - 50, 320, 50};
     }},
    {Position::BottomRight, &A::BottomRightBanner, "BottomRightBanner", &A::BRBanner, "BRBanner", AdmobSize::Banner,
     AdmobPosition::BottomRight, &A::HandleBRBanner, FbView::Right,
     [](const A& a) {
         return Rect{a.width - 320, a.height - 50, 320, 50};
     }},
    {Position::BottomCenter, &A::BottomCenterBanner, "BottomCenterBanner", &A::BCBanner, "BCBanner", AdmobSize::Banner,
     AdmobPosition::Bottom, &A::HandleBCBanner, FbView::Left,
     [](const A& a) {
         return Rect{a.center - 160, a.height - 50, 320, 50};
     }},
    {Position::TopLeftLarge, &A::TopLeftLargeBanner, "TopLeftLargeBanner", &A::TLLBanner, "TLLBanner",
     AdmobSize::MediumRectangle, AdmobPosition::TopLeft, &A::HandleTLLBanner, FbView::LeftLarge,
     [](const A&) {
         return Rect{0, 0, 300, 250};
     }},
    {Position::TopRightLarge, &A::TopRightLargeBanner, "TopRightLargeBanner", &A::TRLBanner, "TRLBanner",
     AdmobSize::MediumRectangle, AdmobPosition::TopRight, &A::HandleTRLBanner, FbView::RightLarge,
     [](const A& a) {
         return Rect{a.width - 300, 0, 300, 250};
     }},
    {Position::BottomLeftLarge, &A::BottomLeftLargeBanner, "BottomLeftLargeBanner", &A::BLLBanner, "BLLBanner",
     AdmobSize::MediumRectangle, AdmobPosition::BottomLeft, &A::HandleBLLBanner, FbView::LeftLarge,
     [](const A& a) {
         return Rect{0, a.height - 250, 300, 250};
     }},
    {Position::BottomRightLarge, &A::BottomRightLargeBanner, "BottomRightLargeBanner", &A::BRLBanner, "BRLBanner",
     AdmobSize::MediumRectangle, AdmobPosition::BottomRight, &A::HandleBRLBanner, FbView::RightLarge,
     [](const A& a) {
         // Both edges are aligned: on a screen of 800 by 480 the rectangle starts at x 500 and y
         // 230.
         return Rect{a.width - 300, a.height - 250, 300, 250};
     }},
};

/// The four shared Audience Network views.
struct FbRow
{
    FbView view;
    std::shared_ptr<FanAdView> AdsScript::*field;
    const char* name;
    // Read when the view is created, so awake must have chosen the ids in use before the first
    // request.
    std::string AdsScript::*id;
    FanAdSize size;
    // Tells whether the shared view has loaded. Unlike the AdMob flags it is cleared again, when
    // removeFbView replaces a loaded view.
    bool AdsScript::*flag;
    const char* flagName;
};
// fbRow finds a row by the view's number less one, so the order here must follow the FbView enum.
const FbRow kFbViews[] = {
    {FbView::Left, &A::FbLeftBanner, "FbLeftBanner", &A::FbLeftBannerId, FanAdSize::Banner50, &A::FLBanner, "FLBanner"},
    {FbView::Right, &A::FbRightBanner, "FbRightBanner", &A::FbRightBannerId, FanAdSize::Banner50, &A::FRBanner,
     "FRBanner"},
    {FbView::LeftLarge, &A::FbLeftLargeBanner, "FbLeftLargeBanner", &A::FbLeftLargeBannerId, FanAdSize::Rectangle250,
     &A::FLLBanner, "FLLBanner"},
    {FbView::RightLarge, &A::FbRightLargeBanner, "FbRightLargeBanner", &A::FbRightLargeBannerId,
     FanAdSize::Rectangle250, &A::FRLBanner, "FRLBanner"},
};

// No range check is made: the position must be one that has a row in kBanners.
const BannerRow& bannerRow(Position p)
{
    return kBanners[static_cast<int>(p)];
}

// The first view has number 1 and sits in row 0. FbView::None has no row, so callers test for it
// before coming here.
const FbRow& fbRow(FbView v)
{
    return kFbViews[static_cast<int>(v) - 1];
}
} // namespace

// Exposes the controller's fields and operations by name. The ids and loaded flags are registered
// from the same tables that the code below works with, so a new table row brings its registration
// along.
void AdsScript::registerType(TypeBuilder<AdsScript>& t)
{
    t.staticField("instance", &AdsScript::instance);
    t.staticField("interstitialRequests", &AdsScript::interstitialRequests);
    t.staticField("bannerRequests", &AdsScript::bannerRequests);
    t.staticField("controllers", &AdsScript::controllers);

    t.field("isTest", &AdsScript::isTest);
    t.field("GameTest", &AdsScript::GameTest);
    t.field("AdsOn", &AdsScript::AdsOn);
    t.field("AdmobOn", &AdsScript::AdmobOn);
    t.field("FacebookOn", &AdsScript::FacebookOn);
    t.field("AdmobNative", &AdsScript::AdmobNative);
    t.field("Priority", &AdsScript::Priority);
    t.field("vexlo", &AdsScript::vexlo);
    for (const StoredId& s : kStoredIds)
        t.field(s.key, s.stored);
    // Each remote id of this run is named after its stored key.
    for (const StoredId& s : kStoredIds)
        t.field(std::string(s.key) + "1", s.remote, Field::Private);
    // The native slots read NativeId; the other ids in use are the controller's own.
    for (const IdInUse& u : kIdsInUse)
        t.field(u.name, u.inUse, u.inUse == &AdsScript::NativeId ? Field::Public : Field::Private);
    t.field("width", &AdsScript::width, Field::Private);
    t.field("height", &AdsScript::height, Field::Private);
    t.field("center", &AdsScript::center, Field::Private);
    for (const BannerRow& r : kBanners)
        t.field(r.flagName, r.flag, Field::Private);
    for (const FbRow& f : kFbViews)
        t.field(f.flagName, f.flag, Field::Private);
    t.field("isLoaded", &AdsScript::isLoaded, Field::Private);
    t.field("didClose", &AdsScript::didClose, Field::Private);

    t.operation("LoadAllAds", &AdsScript::LoadAllAds);
    t.operation("LoadScene", &AdsScript::LoadScene);
    t.operation("LevelComplete", &AdsScript::LevelComplete);
    t.operation("LevelPause", &AdsScript::LevelPause);
    t.operation("LevelFail", &AdsScript::LevelFail);
    t.operation("Show_Interstitial", &AdsScript::Show_Interstitial);
    t.operation("Request_Interstitial", &AdsScript::Request_Interstitial);
    t.operation("RequestInterstitial", &AdsScript::RequestInterstitial);
    t.operation("Request_SmartB", &AdsScript::Request_SmartB);
    t.operation("Show_SmartB", &AdsScript::Show_SmartB);
    t.operation("Hide_SmartB", &AdsScript::Hide_SmartB);
    t.operation("Request_TopLeftB", &AdsScript::Request_TopLeftB);
    t.operation("Show_TopLeftB", &AdsScript::Show_TopLeftB);
    t.operation("Hide_TopLeftB", &AdsScript::Hide_TopLeftB);
    t.operation("Request_TopRightB", &AdsScript::Request_TopRightB);
    t.operation("Show_TopRightB", &AdsScript::Show_TopRightB);
    t.operation("Hide_TopRightB", &AdsScript::Hide_TopRightB);
    t.operation("Request_TopCenterB", &AdsScript::Request_TopCenterB);
    t.operation("Show_TopCenterB", &AdsScript::Show_TopCenterB);
    t.operation("Hide_TopCenterB", &AdsScript::Hide_TopCenterB);
    t.operation("Request_BottomLeftB", &AdsScript::Request_BottomLeftB);
    t.operation("Show_BottomLeftB", &AdsScript::Show_BottomLeftB);
    t.operation("Hide_BottomLeftB", &AdsScript::Hide_BottomLeftB);
    t.operation("Request_BottomRightB", &AdsScript::Request_BottomRightB);
    t.operation("Show_BottomRightB", &AdsScript::Show_BottomRightB);
    t.operation("Hide_BottomRightB", &AdsScript::Hide_BottomRightB);
    t.operation("Request_BottomCenterB", &AdsScript::Request_BottomCenterB);
    t.operation("Show_BottomCenterB", &AdsScript::Show_BottomCenterB);
    t.operation("Hide_BottomCenterB", &AdsScript::Hide_BottomCenterB);
    t.operation("Request_TopLeftLargeB", &AdsScript::Request_TopLeftLargeB);
    t.operation("Show_TopLeftLargeB", &AdsScript::Show_TopLeftLargeB);
    t.operation("Hide_TopLeftLargeB", &AdsScript::Hide_TopLeftLargeB);
    t.operation("Request_TopRightLargeB", &AdsScript::Request_TopRightLargeB);
    t.operation("Show_TopRightLargeB", &AdsScript::Show_TopRightLargeB);
    t.operation("Hide_TopRightLargeB", &AdsScript::Hide_TopRightLargeB);
    t.operation("Request_BottomLeftLargeB", &AdsScript::Request_BottomLeftLargeB);
    t.operation("Show_BottomLeftLargeB", &AdsScript::Show_BottomLeftLargeB);
    t.operation("Hide_BottomLeftLargeB", &AdsScript::Hide_BottomLeftLargeB);
    t.operation("Request_BottomRightLargeB", &AdsScript::Request_BottomRightLargeB);
    t.operation("Show_BottomRightLargeB", &AdsScript::Show_BottomRightLargeB);
    t.operation("Hide_BottomRightLargeB", &AdsScript::Hide_BottomRightLargeB);
}

// ----------------------------------------------------------------------------- creation and settings

void AdsScript::awake()
{
    // Counted before the duplicate check, so that the decrement in onDestroy also balances for a
    // rejected controller.
    ++controllers;
    // The start-up scene loaded again brings a second controller. The first one keeps its settings,
    // its fetch and its ads; the newcomer takes its object out before any step below runs, and
    // deactivating it first keeps the other components there from starting their networks again.
    if (AdsScript* first = instance.get(); first && first != this)
    {
        // The whole hierarchy goes, not just this component, since the reloaded scene brought all
        // of it a second time.
        GameObject* root = gameObject()->root();
        root->setActive(false);
        World::get().destroy(root);
        return;
    }
    // 1. The first launch copies the scene's seed ids into the store.
    if (Prefs::GetInt(Keys::start) == 0)
    {
        // Marks the store as seeded. Without the mark, each launch would write the scene's ids
        // over those that an earlier remote delivery saved.
        Prefs::SetInt(Keys::start, 1);
        for (const StoredId& s : kStoredIds)
            Prefs::SetString(s.key, this->*s.stored);
    }
    // 2. Every creation reads the ids back, so a remote delivery of an earlier run takes effect now.
    for (const StoredId& s : kStoredIds)
        this->*s.stored = Prefs::GetString(s.key);
    // 3. The remote settings, unless the build runs without network work.
    if (GameTest)
        FacebookOn = false;
    else
    {
        std::vector<RemoteSettings::Key> keys;
        for (const RemoteKey& k : kRemoteKeys)
            keys.push_back({k.key, k.kind});
        // Declares each key with its type before the fetch below starts.
        RemoteSettings::get().expectKeys(std::move(keys));
        // The fetch can finish after this controller is destroyed, so the callback checks a Ref
        // instead of capturing this.
        Ref<AdsScript> self(this);
        // Subscribing comes before fetchConfigs, so a response cannot arrive with nobody
        // listening. The token is kept for onDestroy.
        m_remoteToken = RemoteSettings::get().subscribeFetchCompleted(
            [self](const ConfigResponse& r)
            {
                if (AdsScript* a = self.get())
                    a->ConfigureBool(r);
            });
        RemoteSettings::get().fetchConfigs(UserAttributes{}, AppAttributes{});
    }
    // 4. Registered, and kept across every scene load from here on.
    instance = this;
    World::get().dontDestroyOnLoad(gameObject());
    // 5. The screen, in the units of the Audience Network's banner rectangles.
    if (!GameTest)
    {
        // These sizes feed the rectangle functions of kBanners at each show. With GameTest set
        // they keep the values they already had.
        width = AdNetworks::audienceNetwork().deviceWidth();
        height = AdNetworks::audienceNetwork().deviceHeight();
        center = width * 0.5;
    }
    // 6. The ids in use.
    for (const IdInUse& u : kIdsInUse)
        this->*u.inUse = isTest ? std::string(u.test) : this->*u.stored;
    // 7. and 8. The networks.
    if (!GameTest)
        AdNetworks::audienceNetwork().initialize();
    // Runs with GameTest set too, unlike the Audience Network start above. Nothing here waits for
    // it to finish: the completion callback is empty.
    AdNetworks::admob().initialize([] {});
    // 9. Nothing shows until the remote settings say so.
    AdsOn = false;
    // 10. and 11.
    if (!GameTest)
        LoadAllAds();
    // Scheduled in each mode, with GameTest as well, so the game leaves the start-up scene even
    // when no ad was requested. The three seconds also leave time for settings and first banners
    // to arrive.
    invoke("LoadScene", 3.0f);
}

void AdsScript::onDestroy()
{
    // Pairs with the increment at the top of awake.
    --controllers;
    // Zero means there is no subscription, as for a rejected duplicate or a run with GameTest set.
    if (m_remoteToken)
        RemoteSettings::get().unsubscribeFetchCompleted(m_remoteToken);
    m_remoteToken = 0;
}

void AdsScript::ConfigureBool(const ConfigResponse& response)
{
    // Values are taken from a fresh remote response alone. After a default or cached answer the
    // switches stay as they are, and since awake turned AdsOn off, such an answer does not start
    // any ads.
    switch (response.requestOrigin)
    {
    case ConfigOrigin::Default:
        log("No settings loaded this session; using default values.");
        return;
    case ConfigOrigin::Cached:
        log("No settings loaded this session; using cached values from a previous session.");
        return;
    case ConfigOrigin::Remote:
        break;
    }
    log("New settings loaded this session; update values accordingly.");
    const RemoteSettings& remote = RemoteSettings::get();
    // The switches work from the next show onwards, because AdsOn, Priority and the network flags
    // are read at each call. A banner already on screen is not touched here.
    for (const RemoteKey& k : kRemoteKeys)
        switch (k.kind)
        {
        case Kind::Bool:
            this->*k.flag = remote.getBool(k.key, false);
            break;
        case Kind::Int:
            this->*k.number = remote.getInt(k.key, 0);
            break;
        case Kind::Text:
            this->*k.text = remote.getString(k.key, "");
            break;
        }
    // The ids reach the ad requests through the store, at the next launch.
    for (const StoredId& s : kStoredIds)
        Prefs::SetString(s.key, this->*s.remote);
}

// Preloads the two small top corners, the two large bottom corners and an interstitial, from both
// networks. Each banner pair equals one Request operation: the first two lines do what
// Request_TopLeftB does. The remaining positions get an AdMob view when their own Request
// operation is called.
void AdsScript::LoadAllAds()
{
    RequestTopLeftBanner();
    RequestFbLeftBanner();
    RequestTopRightBanner();
    RequestFbRightBanner();
    RequestBottomLeftLargeBanner();
    RequestFbLeftLargeBanner();
    RequestBottomRightLargeBanner();
    RequestFbRightLargeBanner();
    RequestInterstitial();
    RequestFbInterstitial();
}

void AdsScript::LoadScene()
{
    // Both shows go through the usual checks. If the remote settings have not switched ads on by
    // now, nothing appears, yet bannerRequests still rises by two.
    Show_TopRightB();
    Show_TopLeftB();
    Scenes::get().loadScene(1);
}

// ----------------------------------------------------------------------------- the mediation rule

bool AdsScript::mediate(const std::function<bool()>& fbLoaded, const std::function<void()>& showFb,
                        const std::function<bool()>& admobLoaded, const std::function<void()>& showAdmob) const
{
    // The result tells the caller whether one of the show functions ran. Show_Interstitial uses
    // that to decide on its fallback; showBanner ignores it.
    if (!AdsOn)
        return false;
    switch (Priority)
    {
    case 2: // Audience Network first, then AdMob
        // The checks are passed as functions so that the second network is asked only if the first
        // has nothing ready. With Priority 2, no Audience Network ad and a loaded AdMob ad, the
        // AdMob one is shown and the result is true.
        if (fbLoaded())
        {
            showFb();
            return true;
        }
        if (admobLoaded())
        {
            showAdmob();
            return true;
        }
        return false;
    case 1: // AdMob first, then Audience Network
        // The same steps with the networks swapped: when both have an ad ready, AdMob wins here.
        if (admobLoaded())
        {
            showAdmob();
            return true;
        }
        if (fbLoaded())
        {
            showFb();
            return true;
        }
        return false;
    // Includes Priority 0, the value ConfigureBool stores when the response has no priority key.
    default: // no network is tried
        return false;
    }
}

// ----------------------------------------------------------------------------- banners

void AdsScript::requestAdmobBanner(Position p)
{
    const BannerRow& r = bannerRow(p);
    // A reference to the controller's own member, so the assignment below replaces the view held
    // for this position.
    std::shared_ptr<AdmobBannerView>& view = this->*r.view;
    // A replaced view would stay on screen with nobody left to hide it.
    if (view)
        view->destroy();
    // All AdMob positions share the one BannerId; they differ in name, size and anchor.
    view = AdNetworks::admob().createBannerView(r.viewName, BannerId, r.size, r.anchor);
    Ref<AdsScript> self(this);
    const auto handler = r.handler;
    // Set before loadAd, so that a load finishing at once still raises the flag.
    view->onAdLoaded(
        [self, handler](AdmobBannerView* sender, const AdEventArgs& args)
        {
            if (AdsScript* a = self.get())
                (a->*handler)(sender, args);
        });
    view->loadAd(AdRequest{});
    // It loads out of sight and appears only when a show asks for it.
    view->hide();
}

// Puts a new view into one of the four shared slots and starts loading it. The view held before is
// disposed first, so a request for one position also replaces the view of the other positions that
// share the slot.
void AdsScript::requestFbView(FbView v)
{
    const FbRow& f = fbRow(v);
    std::shared_ptr<FanAdView>& view = this->*f.field;
    if (view)
        view->dispose();
    view = AdNetworks::audienceNetwork().createAdView(f.name, this->*f.id, f.size);
    view->registerWithObject(gameObject());
    Ref<AdsScript> self(this);
    // Weak on purpose: a shared pointer captured here would let the view own a callback that owns
    // the view, and neither would be freed.
    std::weak_ptr<FanAdView> made = view;
    const auto field = f.field;
    const auto flag = f.flag;
    // The expired test matters when the old view is gone and the slot is empty: lock would then
    // give null, which equals the empty slot, and a late callback would mark it loaded.
    view->setAdViewDidLoad(
        [self, made, field, flag]
        {
            AdsScript* a = self.get();
            // Only the view the controller holds now may mark its slot loaded.
            if (a && !made.expired() && a->*field == made.lock())
                a->*flag = true;
        });
    view->loadAd();
}

// Takes a view off the screen by disposing it and requests a successor at once, so the slot is
// refilled and not left empty. A view that has not loaded yet, or a missing one, is simply
// requested anew.
void AdsScript::removeFbView(FbView v)
{
    const FbRow& f = fbRow(v);
    std::shared_ptr<FanAdView>& view = this->*f.field;
    if (view && this->*f.flag)
    {
        view->dispose();
        // Emptied before the new request, because requestFbView disposes whatever the slot still
        // holds and would dispose this view a second time.
        view.reset();
        requestFbView(v);
        this->*f.flag = false;
    }
    else
        requestFbView(v);
}

// Prepares a position on both networks, so that a later show can pick either by priority. Asking
// for TopLeft and then BottomLeft makes two AdMob views but leaves one Left view, the second.
void AdsScript::requestBanner(Position p)
{
    requestAdmobBanner(p);
    if (const FbView fb = bannerRow(p).fb; fb != FbView::None)
        requestFbView(fb);
}

void AdsScript::showBanner(Position p)
{
    const BannerRow& r = bannerRow(p);
    const std::shared_ptr<AdmobBannerView>& admob = this->*r.view;
    // This branch cannot use mediate, as it has no second network to offer, so it repeats the
    // AdsOn and Priority tests itself. Both known priorities lead to AdMob here.
    if (r.fb == FbView::None)
    {
        // The smart banner has no Audience Network counterpart.
        if (AdsOn && (Priority == 1 || Priority == 2) && this->*r.flag && AdmobOn && admob)
            admob->show();
        return;
    }
    const FbRow& f = fbRow(r.fb);
    const std::shared_ptr<FanAdView>& fb = this->*f.field;
    // Both lambdas of a network belong together: its check makes sure that the pointer is set
    // before its show uses it. They capture by reference, which is fine because mediate calls them
    // before it returns.
    mediate([&] { return FacebookOn && this->*f.flag && fb; },
            [&]
            {
                // Worked out at each show, since the same shared view may last have been placed
                // for another position.
                const Rect rc = r.rect(*this);
                fb->show(rc.x, rc.y, rc.w, rc.h);
            },
            [&] { return this->*r.flag && AdmobOn && admob; }, [&] { admob->show(); });
}

// Clears the position on both networks, because nothing records which one the last show picked.
// The AdMob view is kept and can be shown again without a new load, while the shared view is
// replaced by a fresh request.
void AdsScript::hideBanner(Position p)
{
    const BannerRow& r = bannerRow(p);
    if (const auto& admob = this->*r.view)
        admob->hide();
    if (r.fb != FbView::None)
        removeFbView(r.fb);
}

// The functions from here to RequestBottomRightLargeBanner ask AdMob alone. The Request operations
// ending in B go through requestBanner and ask both networks.
void AdsScript::RequestSmartBanner()
{
    requestAdmobBanner(Position::Smart);
}
void AdsScript::RequestTopLeftBanner()
{
    requestAdmobBanner(Position::TopLeft);
}
void AdsScript::RequestTopRightBanner()
{
    requestAdmobBanner(Position::TopRight);
}
void AdsScript::RequestTopCenterBanner()
{
    requestAdmobBanner(Position::TopCenter);
}
void AdsScript::RequestBottomLeftBanner()
{
    requestAdmobBanner(Position::BottomLeft);
}
void AdsScript::RequestBottomRightBanner()
{
    requestAdmobBanner(Position::BottomRight);
}
void AdsScript::RequestBottomCenterBanner()
{
    requestAdmobBanner(Position::BottomCenter);
}
void AdsScript::RequestTopLeftLargeBanner()
{
    requestAdmobBanner(Position::TopLeftLarge);
}
void AdsScript::RequestTopRightLargeBanner()
{
    requestAdmobBanner(Position::TopRightLarge);
}
void AdsScript::RequestBottomLeftLargeBanner()
{
    requestAdmobBanner(Position::BottomLeftLarge);
}
void AdsScript::RequestBottomRightLargeBanner()
{
    requestAdmobBanner(Position::BottomRightLarge);
}

// The Audience Network half of a request. The view is named by its shared slot and not by a screen
// position; the place is chosen when it is shown.
void AdsScript::RequestFbLeftBanner()
{
    requestFbView(FbView::Left);
}
void AdsScript::RequestFbRightBanner()
{
    requestFbView(FbView::Right);
}
void AdsScript::RequestFbLeftLargeBanner()
{
    requestFbView(FbView::LeftLarge);
}
void AdsScript::RequestFbRightLargeBanner()
{
    requestFbView(FbView::RightLarge);
}
// Removing includes replacing: after this call the left slot holds a newly requested view. The
// three functions below work alike.
void AdsScript::RemoveFbLeftBanner()
{
    removeFbView(FbView::Left);
}
void AdsScript::RemoveFbRightBanner()
{
    removeFbView(FbView::Right);
}
void AdsScript::RemoveFbLeftLargeBanner()
{
    removeFbView(FbView::LeftLarge);
}
void AdsScript::RemoveFbRightLargeBanner()
{
    removeFbView(FbView::RightLarge);
}

// Reaches AdMob alone, since the smart banner's row names no shared view.
void AdsScript::Request_SmartB()
{
    requestBanner(Position::Smart);
}
void AdsScript::Show_SmartB()
{
    showBanner(Position::Smart);
}
void AdsScript::Hide_SmartB()
{
    hideBanner(Position::Smart);
}
void AdsScript::Request_TopLeftB()
{
    requestBanner(Position::TopLeft);
}
void AdsScript::Show_TopLeftB()
{
    // Counted before the ad checks, so a show that displays nothing is included.
    ++bannerRequests;
    showBanner(Position::TopLeft);
}
void AdsScript::Hide_TopLeftB()
{
    hideBanner(Position::TopLeft);
}
void AdsScript::Request_TopRightB()
{
    requestBanner(Position::TopRight);
}
void AdsScript::Show_TopRightB()
{
    ++bannerRequests;
    showBanner(Position::TopRight);
}
void AdsScript::Hide_TopRightB()
{
    hideBanner(Position::TopRight);
}
void AdsScript::Request_TopCenterB()
{
    requestBanner(Position::TopCenter);
}
// With the Audience Network this places the shared Left view in the middle, so it cannot stand in
// the top left corner at the same time.
void AdsScript::Show_TopCenterB()
{
    showBanner(Position::TopCenter);
}
void AdsScript::Hide_TopCenterB()
{
    hideBanner(Position::TopCenter);
}
void AdsScript::Request_BottomLeftB()
{
    requestBanner(Position::BottomLeft);
}
void AdsScript::Show_BottomLeftB()
{
    showBanner(Position::BottomLeft);
}
// Also replaces the shared Left view, whichever of its four positions it was last shown at.
void AdsScript::Hide_BottomLeftB()
{
    hideBanner(Position::BottomLeft);
}
void AdsScript::Request_BottomRightB()
{
    requestBanner(Position::BottomRight);
}
void AdsScript::Show_BottomRightB()
{
    showBanner(Position::BottomRight);
}
void AdsScript::Hide_BottomRightB()
{
    hideBanner(Position::BottomRight);
}
void AdsScript::Request_BottomCenterB()
{
    requestBanner(Position::BottomCenter);
}
// Uses the shared Left view as well, placed at the bottom centre.
void AdsScript::Show_BottomCenterB()
{
    showBanner(Position::BottomCenter);
}
void AdsScript::Hide_BottomCenterB()
{
    hideBanner(Position::BottomCenter);
}
void AdsScript::Request_TopLeftLargeB()
{
    requestBanner(Position::TopLeftLarge);
}
// LoadAllAds does not request an AdMob view for this corner, so one needs Request_TopLeftLargeB
// first. The shared LeftLarge view is already requested at start-up, for the bottom corner, and
// can be shown here too.
void AdsScript::Show_TopLeftLargeB()
{
    showBanner(Position::TopLeftLarge);
}
void AdsScript::Hide_TopLeftLargeB()
{
    hideBanner(Position::TopLeftLarge);
}
void AdsScript::Request_TopRightLargeB()
{
    requestBanner(Position::TopRightLarge);
}
// As with the top left corner, the start-up requests cover the shared RightLarge view but not this
// corner's AdMob view.
void AdsScript::Show_TopRightLargeB()
{
    showBanner(Position::TopRightLarge);
}
void AdsScript::Hide_TopRightLargeB()
{
    hideBanner(Position::TopRightLarge);
}
void AdsScript::Request_BottomLeftLargeB()
{
    requestBanner(Position::BottomLeftLarge);
}
// Both networks were asked for this corner at start-up, so it needs no request of its own before
// the first show.
void AdsScript::Show_BottomLeftLargeB()
{
    showBanner(Position::BottomLeftLarge);
}
void AdsScript::Hide_BottomLeftLargeB()
{
    hideBanner(Position::BottomLeftLarge);
}
void AdsScript::Request_BottomRightLargeB()
{
    requestBanner(Position::BottomRightLarge);
}
void AdsScript::Show_BottomRightLargeB()
{
    showBanner(Position::BottomRightLarge);
}
void AdsScript::Hide_BottomRightLargeB()
{
    hideBanner(Position::BottomRightLarge);
}

// No operation clears an AdMob loaded flag: after its first load a position counts as loaded for the run.
void AdsScript::HandleSBanner(AdmobBannerView*, const AdEventArgs&)
{
    // The sender is not needed: requestAdmobBanner picked this handler from the position's row, so
    // the handler already stands for one position. The handlers below follow the same pattern.
    SBanner = true;
}
void AdsScript::HandleTLBanner(AdmobBannerView*, const AdEventArgs&)
{
    TLBanner = true;
}
void AdsScript::HandleTRBanner(AdmobBannerView*, const AdEventArgs&)
{
    TRBanner = true;
}
void AdsScript::HandleTCBanner(AdmobBannerView*, const AdEventArgs&)
{
    TCBanner = true;
}
void AdsScript::HandleBLBanner(AdmobBannerView*, const AdEventArgs&)
{
    BLBanner = true;
}
void AdsScript::HandleBRBanner(AdmobBannerView*, const AdEventArgs&)
{
    BRBanner = true;
}
void AdsScript::HandleBCBanner(AdmobBannerView*, const AdEventArgs&)
{
    BCBanner = true;
}
void AdsScript::HandleTLLBanner(AdmobBannerView*, const AdEventArgs&)
{
    TLLBanner = true;
}
void AdsScript::HandleTRLBanner(AdmobBannerView*, const AdEventArgs&)
{
    TRLBanner = true;
}
void AdsScript::HandleBLLBanner(AdmobBannerView*, const AdEventArgs&)
{
    BLLBanner = true;
}
void AdsScript::HandleBRLBanner(AdmobBannerView*, const AdEventArgs&)
{
    BRLBanner = true;
}

// ----------------------------------------------------------------------------- interstitials

void AdsScript::LevelComplete()
{
    // Completing, pausing and failing a level lead to the same interstitial, and each call counts
    // as one request.
    Show_Interstitial();
}
void AdsScript::LevelPause()
{
    Show_Interstitial();
}
void AdsScript::LevelFail()
{
    Show_Interstitial();
}

void AdsScript::Show_Interstitial()
{
    ++interstitialRequests;
    // Not redundant with the tests inside mediate. That function also returns false when ads are
    // off, and the code below would then take it for "nothing ready" and go on to the video
    // network.
    if (!AdsOn || (Priority != 1 && Priority != 2))
        return;
    // Readiness is known in two ways: the Audience Network's callbacks keep isLoaded, while the
    // AdMob object is asked directly. After an Audience Network show no new request is made here;
    // its close callback does that.
    const bool shown =
        mediate([this] { return FacebookOn && isLoaded && interstitialAd; }, [this] { interstitialAd->show(); },
                [this] { return Interstitial && Interstitial->isLoaded() && AdmobOn; },
                [this]
                {
                    Interstitial->show();
                    // The next one loads while this one is still on screen.
                    RequestInterstitial();
                });
    if (shown)
        return;
    // The video network is the last resort when neither network had an interstitial ready.
    if (VexloAdLoad* v = vexlo.get(); v && v->CheckVexloAd())
        v->ShowVexloAd();
}

// Replaces the interstitials of both networks, even ones that are loaded and waiting to be shown.
void AdsScript::Request_Interstitial()
{
    RequestInterstitial();
    RequestFbInterstitial();
}

void AdsScript::RequestInterstitial()
{
    // The object replaced here may still be on screen; the network keeps it until it is closed.
    Interstitial = AdNetworks::admob().createInterstitial("Interstitial", InterstitialID);
    // No callbacks are set on this one, because Show_Interstitial asks the object itself whether
    // it has loaded.
    Interstitial->loadAd(AdRequest{});
}

void AdsScript::RequestFbInterstitial()
{
    // In the game's own flows the close callback has disposed the previous one already; a left-over
    // (a public request while one is loaded) would otherwise go on calling back into this slot.
    if (interstitialAd)
    {
        // Clearing isLoaded along with the object keeps Show_Interstitial from treating the next
        // one as ready before it has loaded.
        interstitialAd->dispose();
        interstitialAd.reset();
        isLoaded = false;
    }
    interstitialAd = AdNetworks::audienceNetwork().createInterstitial("interstitialAd", FbInterstitialID);
    interstitialAd->registerWithObject(gameObject());
    Ref<AdsScript> self(this);
    // Held weakly, since the callbacks are stored in the interstitial itself and a shared pointer
    // would keep it alive for good.
    std::weak_ptr<FanInterstitial> made = interstitialAd;
    // Callbacks of an interstitial the controller no longer holds say nothing.
    auto current = [self, made]() -> AdsScript*
    {
        AdsScript* a = self.get();
        // Gives the controller only while it lives and still holds this very interstitial. The
        // expired test keeps an empty slot from matching an interstitial that is already gone, as
        // both would compare as null.
        return a && !made.expired() && a->interstitialAd == made.lock() ? a : nullptr;
    };
    interstitialAd->setInterstitialAdDidLoad(
        [current]
        {
            if (AdsScript* a = current())
            {
                log("Interstitial ad loaded.");
                // Starts the cycle of the new ad: loaded and not yet closed. The callback for the
                // destroyed activity relies on didClose to tell the two endings apart.
                a->didClose = false;
                a->isLoaded = true;
            }
        });
    // isLoaded stays false after a failure, and nothing here asks again. The next attempt comes
    // with a new request, such as Request_Interstitial.
    interstitialAd->setInterstitialAdDidFailWithError(
        [current](const std::string& error)
        {
            if (!current())
                return;
            // A network with nothing to show is an expected answer (the test networks give it when
            // told to), not a fault: the player's log does not repeat it at every request.
            const std::string line = "Interstitial ad failed to load with error: " + error;
            if (error == "No fill")
                logDebug(line);
            else
                log(line);
        });
    interstitialAd->setInterstitialAdWillLogImpression(
        [current]
        {
            if (current())
                log("Interstitial ad logged impression.");
        });
    interstitialAd->setInterstitialAdDidClick(
        [current]
        {
            if (current())
                log("Interstitial ad clicked.");
        });
    interstitialAd->setInterstitialAdDidClose(
        [current]
        {
            AdsScript* a = current();
            if (!a)
                return;
            log("Interstitial ad did close.");
            // Set before the ad is disposed, so that an activity reported destroyed during that
            // step already counts as closed.
            a->didClose = true;
            a->isLoaded = false;
            if (a->interstitialAd)
            {
                a->interstitialAd->dispose();
                a->interstitialAd.reset();
            }
            // Loads the successor as soon as the player has closed this one, so that a later show
            // can find it ready.
            a->RequestFbInterstitial();
        });
    interstitialAd->setInterstitialAdActivityDestroyed(
        [current]
        {
            AdsScript* a = current();
            // Reports just an activity that ended without a close. After a normal close the slot
            // holds the successor, so current returns null here and nothing is logged.
            if (a && !a->didClose)
            {
                log("Interstitial activity destroyed without being closed first.");
                log("Game should resume.");
            }
        });
    // Started last, when all callbacks are in place, so that an immediate answer is not lost.
    interstitialAd->loadAd();
}
