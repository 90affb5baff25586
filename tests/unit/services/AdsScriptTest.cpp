// The ad controller over the simulated networks: its creation steps, the remote switches and ids, the
// mediation rule for banners and interstitials, the shared Audience Network views and the start-up step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/SimulatedAds.h"
#include "engine/store/Store.h"
#include "game/ads/AdsScript.h"
#include "game/ads/VexloAdLoad.h"
#include "main/Program.h"

using namespace zorvel;
using Json = nlohmann::json;

namespace
{
namespace fs = std::filesystem;
using Network = SimulatedAds::Network;

// The two ids differ, so a recorded create call tells which kind of ad it was for.
const char* const kBanner = "ca-app-pub-0000000000000000/0000000001";
const char* const kInterstitial = "ca-app-pub-0000000000000000/0000000003";

// Describes the "Ads" object with a full set of ids. Entries in fields go to the controller only,
// replacing a default or adding a switch such as isTest. The video component is placed second
// because it reads the id that the controller stores.
Json controllerJson(Json fields = Json::object())
{
    Json c = {{"type", "AdsScript"},
              {"vexlo", "Ads"},
              {"MainBannerId", kBanner},
              {"MainNativeId", "ca-app-pub-0000000000000000/0000000002"},
              {"MainInterstitialID", kInterstitial},
              {"FbMainLeftBannerId", "fb-left"},
              {"FbMainRightBannerId", "fb-right"},
              {"FbMainLeftLargeBannerId", "fb-left-large"},
              {"FbMainRightLargeBannerId", "fb-right-large"},
              {"FbMainInterstitialID", "fb-inter"},
              {"FbMainRewardedId", "fb-rewarded"},
              {"VexloId", "1234567"}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        c[it.key()] = it.value();
    return {{"name", "Ads"}, {"components", {c, {{"type", "VexloAdLoad"}, {"ads", "Ads"}}}}};
}

// Sets up folders, scenes and store but no controller: each test spawns its own, since creation is
// often what it examines. Tests that walk a table call fresh() for a clean start within the same
// store object.
class AdsScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registerAllTypes());
        std::string pattern = (fs::temp_directory_path() / "zorvel-ads-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        m_dir = pattern;
        // A two-scene build list of tiny scenes, so the start-up step has a menu to open.
        fs::create_directories(m_dir / "assets" / "scenes");
        // The stream is a temporary, closed and flushed at the end of the statement, so the scene
        // file is complete before anything opens it.
        std::ofstream(m_dir / "assets" / "scenes" / "Startup.json") << R"({"name": "Startup", "objects": []})";
        std::ofstream(m_dir / "assets" / "scenes" / "Menu.json")
            << R"({"name": "Menu", "objects": [{"name": "Title"}]})";
        // The asset root and the build list are process-wide, so the old values are saved before
        // they are replaced and restored in TearDown.
        m_oldRoot = Assets::root();
        m_oldList = Scenes::get().buildList();
        Assets::setRoot(m_dir / "assets");
        Scenes::get().setBuildList({"Startup", "Menu"});
        // Has to come before fresh(), which clears the open store.
        openStore();
        fresh();
    }
    void TearDown() override
    {
        // The objects go first, while the networks, the settings and the store they use still
        // exist.
        World::get().clear();
        SimulatedAds::get().reset();
        RemoteSettings::get().reset();
        Store::setCurrent(nullptr);
        m_store.reset();
        Assets::setRoot(m_oldRoot);
        Scenes::get().setBuildList(m_oldList);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // Withdraws the current pointer before it closes the old store, so nothing can reach a
    // destroyed one, and opens the folder only after that.
    void openStore()
    {
        Store::setCurrent(nullptr);
        m_store.reset();
        std::string err;
        m_store = Store::open(m_dir / "data", err);
        ASSERT_TRUE(m_store) << err;
        Store::setCurrent(m_store.get());
    }
    /// A new process as far as the ads are concerned: no objects, networks or settings, an empty store.
    void fresh()
    {
        // Cleared first, so that no controller of the previous case is left to react while the
        // services are reset.
        World::get().clear();
        Time::reset();
        SimulatedAds::get().reset();
        SimulatedAds::get().install();
        RemoteSettings::get().reset();
        RemoteSettings::get().setUrl("");
        RemoteSettings::get().setCacheDir(m_dir / "cache");
        // With the store empty, the next controller takes the first-launch path and seeds it from
        // the scene's ids again.
        m_store->clear();
        // Both counters are static and survive the world's clear; without this a table case would
        // inherit the previous case's count.
        AdsScript::interstitialRequests = 0;
        AdsScript::bannerRequests = 0;
        Log::clearCaptured();
    }
    // The creation steps run inside this call, so their network calls can be read right after it
    // without a frame. Returns null, with a recorded failure, if the spawn fails.
    AdsScript* spawn(Json fields = Json::object())
    {
        std::string err;
        GameObject* o = Scenes::get().spawn(controllerJson(std::move(fields)), err);
        EXPECT_TRUE(o) << err;
        return o ? o->getComponent<AdsScript>() : nullptr;
    }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            World::get().frame(1.0f / 60.0f);
    }
    // Rounds up to whole frames: 2.05 s gives 123 of them, and a product falling a hair below a
    // whole number loses none.
    static void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.999)); }
    // Delivers with the Remote origin, the one that changes the controller. A failed ASSERT ends
    // only this helper, not the test.
    static void deliver(const std::string& json)
    {
        std::string err;
        ASSERT_TRUE(RemoteSettings::get().deliver(ConfigOrigin::Remote, json, err)) << err;
    }
    static std::vector<std::string> shown() { return SimulatedAds::get().shown(); }
    // Reading empties the list, so a bare calls() in a test discards what has been recorded so
    // far.
    static std::vector<std::string> calls() { return SimulatedAds::get().takeCalls(); }
    /// The first word pair of what is on screen ("fan banner"), or "" when nothing is.
    static std::string onScreen()
    {
        const auto s = shown();
        if (s.empty())
            return "";
        EXPECT_EQ(s.size(), 1u) << ::testing::PrintToString(s);
        // Cuts at the second space: in "fan banner fb-left 0 0 320 50" the spaces are at 3 and 10,
        // which leaves "fan banner". An entry without a second space is returned whole.
        return s[0].substr(0, s[0].find(' ', s[0].find(' ') + 1));
    }
    // Writes the switches straight into the controller, past the remote settings, so no delivery
    // is needed and the stored ids stay as they are.
    static void open(AdsScript* a, int priority, bool adsOn, bool fbOn, bool admobOn)
    {
        a->Priority = priority;
        a->AdsOn = adsOn;
        a->FacebookOn = fbOn;
        a->AdmobOn = admobOn;
    }

    fs::path m_dir;
    fs::path m_oldRoot;
    std::vector<std::string> m_oldList;
    std::unique_ptr<Store> m_store;
};

TEST_F(AdsScriptTest, creation_starts_the_networks_and_preloads_in_its_order)
{
    AdsScript* a = spawn();
    ASSERT_TRUE(a);
    EXPECT_EQ(AdsScript::instance.get(), a);
    // The master switch is off, yet the list below is full of loads: it governs showing, not
    // preloading.
    EXPECT_FALSE(a->AdsOn);
    EXPECT_DOUBLE_EQ(a->width, 800.0);
    EXPECT_DOUBLE_EQ(a->height, 360.0);
    // Half the width; the centred banners are placed around it.
    EXPECT_DOUBLE_EQ(a->center, 400.0);
    // The order is fixed: both networks start before any view is made, then each position prepares
    // its AdMob view and its Audience Network view in turn. The AdMob views are hidden right after
    // their load call, and the interstitials come last.
    const std::vector<std::string> expected = {
        "fan sdk initialize",
        "admob sdk initialize",
        std::string("admob TopLeftBanner create ") + kBanner,
        "admob TopLeftBanner load",
        "admob TopLeftBanner hide",
        "fan FbLeftBanner create fb-left",
        "fan FbLeftBanner load",
        std::string("admob TopRightBanner create ") + kBanner,
        "admob TopRightBanner load",
        "admob TopRightBanner hide",
        "fan FbRightBanner create fb-right",
        "fan FbRightBanner load",
        std::string("admob BottomLeftLargeBanner create ") + kBanner,
        "admob BottomLeftLargeBanner load",
        "admob BottomLeftLargeBanner hide",
        "fan FbLeftLargeBanner create fb-left-large",
        "fan FbLeftLargeBanner load",
        std::string("admob BottomRightLargeBanner create ") + kBanner,
        "admob BottomRightLargeBanner load",
        "admob BottomRightLargeBanner hide",
        "fan FbRightLargeBanner create fb-right-large",
        "fan FbRightLargeBanner load",
        std::string("admob Interstitial create ") + kInterstitial,
        "admob Interstitial load",
        "fan interstitialAd create fb-inter",
        "fan interstitialAd load",
        // The video network's component comes after the controller and reads its stored id.
        "vexlo sdk initialize 1234567 false",
    };
    EXPECT_EQ(calls(), expected);
    // The remote settings were asked: their (default) result arrives from the main loop.
    frames(1);
    EXPECT_EQ(Log::take(), std::vector<std::string>{"No settings loaded this session; using default values."});
}

TEST_F(AdsScriptTest, a_second_controller_takes_its_object_away_and_leaves_the_first_as_it_was)
{
    AdsScript* first = spawn();
    ASSERT_TRUE(first);
    calls();
    // A marker value that nothing else in the test sets. If the newcomer reset the controller or
    // its settings were applied again, the 7 would be lost.
    first->Priority = 7;
    // Bait for the newcomer: another stored banner id, and a start value of 0, which would make a
    // seeding look due. If the creation steps ran again, start would return to 1.
    m_store->setText("MainBannerId", "ca-app-pub-9/9");
    m_store->setInt("start", 0);
    // With isTest a controller picks the test ids, so the empty BannerId checked below shows that
    // the newcomer stopped before choosing.
    AdsScript* second = spawn({{"isTest", true}});
    ASSERT_TRUE(second);
    // Taken right away, because the second controller is only switched off for now and disappears
    // in the next frame.
    GameObject* secondObject = second->gameObject();
    EXPECT_EQ(AdsScript::instance.get(), first);
    EXPECT_FALSE(secondObject->activeSelf());
    EXPECT_TRUE(calls().empty()) << "no network started again, nothing loaded, not the video network either";
    EXPECT_EQ(m_store->getInt("start"), 0) << "the store was not seeded again";
    EXPECT_EQ(second->BannerId, "") << "the newcomer chose no ids";
    // Both still exist at this point; the count falls to 1 once a frame has run, and second must
    // not be used after that.
    EXPECT_EQ(AdsScript::controllers, 2);

    frames(1);
    EXPECT_EQ(AdsScript::controllers, 1);
    EXPECT_EQ(AdsScript::instance.get(), first);
    EXPECT_EQ(first->Priority, 7);
    EXPECT_EQ(first->BannerId, kBanner);
    EXPECT_EQ(Log::take(), std::vector<std::string>{"No settings loaded this session; using default values."})
        << "one fetch, one handler";
    // The first one's start-up step still runs.
    seconds(3.0);
    EXPECT_EQ(Scenes::get().activeName(), "Menu");
    EXPECT_EQ(AdsScript::instance.get(), first);
}

TEST_F(AdsScriptTest, a_game_test_build_only_starts_admob)
{
    AdsScript* a = spawn({{"GameTest", true}});
    ASSERT_TRUE(a);
    EXPECT_EQ(calls(), (std::vector<std::string>{"admob sdk initialize", "vexlo sdk initialize 1234567 false"}));
    EXPECT_FALSE(a->FacebookOn);
    EXPECT_FALSE(a->AdsOn);
    // The screen is not measured in this mode, so the sizes keep their initial zeros.
    EXPECT_DOUBLE_EQ(a->width, 0.0);
    EXPECT_DOUBLE_EQ(a->center, 0.0);
    seconds(1.0);
    // In a normal run the settings' default result would have been logged by now; the empty log
    // shows that they were not asked for.
    EXPECT_TRUE(Log::take().empty());
    // A second is enough for the simulated loads, so a view or interstitial requested at creation
    // would have set one of these flags.
    EXPECT_FALSE(a->TLBanner || a->FLBanner || a->isLoaded);
}

TEST_F(AdsScriptTest, the_first_launch_seeds_the_store_and_every_launch_reads_it_back)
{
    AdsScript* a = spawn();
    // The marker for a seeded store; later launches find it and leave the ids alone.
    EXPECT_EQ(m_store->getInt("start"), 1);
    EXPECT_EQ(m_store->getText("MainBannerId"), kBanner);
    EXPECT_EQ(m_store->getText("VexloId"), "1234567");
    EXPECT_EQ(a->BannerId, kBanner);

    // A later launch: the store's ids win over the scene's seeds, which are not written again.
    World::get().clear();
    m_store->setText("MainBannerId", "ca-app-pub-9/9");
    m_store->setText("FbMainInterstitialID", "");
    a = spawn();
    // The stored id replaces the scene's value in the Main field too, and the id in use is taken
    // from there.
    EXPECT_EQ(a->MainBannerId, "ca-app-pub-9/9");
    EXPECT_EQ(a->BannerId, "ca-app-pub-9/9");
    EXPECT_EQ(a->FbInterstitialID, "");
    EXPECT_EQ(m_store->getText("MainBannerId"), "ca-app-pub-9/9");

    // isTest: the whole test set, whatever the store holds.
    World::get().clear();
    a = spawn({{"isTest", true}});
    EXPECT_EQ(a->BannerId, AdsScript::TestIds::Banner);
    EXPECT_EQ(a->NativeId, AdsScript::TestIds::Native);
    EXPECT_EQ(a->InterstitialID, AdsScript::TestIds::Interstitial);
    EXPECT_EQ(a->FbLeftBannerId, AdsScript::TestIds::FbLeftBanner);
    EXPECT_EQ(a->FbRightBannerId, AdsScript::TestIds::FbRightBanner);
    EXPECT_EQ(a->FbLeftLargeBannerId, AdsScript::TestIds::FbLeftLargeBanner);
    EXPECT_EQ(a->FbRightLargeBannerId, AdsScript::TestIds::FbRightLargeBanner);
    EXPECT_EQ(a->FbInterstitialID, AdsScript::TestIds::FbInterstitial);
    EXPECT_EQ(a->FbRewardedId, AdsScript::TestIds::FbRewarded);
    // The test set replaces only the ids in use; the Main field still holds what the store gave.
    EXPECT_EQ(a->MainBannerId, "ca-app-pub-9/9");
}

// A delivery is complete, not a patch: a key it lacks is written as false, 0 or empty text. The
// second case names only AdsOnSetting, so Priority drops to 0, a value for which the mediation
// rule shows nothing.
TEST_F(AdsScriptTest, a_remote_delivery_writes_every_switch_and_every_stored_id)
{
    struct Case
    {
        const char* json;
        bool admobOn, admobNative, facebookOn, adsOn;
        int priority;
        const char* banner;
        const char* vexlo;
    };
    const Case cases[] = {
        {R"({"AdmobOnSetting": true, "AdmobNative": true, "FacebookOnSetting": true, "AdsOnSetting": true,
             "PrioritySetting": 1, "BannerId": "b2", "VexloId": "v2"})",
         true, true, true, true, 1, "b2", "v2"},
        {R"({"AdsOnSetting": true})", false, false, false, true, 0, "", ""},
        {"{}", false, false, false, false, 0, "", ""},
        {R"({"FacebookOnSetting": true, "PrioritySetting": 2, "NativeId": "n2"})", false, false, true, false, 2, "",
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        // Each case starts from a seeded store and untouched switches, so a value cannot be left
        // over from the previous delivery.
        fresh();
        AdsScript* a = spawn();
        Log::clearCaptured();
        deliver(c.json);
        EXPECT_EQ(Log::take(),
                  std::vector<std::string>{"New settings loaded this session; update values accordingly."});
        EXPECT_EQ(a->AdmobOn, c.admobOn);
        EXPECT_EQ(a->AdmobNative, c.admobNative);
        EXPECT_EQ(a->FacebookOn, c.facebookOn);
        EXPECT_EQ(a->AdsOn, c.adsOn);
        EXPECT_EQ(a->Priority, c.priority);
        EXPECT_EQ(m_store->getText("MainBannerId"), c.banner);
        EXPECT_EQ(m_store->getText("VexloId"), c.vexlo);
        // None of the cases carries a rewarded id, but its key is present all the same.
        EXPECT_TRUE(m_store->has("FbMainRewardedId"));
        // The delivered id lands in a field of its own, apart from the MainBannerId read at
        // launch.
        EXPECT_EQ(a->MainBannerId1, c.banner);
        // The ids in use wait for the next launch.
        EXPECT_EQ(a->BannerId, kBanner);
        EXPECT_EQ(a->VexloId, "1234567");
    }
}

TEST_F(AdsScriptTest, results_that_are_not_remote_change_nothing)
{
    AdsScript* a = spawn();
    // Lets the result of the fetch made at creation arrive first; its line is then cleared and
    // cannot mix with the two deliveries below.
    frames(1);
    Log::clearCaptured();
    std::string err;
    ASSERT_TRUE(RemoteSettings::get().deliver(ConfigOrigin::Cached, R"({"AdsOnSetting": true, "BannerId": "b"})", err));
    ASSERT_TRUE(RemoteSettings::get().deliver(ConfigOrigin::Default, R"({"AdsOnSetting": true})", err));
    EXPECT_EQ(Log::take(),
              (std::vector<std::string>{"No settings loaded this session; using cached values from a previous session.",
                                        "No settings loaded this session; using default values."}));
    EXPECT_FALSE(a->AdsOn);
    // The value from creation. The cached and the default settings both lack PrioritySetting, so
    // applying either would have made it 0.
    EXPECT_EQ(a->Priority, 2);
    EXPECT_EQ(m_store->getText("MainBannerId"), kBanner);
}

// Priority 2 tries the Audience Network first and 1 tries AdMob first. The other network steps in
// when the first is switched off or has no ad, provided its own switch is on. Any other priority
// in the table, or AdsOn false, shows nothing.
TEST_F(AdsScriptTest, banner_shows_follow_the_mediation_rule)
{
    struct Case
    {
        int priority;
        bool adsOn, fbOn, admobOn;
        bool fbFills, admobFills;
        const char* shows;
    };
    const Case cases[] = {
        {2, true, true, true, true, true, "fan banner"},
        {2, true, false, true, true, true, "admob banner"},
        {2, true, true, true, false, true, "admob banner"},
        {2, true, true, false, true, false, "fan banner"},
        {2, true, false, false, true, true, ""},
        {2, true, true, false, false, true, ""},
        {1, true, true, true, true, true, "admob banner"},
        {1, true, true, true, true, false, "fan banner"},
        {1, true, true, false, true, true, "fan banner"},
        {1, true, false, true, true, false, ""},
        {0, true, true, true, true, true, ""},
        {3, true, true, true, true, true, ""},
        {-1, true, true, true, true, true, ""},
        {2, false, true, true, true, true, ""},
        {1, false, true, true, true, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "priority " << c.priority << " ads " << c.adsOn << " fb " << c.fbOn
                                          << " admob " << c.admobOn << " fills " << c.fbFills << c.admobFills);
        fresh();
        // The fill has to be set between the two calls around it: fresh() resets the networks, and
        // the spawn already requests the views.
        SimulatedAds::get().setFill(Network::Fan, c.fbFills);
        SimulatedAds::get().setFill(Network::Admob, c.admobFills);
        AdsScript* a = spawn();
        // Long enough for the loads, and short of the three seconds after which the start-up step
        // would ask for banners itself.
        seconds(1.0);
        open(a, c.priority, c.adsOn, c.fbOn, c.admobOn);
        a->Show_TopLeftB();
        EXPECT_EQ(onScreen(), c.shows);
    }
}

// With a 1000 by 500 screen a right banner starts at 1000 - 320 = 680, a centred one at 500 - 160
// = 340 and a bottom one at 500 - 50 = 450. The large rectangles start at 1000 - 300 = 700 and 500
// - 250 = 250.
TEST_F(AdsScriptTest, each_position_places_its_view_by_the_screen_at_the_moment_of_the_call)
{
    struct Case
    {
        void (AdsScript::*show)();
        const char* expected;
    };
    const Case cases[] = {
        {&AdsScript::Show_TopLeftB, "fan banner fb-left 0 0 320 50"},
        {&AdsScript::Show_TopRightB, "fan banner fb-right 680 0 320 50"},
        {&AdsScript::Show_TopCenterB, "fan banner fb-left 340 0 320 50"},
        {&AdsScript::Show_BottomLeftB, "fan banner fb-left 0 450 320 50"},
        {&AdsScript::Show_BottomRightB, "fan banner fb-right 680 450 320 50"},
        {&AdsScript::Show_BottomCenterB, "fan banner fb-left 340 450 320 50"},
        {&AdsScript::Show_TopLeftLargeB, "fan medium-rectangle fb-left-large 0 0 300 250"},
        {&AdsScript::Show_TopRightLargeB, "fan medium-rectangle fb-right-large 700 0 300 250"},
        {&AdsScript::Show_BottomLeftLargeB, "fan medium-rectangle fb-left-large 0 250 300 250"},
        {&AdsScript::Show_BottomRightLargeB, "fan medium-rectangle fb-right-large 700 250 300 250"},
    };
    AdsScript* a = spawn();
    seconds(1.0);
    open(a, 2, true, true, true);
    // The screen of another device: the rectangles follow the fields, not the sizes at creation.
    a->width = 1000;
    a->height = 500;
    a->center = 500;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        (a->*c.show)();
        const auto s = shown();
        // The views of earlier cases stay on screen, so the expected entry is searched for among
        // them. Top left, top centre, bottom left and bottom centre all move the same fb-left
        // view.
        EXPECT_NE(std::find(s.begin(), s.end(), c.expected), s.end()) << ::testing::PrintToString(s);
    }
}

TEST_F(AdsScriptTest, hiding_replaces_the_shared_view_once_and_clears_its_flag)
{
    AdsScript* a = spawn();
    seconds(1.0);
    // Nothing can be learned from a flag that falls unless the view had loaded first.
    ASSERT_TRUE(a->FLBanner);
    calls();
    // The two networks are treated differently: the AdMob view is only hidden and stays loaded, so
    // TLBanner remains true, while the Audience Network view is disposed and made anew, so
    // FLBanner is false until the new one has loaded.
    a->Hide_TopLeftB();
    const std::vector<std::string> replaced = {"admob TopLeftBanner hide", "fan FbLeftBanner dispose",
                                               "fan FbLeftBanner create fb-left", "fan FbLeftBanner load"};
    EXPECT_EQ(calls(), replaced);
    EXPECT_FALSE(a->FLBanner);
    EXPECT_TRUE(a->TLBanner);
    // Hidden again while the new view loads: it is only requested again, with no second dispose of
    // a view already gone; the position without an AdMob view has nothing of AdMob to hide.
    a->Hide_TopCenterB();
    EXPECT_EQ(calls(), (std::vector<std::string>{"fan FbLeftBanner dispose", "fan FbLeftBanner create fb-left",
                                                 "fan FbLeftBanner load"}));
    seconds(0.6);
    EXPECT_TRUE(a->FLBanner);
    // Every hide works with the master switch off.
    EXPECT_FALSE(a->AdsOn);
    // The bottom left position uses the same Audience Network view as the top left one, so hiding
    // it clears the same flag.
    a->Hide_BottomLeftB();
    EXPECT_FALSE(a->FLBanner);
}

// Follows the order of the banner rule, then adds the video network as the last resort. It needs
// AdsOn and a priority that names a network, but neither network's own switch: with both off and
// priority 1 the video is shown.
TEST_F(AdsScriptTest, interstitial_requests_follow_the_mediation_rule_with_the_video_network_last)
{
    struct Case
    {
        int priority;
        bool adsOn, fbOn, admobOn;
        bool fbFills, admobFills, videoReady;
        const char* shows;
    };
    const Case cases[] = {
        {2, true, true, true, true, true, true, "fan interstitial"},
        {2, true, true, true, false, true, true, "admob interstitial"},
        {2, true, false, true, true, true, true, "admob interstitial"},
        {1, true, true, true, true, true, true, "admob interstitial"},
        {1, true, true, true, true, false, true, "fan interstitial"},
        {1, true, false, false, true, true, true, "vexlo video"},
        {2, true, true, true, false, false, true, "vexlo video"},
        {2, true, true, true, false, false, false, ""},
        {0, true, true, true, true, true, true, ""},
        {2, false, true, true, true, true, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << "priority " << c.priority << " ads " << c.adsOn << " fb " << c.fbOn << " admob " << c.admobOn
                     << " fills " << c.fbFills << c.admobFills << " video " << c.videoReady);
        fresh();
        SimulatedAds::get().setFill(Network::Fan, c.fbFills);
        SimulatedAds::get().setFill(Network::Admob, c.admobFills);
        AdsScript* a = spawn();
        seconds(1.0);
        SimulatedAds::get().setVideoReady("default", c.videoReady);
        open(a, c.priority, c.adsOn, c.fbOn, c.admobOn);
        // Discards the creation calls, so a readiness question found below was asked by this
        // request.
        calls();
        a->Show_Interstitial();
        EXPECT_EQ(onScreen(), c.shows);
        // Counted before the rule decides, so the rows that show nothing have 1 as well.
        EXPECT_EQ(AdsScript::interstitialRequests, 1);
        const auto made = calls();
        const bool askedVideo = std::find(made.begin(), made.end(), "vexlo default ready?") != made.end();
        // The video network is asked only after the other two gave nothing. That is the case when
        // its video is shown, and in the row where all three are without an ad. With priority 0 or
        // ads off the request ends before the question.
        EXPECT_EQ(askedVideo, std::string(c.shows) == "vexlo video" || (c.adsOn && c.priority != 0 && !*c.shows));
    }
}

TEST_F(AdsScriptTest, a_shown_admob_interstitial_is_followed_by_the_next_request_in_the_same_call)
{
    // Without an Audience Network ad the requests fall through to AdMob although Priority is 2.
    SimulatedAds::get().setFill(Network::Fan, false);
    AdsScript* a = spawn();
    seconds(1.0);
    // Keeps the last resort out of the way; otherwise the second request, which finds no AdMob ad
    // ready, would start a video.
    SimulatedAds::get().setVideoReady("default", false);
    open(a, 2, true, true, true);
    calls();
    // The level events go through the same interstitial request: complete shows the first ad,
    // pause comes too early for the second, and fail shows it.
    a->LevelComplete();
    EXPECT_EQ(calls(), (std::vector<std::string>{"admob Interstitial ready?", "admob Interstitial show",
                                                 std::string("admob Interstitial create ") + kInterstitial,
                                                 "admob Interstitial load"}));
    // The new one is not ready yet; the shown one stays up until the player closes it.
    a->LevelPause();
    EXPECT_EQ(shown(), std::vector<std::string>{std::string("admob interstitial ") + kInterstitial + " fullscreen"});
    // The replacement loads while the first ad is still up, so it is ready as soon as that one is
    // closed.
    seconds(0.6);
    std::string err;
    ASSERT_TRUE(SimulatedAds::get().close(err));
    a->LevelFail();
    EXPECT_EQ(onScreen(), "admob interstitial");
}

TEST_F(AdsScriptTest, closing_the_audience_network_interstitial_disposes_it_and_loads_the_next)
{
    AdsScript* a = spawn();
    seconds(1.0);
    EXPECT_TRUE(a->isLoaded);
    open(a, 2, true, true, true);
    a->Show_Interstitial();
    // Showing does not clear isLoaded, so a second request is accepted as well, yet only one ad is
    // on screen. The flag falls when the ad is closed.
    a->Show_Interstitial();
    EXPECT_TRUE(a->isLoaded);
    EXPECT_EQ(onScreen(), "fan interstitial");
    frames(1);
    Log::clearCaptured();
    calls();
    std::string err;
    ASSERT_TRUE(SimulatedAds::get().close(err));
    EXPECT_EQ(Log::take(), std::vector<std::string>{"Interstitial ad did close."});
    // The replacement is requested inside the close itself, before another frame runs.
    EXPECT_EQ(calls(), (std::vector<std::string>{"fan interstitialAd dispose", "fan interstitialAd create fb-inter",
                                                 "fan interstitialAd load"}));
    // didClose and isLoaded swap here and swap back when the next ad has loaded.
    EXPECT_TRUE(a->didClose);
    EXPECT_FALSE(a->isLoaded);
    seconds(0.6);
    EXPECT_EQ(Log::take(), std::vector<std::string>{"Interstitial ad loaded."});
    EXPECT_TRUE(a->isLoaded);
    EXPECT_FALSE(a->didClose);

    // Requests made while one loads replace it: only the newest one ever reports.
    a->Request_Interstitial();
    a->Request_Interstitial();
    EXPECT_FALSE(a->isLoaded);
    seconds(0.6);
    EXPECT_EQ(Log::take(), std::vector<std::string>{"Interstitial ad loaded."});
}

// One second passes, then five with the time scale at 0, which count for nothing, then 2.05 more.
// That makes 3.05 s of game time and just passes the limit; a step driven by frames or real time
// would have opened the menu during the pause.
TEST_F(AdsScriptTest, the_start_up_step_waits_three_seconds_of_game_time)
{
    AdsScript* a = spawn();
    const std::string before = Scenes::get().activeName();
    seconds(1.0);
    // The switches have to be on before the step runs, or its two banner requests would show
    // nothing.
    open(a, 2, true, true, true);
    Time::timeScale = 0.0f;
    seconds(5.0);
    EXPECT_EQ(Scenes::get().activeName(), before);
    Time::timeScale = 1.0f;
    // Emptied just before the remaining wait, so the list holds the calls of the start-up step.
    calls();
    seconds(2.05);
    EXPECT_EQ(Scenes::get().activeName(), "Menu");
    // The top right banner is asked for first, then the top left one; the controller stays.
    const auto made = calls();
    const auto right = std::find(made.begin(), made.end(), "fan FbRightBanner show");
    const auto left = std::find(made.begin(), made.end(), "fan FbLeftBanner show");
    // These two stop the test if a call is missing, since comparing positions with the end of the
    // list would say nothing about order.
    ASSERT_NE(right, made.end());
    ASSERT_NE(left, made.end());
    EXPECT_LT(right, left);
    // The test asks for no banner itself, so both requests come from the start-up step.
    EXPECT_EQ(AdsScript::bannerRequests, 2);
    EXPECT_EQ(AdsScript::instance.get(), a);
    // Finding "Ads" next to the menu's "Title" shows that the controller's object survived the
    // scene change instead of being created again.
    EXPECT_TRUE(World::get().find("Ads"));
    EXPECT_TRUE(World::get().find("Title"));
}
} // namespace
