// The rewarded video slots of the video network's component, and the native ad slot with its corner
// rectangles, over the simulated networks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/SimulatedAds.h"
#include "engine/store/Store.h"
#include "game/ads/Admob.h"
#include "game/ads/AdsScript.h"
#include "game/ads/VexloAdLoad.h"
#include "main/Program.h"

using namespace zorvel;
using Json = nlohmann::json;

namespace
{
namespace fs = std::filesystem;

// Ordered by slot: index 0 is the event of slots 0 and 1, and slots 2 to 5 map to index slot - 1.
// The events are static members, so a subscription outlives the component and the world unless it
// is cleared.
RewardedEvent* const kEvents[] = {
    &VexloAdLoad::onRewardedVideoAdCompletedEvent, &VexloAdLoad::onRewardedVideoAdCompletedEvent2,
    &VexloAdLoad::onRewardedVideoAdCompletedEvent3, &VexloAdLoad::onRewardedVideoAdCompletedEvent4,
    &VexloAdLoad::onRewardedVideoAdCompletedEvent5};

// Puts one "Ads" object, holding the controller and the video component, in front of each test. It
// works on process-wide singletons, so SetUp resets them and TearDown puts them back. A failed
// ASSERT in SetUp skips the test body, but TearDown still runs.
class AdSlotsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registerAllTypes());
        std::string pattern = (fs::temp_directory_path() / "zorvel-adslots-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs the writable buffer of a string, not
        // a literal.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        m_dir = pattern;
        std::string err;
        m_store = Store::open(m_dir, err);
        ASSERT_TRUE(m_store) << err;
        // The store has to be current before the spawn below, because the controller seeds and
        // reads its ids through it while it is created.
        Store::setCurrent(m_store.get());
        // The controller opens build index 1 three seconds in; here there is none to open.
        m_oldList = Scenes::get().buildList();
        Scenes::get().setBuildList({});
        World::get().clear();
        Time::reset();
        SimulatedAds::get().reset();
        SimulatedAds::get().install();
        RemoteSettings::get().reset();
        RemoteSettings::get().setUrl("");
        // The cache shares the store's temporary folder, so one remove_all in TearDown takes both
        // away.
        RemoteSettings::get().setCacheDir(m_dir);
        for (RewardedEvent* e : kEvents)
            e->clear();
        std::string spawnErr;
        // The order of the components matters: the video component reads the id that the
        // controller has put in the store, so the controller comes first.
        GameObject* ads = Scenes::get().spawn(Json{{"name", "Ads"},
                                                   {"components",
                                                    {{{"type", "AdsScript"},
                                                      {"vexlo", "Ads"},
                                                      {"MainNativeId", "native-id"},
                                                      {"FbMainLeftLargeBannerId", "fb-left-large"},
                                                      {"FbMainRightLargeBannerId", "fb-right-large"},
                                                      {"VexloId", "42"}},
                                                     {{"type", "VexloAdLoad"}, {"ads", "Ads"}}}}},
                                              spawnErr);
        ASSERT_TRUE(ads) << spawnErr;
        m_ads = ads->getComponent<AdsScript>();
        m_video = ads->getComponent<VexloAdLoad>();
        // Sixty frames let the simulated loads finish, yet stay short of the controller's
        // three-second step.
        seconds(1.0);
        // Drops the calls made during creation, so a test's first takeCalls returns only what the
        // test itself caused.
        SimulatedAds::get().takeCalls();
        Log::clearCaptured();
    }
    void TearDown() override
    {
        // The handlers capture locals of the test body by reference, and those are gone by now, so
        // they are dropped before the world is cleared.
        for (RewardedEvent* e : kEvents)
            e->clear();
        World::get().clear();
        SimulatedAds::get().reset();
        RemoteSettings::get().reset();
        // The current pointer is withdrawn before the store is destroyed; the other way round it
        // would dangle for a moment.
        Store::setCurrent(nullptr);
        m_store.reset();
        Scenes::get().setBuildList(m_oldList);
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(m_dir, ec);
    }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            World::get().frame(1.0f / 60.0f);
    }
    // Adding 0.999 before the cut rounds a started frame up: 0.6 s gives 36 frames, 1.01 s gives
    // 60.6 and so 61. It also absorbs a product that lands just below a whole number.
    static void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.999)); }
    // Ends a running video with the given result. A failed ASSERT leaves only this helper; the
    // calling test goes on with the failure recorded.
    static void endVideo(ShowResult r)
    {
        std::string err;
        ASSERT_TRUE(SimulatedAds::get().result(r, err)) << err;
    }
    // Spawns a slot whose component refers to its parts by paths below the slot, such as
    // "Panel/Icon", and builds the matching children. The lookups further down start at the root
    // and so use "Slot/Panel/Icon". Returns null, with a recorded failure, when the spawn fails.
    Admob* spawnSlot(Json fields)
    {
        Json slot = {{"type", "Admob"},
                     {"adNativePanel", "Panel"},
                     {"adIcon", "Panel/Icon"},
                     {"adChoices", "Panel/Choices"},
                     {"adHeadline", "Panel/Headline"},
                     {"adCallToAction", "Panel/Action"},
                     {"adAdvertiser", "Panel/Advertiser"}};
        // Assigning by key lets a test replace one of the defaults above as well as add a field,
        // such as a corner flag.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            slot[it.key()] = it.value();
        Json children = Json::array();
        for (const char* n : {"Icon", "Choices"})
            children.push_back({{"name", n}, {"components", {{{"type", "RawImage"}}}}});
        for (const char* n : {"Headline", "Action", "Advertiser"})
            children.push_back({{"name", n}, {"components", {{{"type", "Text"}}}}});
        std::string err;
        GameObject* o = Scenes::get().spawn(
            Json{{"name", "Slot"}, {"components", {slot}}, {"children", {{{"name", "Panel"}, {"children", children}}}}},
            err);
        EXPECT_TRUE(o) << err;
        return o ? o->getComponent<Admob>() : nullptr;
    }
    // Also used while the panel is inactive, so the tests rely on find reaching inactive objects.
    // The result isn't checked here: a slot must have been spawned first.
    GameObject* panel() const { return World::get().find("Slot/Panel"); }
    // "?" marks a missing object or component, which keeps it apart from a part that exists but
    // has an empty text. The same holds for texture below.
    std::string text(const char* part) const
    {
        GameObject* o = World::get().find(std::string("Slot/Panel/") + part);
        return o && o->getComponent<Text>() ? o->getComponent<Text>()->text : "?";
    }
    std::string texture(const char* part) const
    {
        GameObject* o = World::get().find(std::string("Slot/Panel/") + part);
        return o && o->getComponent<RawImage>() ? o->getComponent<RawImage>()->texture : "?";
    }
    // Turns on what the corner rectangles need and only the native switch off. With Priority 2 the
    // Audience Network is asked first, so its rectangles are the ones that appear.
    void nativeOff()
    {
        m_ads->AdsOn = true;
        m_ads->AdmobOn = true;
        m_ads->FacebookOn = true;
        m_ads->AdmobNative = false;
        m_ads->Priority = 2;
    }

    fs::path m_dir;
    std::vector<std::string> m_oldList;
    std::unique_ptr<Store> m_store;
    // Both pointers are borrowed from the world and end with the clear in TearDown.
    AdsScript* m_ads = nullptr;
    VexloAdLoad* m_video = nullptr;
};

// Runs each slot from 0 to 7 with and without listeners. Slot 4, for example, gives raised = 3,
// which is the fourth event; slots 6 and 7 finish their video but raise nothing.
TEST_F(AdSlotsTest, a_finished_rewarded_video_logs_and_raises_the_event_of_its_slot)
{
    for (int slot = 0; slot <= 7; ++slot)
        for (bool listening : {false, true})
        {
            SCOPED_TRACE(::testing::Message() << "slot " << slot << (listening ? " with" : " without") << " listeners");
            int heard[5] = {0, 0, 0, 0, 0};
            // The tokens are kept because the handlers point into this round's heard array, so
            // they must be gone before the round ends.
            std::vector<std::pair<RewardedEvent*, int>> tokens;
            if (listening)
                for (int e = 0; e < 5; ++e)
                    tokens.emplace_back(kEvents[e], kEvents[e]->subscribe([&heard, e] { ++heard[e]; }));
            Log::clearCaptured();
            m_video->ShowRewardedVideo(slot);
            endVideo(ShowResult::Finished);
            // The first line comes from the show itself and the second from a finished result.
            // Slots 0 and 1 add a third line, and a fourth only when their event has a listener.
            std::vector<std::string> expected = {"in ad show", "in ad show 1"};
            if (slot <= 1)
                expected.push_back("in ad show2");
            if (slot <= 1 && listening)
                expected.push_back("in ad show3");
            EXPECT_EQ(Log::take(), expected);
            // -1 equals no index of the loop below, so for slots 6 and 7 each counter is expected
            // to stay 0.
            const int raised = slot <= 1 ? 0 : slot <= 5 ? slot - 1 : -1;
            for (int e = 0; e < 5; ++e)
                EXPECT_EQ(heard[e], listening && e == raised ? 1 : 0) << "event " << e;
            for (auto& [event, token] : tokens)
                event->unsubscribe(token);
        }
}

TEST_F(AdSlotsTest, a_video_not_watched_to_the_end_grants_nothing)
{
    int heard = 0;
    VexloAdLoad::onRewardedVideoAdCompletedEvent.subscribe([&] { ++heard; });
    for (ShowResult r : {ShowResult::Failed, ShowResult::Skipped})
    {
        Log::clearCaptured();
        m_video->ShowRewardedVideo(0);
        endVideo(r);
        // Only the line of the show is logged; "in ad show 1", which a finished video adds, is
        // missing.
        EXPECT_EQ(Log::take(), std::vector<std::string>{"in ad show"});
    }
    // The result handler can also be reached by name, as the network calls it.
    Log::clearCaptured();
    // With Id 1 a grant would raise the very event counted here, so the zero below means
    // something. Since no show comes first, not even "in ad show" is logged.
    m_video->Id = 1;
    m_video->HandleShowResult(ShowResult::Skipped);
    EXPECT_TRUE(Log::take().empty());
    EXPECT_EQ(heard, 0);
}

// Both requests are made before either result arrives. The component keeps a single Id, so 4
// overwrites 2 and both results are credited to slot 4.
TEST_F(AdSlotsTest, the_result_goes_to_the_slot_of_the_latest_request)
{
    int second = 0, fourth = 0;
    VexloAdLoad::onRewardedVideoAdCompletedEvent2.subscribe([&] { ++second; });
    VexloAdLoad::onRewardedVideoAdCompletedEvent4.subscribe([&] { ++fourth; });
    m_video->ShowRewardedVideo(2);
    m_video->OnVexloRewardedAdsReady(4);
    endVideo(ShowResult::Finished);
    endVideo(ShowResult::Finished);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(fourth, 2);
}

TEST_F(AdSlotsTest, a_rewarded_show_asks_whether_the_default_placement_is_ready)
{
    SimulatedAds::get().setVideoReady("default", false);
    EXPECT_TRUE(m_video->RewardedReady());
    EXPECT_FALSE(m_video->CheckVexloAd());
    // Removes what the two readiness questions above recorded, leaving only the calls of the show
    // in the next list.
    SimulatedAds::get().takeCalls();
    m_video->ShowRewardedVideo(3);
    // The requested slot is stored even though nothing is shown.
    EXPECT_EQ(m_video->Id, 3);
    EXPECT_EQ(SimulatedAds::get().takeCalls(), std::vector<std::string>{"vexlo default ready?"});
    EXPECT_TRUE(SimulatedAds::get().shown().empty());
    // And the other way round: the default placement ready shows the rewarded one, which fails.
    SimulatedAds::get().setVideoReady("default", true);
    SimulatedAds::get().setVideoReady("rewardedVideo", false);
    int heard = 0;
    VexloAdLoad::onRewardedVideoAdCompletedEvent3.subscribe([&] { ++heard; });
    m_video->ShowRewardedVideo(3);
    // Gives a result that would arrive from the main loop the chance to be counted before the
    // check.
    frames(1);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(SimulatedAds::get().shown().empty());
}

TEST_F(AdSlotsTest, an_event_handler_may_unsubscribe_while_it_runs)
{
    int first = 0, second = 0;
    int token = 0;
    // The handler captures token by reference because its value is known only once subscribe has
    // returned; by the time the event is raised it is set.
    token = VexloAdLoad::onRewardedVideoAdCompletedEvent5.subscribe(
        [&]
        {
            ++first;
            VexloAdLoad::onRewardedVideoAdCompletedEvent5.unsubscribe(token);
        });
    VexloAdLoad::onRewardedVideoAdCompletedEvent5.subscribe([&] { ++second; });
    for (int i = 0; i < 2; ++i)
    {
        m_video->ShowRewardedVideo(5);
        endVideo(ShowResult::Finished);
    }
    EXPECT_EQ(first, 1);
    // The second handler is reached in the first round too, so removing an entry during a raise
    // must not skip the one after it.
    EXPECT_EQ(second, 2);
}

TEST_F(AdSlotsTest, a_native_ad_waits_for_all_three_switches_and_is_displayed_once)
{
    Admob* slot = spawnSlot(Json::object());
    ASSERT_TRUE(slot);
    EXPECT_FALSE(panel()->activeSelf());
    // The id is copied from the controller and the ad requested in the slot's first frame, not at
    // the spawn.
    frames(1);
    EXPECT_EQ(slot->idNative, "native-id");
    EXPECT_EQ(SimulatedAds::get().takeCalls(),
              (std::vector<std::string>{"admob native create native-id", "admob native load"}));
    seconds(0.6);
    // Loaded but still hidden: the switches hold back the display, not the request.
    ASSERT_TRUE(slot->nativeLoaded);
    struct Switches
    {
        bool adsOn, admobOn, admobNative;
    };
    // Each row turns off exactly one switch, so leaving any one of the three out of the condition
    // would open the panel in its row.
    for (Switches s : {Switches{false, true, true}, Switches{true, false, true}, Switches{true, true, false}})
    {
        m_ads->AdsOn = s.adsOn;
        m_ads->AdmobOn = s.admobOn;
        m_ads->AdmobNative = s.admobNative;
        frames(2);
        EXPECT_TRUE(slot->nativeLoaded);
        EXPECT_FALSE(panel()->activeSelf());
    }
    m_ads->AdsOn = m_ads->AdmobOn = m_ads->AdmobNative = true;
    frames(1);
    // Displaying the ad uses it up: the flag falls in the same frame in which the panel opens.
    EXPECT_FALSE(slot->nativeLoaded);
    EXPECT_TRUE(panel()->activeSelf());
    EXPECT_EQ(texture("Icon"), "native_icon");
    EXPECT_EQ(texture("Choices"), "native_adchoices");
    EXPECT_EQ(text("Headline"), "Test Ad: Zorvel");
    EXPECT_EQ(text("Action"), "Install");
    EXPECT_EQ(text("Advertiser"), "Zorvel Studio");
    EXPECT_EQ(SimulatedAds::get().shown(), std::vector<std::string>{"admob native native-id panel"});
    // Once: nothing rewrites the panel afterwards, and no second ad is asked for.
    World::get().find("Slot/Panel/Headline")->getComponent<Text>()->text = "kept";
    frames(5);
    EXPECT_EQ(text("Headline"), "kept");
    // The list was last emptied right after the request, so this covers the loading and the
    // display as well as the five frames.
    EXPECT_TRUE(SimulatedAds::get().takeCalls().empty());
}

TEST_F(AdSlotsTest, a_native_ad_without_an_icon_uses_its_first_image_and_without_any_is_dropped)
{
    struct Case
    {
        std::string icon;
        std::vector<std::string> images;
        const char* shownIcon; ///< null: the ad is dropped
    };
    const Case cases[] = {
        {"icon_a", {"image_a"}, "icon_a"},
        {"", {"image_b", "image_c"}, "image_b"},
        {"", {}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shownIcon ? c.shownIcon : "dropped");
        if (GameObject* old = World::get().find("Slot"))
        {
            // The old slot has to be really gone before the next spawn, as the helpers look it up
            // by name and could find the old one. flushDestroyed completes the destroy without
            // running a frame.
            World::get().destroy(old);
            World::get().flushDestroyed();
        }
        SimulatedAds::NativeContent content;
        content.icon = c.icon;
        content.images = c.images;
        SimulatedAds::get().setNativeContent(content);
        m_ads->AdsOn = m_ads->AdmobOn = m_ads->AdmobNative = true;
        Admob* slot = spawnSlot(Json::object());
        // The switches are already on, so the ad is handled as soon as it has loaded; the extra
        // frame leaves room for that.
        seconds(0.6);
        frames(1);
        // False in all three cases, since a dropped ad is used up like a shown one. The panel's
        // state tells the two apart.
        EXPECT_FALSE(slot->nativeLoaded);
        EXPECT_EQ(panel()->activeSelf(), c.shownIcon != nullptr);
        EXPECT_EQ(texture("Icon"), c.shownIcon ? c.shownIcon : "");
    }
}

TEST_F(AdSlotsTest, corners_are_shown_and_hidden_in_the_flag_order_while_native_ads_are_off)
{
    nativeOff();
    spawnSlot({{"BottomLeft", true}, {"BottomRight", true}, {"TopLeft", true}, {"TopRight", true}});
    // No frame has run since the spawn, so the corners are shown as part of enabling the slot.
    auto show = SimulatedAds::get().takeCalls();
    EXPECT_EQ(show, (std::vector<std::string>{"fan FbLeftLargeBanner show", "fan FbRightLargeBanner show",
                                              "fan FbLeftLargeBanner show", "fan FbRightLargeBanner show"}));
    // Each shared rectangle ends where its last flag put it: the top corners come after the bottom ones.
    EXPECT_EQ(SimulatedAds::get().shown(),
              (std::vector<std::string>{"fan medium-rectangle fb-left-large 0 0 300 250",
                                        "fan medium-rectangle fb-right-large 500 0 300 250"}));
    SimulatedAds::get().takeCalls();
    World::get().find("Slot")->setActive(false);
    // Hiding also creates and loads replacement views; those calls are filtered out, so that only
    // the order of hides and disposes is compared.
    std::vector<std::string> hides;
    for (const auto& c : SimulatedAds::get().takeCalls())
        if (c.find(" hide") != std::string::npos || c.find(" dispose") != std::string::npos)
            hides.push_back(c);
    // The AdMob top rectangles were never requested, so only their Audience Network views reload.
    EXPECT_EQ(hides, (std::vector<std::string>{"admob BottomLeftLargeBanner hide", "fan FbLeftLargeBanner dispose",
                                               "admob BottomRightLargeBanner hide", "fan FbRightLargeBanner dispose",
                                               "fan FbLeftLargeBanner dispose", "fan FbRightLargeBanner dispose"}));
    EXPECT_TRUE(SimulatedAds::get().shown().empty());
}

TEST_F(AdSlotsTest, corners_follow_the_native_switch_at_each_enable_and_disable)
{
    struct Case
    {
        Json flags;
        bool native;
        std::vector<std::string> shows;
    };
    const std::vector<Case> cases = {
        {{{"BottomLeft", true}, {"TopRight", true}},
         false,
         {"fan FbLeftLargeBanner show", "fan FbRightLargeBanner show"}},
        {{{"BottomRight", true}}, false, {"fan FbRightLargeBanner show"}},
        {Json::object(), false, {}},
        {{{"BottomLeft", true}, {"TopRight", true}}, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags.dump() + (c.native ? " native" : ""));
        if (GameObject* old = World::get().find("Slot"))
        {
            World::get().destroy(old);
            World::get().flushDestroyed();
        }
        seconds(0.6); // every rectangle loaded again
        nativeOff();
        m_ads->AdmobNative = c.native;
        SimulatedAds::get().takeCalls();
        spawnSlot(c.flags);
        // Checked before a frame runs, so the slot's own native request, which waits for its first
        // frame, cannot appear in the list.
        EXPECT_EQ(SimulatedAds::get().takeCalls(), c.shows);
        World::get().find("Slot")->setActive(false);
        const auto hidden = SimulatedAds::get().takeCalls();
        // A slot that showed no corner must not hide one either, or it would throw away a loaded
        // view that others share.
        EXPECT_EQ(hidden.empty(), c.shows.empty());
        // The flag of the left large view falls only when this slot hid it, as in the first case.
        // With BottomRight alone, or with native ads on, the view stays loaded.
        EXPECT_EQ(m_ads->FLLBanner, c.native || !c.flags.contains("BottomLeft"));
    }
}
} // namespace
