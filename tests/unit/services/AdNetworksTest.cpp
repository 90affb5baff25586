// The simulated ad networks and the driver's ads commands: loads after their latency, fill, what is
// on screen, the close callbacks, and the record of calls the game made.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/ServicesCommands.h"
#include "engine/services/SimulatedAds.h"

using namespace zorvel;

namespace
{
using Network = SimulatedAds::Network;

// All the tests share the one SimulatedAds instance, so it is reset both before and after each
// test. Time moves only when a test calls advance, which makes latencies exact and needs no real
// waiting.
class AdNetworksTest : public ::testing::Test
{
protected:
    void SetUp() override { sim().reset(); }
    void TearDown() override
    {
        sim().reset();
        World::get().clear();
    }
    static SimulatedAds& sim() { return SimulatedAds::get(); }
    static bool run(const std::vector<std::string>& words, std::string& out)
    {
        std::string err;
        return runServicesCommand(words, out, err);
    }
    // Runs a command that must be accepted and returns what it printed. An expectation that does
    // not hold is still an accepted command: it prints a text that begins with fail, whereas a
    // malformed one returns false and fails the test here.
    static std::string say(const std::vector<std::string>& words)
    {
        std::string out, err;
        EXPECT_TRUE(runServicesCommand(words, out, err)) << err;
        return out;
    }
};

// A load has to wait for its latency, report exactly once, and hand the callback the view that
// asked for it.
TEST_F(AdNetworksTest, a_load_calls_back_once_its_latency_of_real_seconds_has_passed)
{
    sim().setLatency(Network::Admob, 0.5);
    auto banner = sim().admob()->createBannerView("TopLeftBanner", "id-1", AdmobSize::Banner, AdmobPosition::TopLeft);
    int loaded = 0;
    banner->onAdLoaded(
        [&](AdmobBannerView* sender, const AdEventArgs&)
        {
            EXPECT_EQ(sender, banner.get());
            ++loaded;
        });
    banner->loadAd(AdRequest{});
    // Never from inside the call that asked for it.
    EXPECT_EQ(loaded, 0);
    // 29 frames of 1/60 s add up to about 0.483 s, just short of the 0.5 s latency. The next frame
    // brings the total to 0.5 s and the ad arrives.
    for (int frame = 0; frame < 29; ++frame)
        sim().advance(1.0 / 60.0);
    EXPECT_EQ(loaded, 0);
    sim().advance(1.0 / 60.0);
    EXPECT_EQ(loaded, 1);
    // Ten more seconds show that a finished load does not report again.
    sim().advance(10.0);
    EXPECT_EQ(loaded, 1);
    // A banner is on screen once loaded unless it was hidden.
    EXPECT_EQ(sim().shown(), std::vector<std::string>{"admob banner id-1 top-left"});
}

// Fill is read when loadAd is called, not when the answer arrives. Each half flips the switch
// while the request is under way, and the answer must follow the earlier setting.
TEST_F(AdNetworksTest, the_fill_at_the_time_of_the_request_decides)
{
    auto view = sim().audienceNetwork()->createAdView("FbLeftBanner", "fb-1", FanAdSize::Banner50);
    int loaded = 0;
    view->setAdViewDidLoad([&] { ++loaded; });
    sim().setFill(Network::Fan, false);
    view->loadAd();
    sim().setFill(Network::Fan, true);
    sim().advance(1.0);
    EXPECT_EQ(loaded, 0);
    // A view that has nothing loaded refuses to show, and its return value is how the game learns
    // of it.
    EXPECT_FALSE(view->show(0, 0, 320, 50));
    view->loadAd();
    sim().setFill(Network::Fan, false);
    sim().advance(1.0);
    EXPECT_EQ(loaded, 1);
    // The four numbers are the place and size passed to show, and they come back in the same order
    // at the end of the shown line.
    EXPECT_TRUE(view->show(480, 0, 320, 50));
    EXPECT_EQ(sim().shown(), std::vector<std::string>{"fan banner fb-1 480 0 320 50"});
}

// AdMob banners appear by themselves once loaded, at the position given on creation. An Audience
// Network view appears when show gives it a rectangle. Several ads may share one id, as the three
// AdMob banners do here.
TEST_F(AdNetworksTest, what_is_on_screen_is_listed_sorted_and_goes_when_hidden_or_disposed)
{
    auto admob = sim().admob();
    auto top = admob->createBannerView("TopRightBanner", "am", AdmobSize::Banner, AdmobPosition::TopRight);
    auto rect =
        admob->createBannerView("BottomLeftLargeBanner", "am", AdmobSize::MediumRectangle, AdmobPosition::BottomLeft);
    auto smart = admob->createBannerView("SmartBanner", "am", AdmobSize::SmartBanner, AdmobPosition::Top);
    auto fb = sim().audienceNetwork()->createAdView("FbRightLargeBanner", "fb", FanAdSize::Rectangle250);
    for (auto* v : {top.get(), rect.get(), smart.get()})
        v->loadAd(AdRequest{});
    fb->loadAd();
    // Hiding the banner during its load keeps it off the screen without cancelling the load. The
    // later show therefore brings it up without another request.
    smart->hide();
    sim().advance(1.0);
    fb->show(500, 110, 300, 250);
    EXPECT_EQ(sim().shown(),
              (std::vector<std::string>{"admob banner am top-right", "admob medium-rectangle am bottom-left",
                                        "fan medium-rectangle fb 500 110 300 250"}));
    // Four changes leave one ad: the smart banner comes up, the top one is hidden, and the other
    // two are given up for good.
    smart->show();
    top->hide();
    fb->dispose();
    rect->destroy();
    EXPECT_EQ(sim().shown(), std::vector<std::string>{"admob smart-banner am top"});
    // Gone for good: a destroyed or disposed view neither loads nor shows again.
    rect->loadAd(AdRequest{});
    rect->show();
    fb->loadAd();
    sim().advance(1.0);
    EXPECT_FALSE(fb->show(0, 0, 300, 250));
    EXPECT_EQ(sim().shown(), std::vector<std::string>{"admob smart-banner am top"});
}

// Callbacks are tied to a game object by registerWithObject. Both loads are under way when that
// object goes, and their answers must then be dropped.
TEST_F(AdNetworksTest, audience_network_callbacks_reach_the_game_only_while_their_object_lives)
{
    GameObject* owner = World::get().createObject("Ads");
    auto view = sim().audienceNetwork()->createAdView("FbLeftBanner", "fb", FanAdSize::Banner50);
    auto inter = sim().audienceNetwork()->createInterstitial("interstitialAd", "fbi");
    int calls = 0;
    view->registerWithObject(owner);
    inter->registerWithObject(owner);
    view->setAdViewDidLoad([&] { ++calls; });
    inter->setInterstitialAdDidLoad([&] { ++calls; });
    view->loadAd();
    inter->loadAd();
    World::get().destroy(owner);
    // destroy only marks the object, and the flush removes it. The flush has to come before
    // advance, or the owner would still be there when the loads finish.
    World::get().flushDestroyed();
    sim().advance(1.0);
    EXPECT_EQ(calls, 0);
}

// Follows one interstitial from load to close and checks the order of its callbacks: closed comes
// before destroyed. Closing with nothing on screen and showing before a load are both refused.
TEST_F(AdNetworksTest, closing_an_audience_network_interstitial_runs_its_close_callbacks_in_order)
{
    auto inter = sim().audienceNetwork()->createInterstitial("interstitialAd", "fbi");
    std::vector<std::string> heard;
    inter->setInterstitialAdDidLoad([&] { heard.push_back("loaded"); });
    inter->setInterstitialAdWillLogImpression([&] { heard.push_back("impression"); });
    inter->setInterstitialAdDidClick([&] { heard.push_back("clicked"); });
    inter->setInterstitialAdDidClose([&] { heard.push_back("closed"); });
    inter->setInterstitialAdActivityDestroyed([&] { heard.push_back("destroyed"); });
    std::string err;
    EXPECT_FALSE(sim().close(err));
    EXPECT_FALSE(inter->show());
    inter->loadAd();
    sim().advance(1.0);
    EXPECT_TRUE(inter->show());
    EXPECT_TRUE(inter->show()); // once on screen however often it is shown
    EXPECT_EQ(sim().shown(), std::vector<std::string>{"fan interstitial fbi fullscreen"});
    // No time passes, but advance still delivers what is due. This lets the impression be heard
    // before the click.
    sim().advance(0.0);
    ASSERT_TRUE(sim().click(err));
    ASSERT_TRUE(sim().close(err)) << err;
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "impression", "clicked", "closed", "destroyed"}));
    EXPECT_TRUE(sim().shown().empty());
    // Shown once: it needs a new load before it can show again.
    EXPECT_FALSE(inter->show());
}

TEST_F(AdNetworksTest, a_failed_interstitial_load_reports_its_error_text)
{
    // Fill is switched off before loadAd, since the request takes the setting that holds at that
    // moment.
    sim().setFill(Network::Fan, false);
    auto inter = sim().audienceNetwork()->createInterstitial("interstitialAd", "fbi");
    std::string error;
    inter->setInterstitialAdDidFailWithError([&](const std::string& e) { error = e; });
    inter->loadAd();
    sim().advance(1.0);
    EXPECT_EQ(error, "No fill");
}

// Showing uses up the loaded ad: isLoaded turns false at once, while the ad itself stays up until
// it is closed.
TEST_F(AdNetworksTest, an_admob_interstitial_is_ready_once_loaded_and_shows_once)
{
    auto inter = sim().admob()->createInterstitial("Interstitial", "ami");
    inter->loadAd(AdRequest{});
    EXPECT_FALSE(inter->isLoaded());
    sim().advance(0.5);
    EXPECT_TRUE(inter->isLoaded());
    inter->show();
    EXPECT_FALSE(inter->isLoaded());
    // The game may drop its handle while the ad is up: the network keeps it until the player closes it.
    inter.reset();
    EXPECT_EQ(sim().shown(), std::vector<std::string>{"admob interstitial ami fullscreen"});
    std::string err;
    ASSERT_TRUE(sim().close(err));
    EXPECT_TRUE(sim().shown().empty());
}

// Readiness comes some time after initialize, not with it. A placement that a script has set keeps
// the script's answer through the start, and isReady without a name asks about the default
// placement.
TEST_F(AdNetworksTest, video_placements_are_ready_after_the_network_starts_unless_a_script_said_otherwise)
{
    auto video = sim().video();
    EXPECT_FALSE(video->isReady());
    video->initialize("game", false);
    EXPECT_FALSE(video->isReady());
    // The override is set before the network has finished starting, so the checks after the
    // advance show that the start does not overwrite it. An unknown placement such as bonus is
    // refused.
    ASSERT_TRUE(sim().setVideoReady("rewardedVideo", false));
    sim().advance(0.5);
    EXPECT_TRUE(video->isReady());
    EXPECT_FALSE(video->isReady("rewardedVideo"));
    EXPECT_FALSE(sim().setVideoReady("bonus", true));

    // A named placement that is not ready fails through its callback, from the main loop.
    std::vector<ShowResult> results;
    ShowOptions options;
    // The same options go to every rewarded video, so results collects their outcomes in the order
    // they are reported.
    options.resultCallback = [&](ShowResult r) { results.push_back(r); };
    video->show("rewardedVideo", options);
    EXPECT_TRUE(results.empty());
    // The failure waits for the next advance even when that advance covers zero seconds, so the
    // game is not called back from inside its own show call.
    sim().advance(0.0);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});

    // The result goes to the latest video; the one below it stays up.
    sim().setVideoReady("rewardedVideo", true);
    video->show("rewardedVideo", options);
    // The default video goes between two rewarded ones, without options, so closing it must leave
    // the results as they are.
    video->show();
    video->show("rewardedVideo", options);
    std::string err;
    // With rewarded, default and rewarded stacked in that order, Finished goes to the third and
    // two stay up. The first close takes the default one, and the second takes the first rewarded
    // one, which reports Skipped.
    ASSERT_TRUE(sim().result(ShowResult::Finished, err));
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Finished}));
    EXPECT_EQ(sim().shown().size(), 2u);
    ASSERT_TRUE(sim().close(err)); // the default video: no callback
    ASSERT_TRUE(sim().close(err)); // the first rewarded one, closed early
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Finished, ShowResult::Skipped}));
    // All three videos are gone by now, so there is none left to receive a result.
    EXPECT_FALSE(sim().result(ShowResult::Finished, err));
}

// A native ad has no view of its own. It counts as on screen once it is registered with a game
// object and while that object is active.
TEST_F(AdNetworksTest, native_ads_are_on_screen_while_an_object_that_carries_them_shows)
{
    GameObject* panel = World::get().createObject("Panel");
    GameObject* headline = World::get().createObject("Headline", panel);
    auto loader = sim().admob()->createNativeLoader("native", "nat", NativeAdType::Unified);
    std::shared_ptr<AdmobNativeAd> ad;
    // The callback copies the shared pointer, so the ad is still at hand after the event arguments
    // are gone.
    loader->onUnifiedNativeAdLoaded([&](AdmobNativeLoader*, const UnifiedNativeAdEventArgs& a) { ad = a.nativeAd; });
    loader->loadAd(AdRequest{});
    sim().advance(1.0);
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->getHeadlineText(), "Test Ad: Zorvel");
    EXPECT_TRUE(sim().shown().empty());
    EXPECT_FALSE(ad->registerHeadlineTextGameObject(nullptr));
    EXPECT_TRUE(ad->registerHeadlineTextGameObject(headline));
    EXPECT_EQ(sim().shown(), std::vector<std::string>{"admob native nat panel"});
    // The headline itself stays switched on. Deactivating its parent is enough to take the ad off
    // the screen.
    panel->setActive(false);
    EXPECT_TRUE(sim().shown().empty());
}

TEST_F(AdNetworksTest, calls_are_recorded_with_their_object_and_placement_and_forgotten_when_printed)
{
    sim().admob()->initialize([] {});
    auto banner = sim().admob()->createBannerView("TopLeftBanner", "", AdmobSize::Banner, AdmobPosition::TopLeft);
    banner->loadAd(AdRequest{});
    banner->hide();
    sim().video()->initialize("g 1", true);
    sim().video()->isReady("rewardedVideo");
    // Words that are empty or hold a space are quoted, so the empty id reads \"\" and the id g 1
    // reads \"g 1\". Reading the record through calls() does not clear it.
    EXPECT_EQ(sim().calls(),
              (std::vector<std::string>{"admob sdk initialize", "admob TopLeftBanner create \"\"",
                                        "admob TopLeftBanner load", "admob TopLeftBanner hide",
                                        "vexlo sdk initialize \"g 1\" true", "vexlo rewardedVideo ready?"}));
    // expect-ad-call sees what ads calls has not printed yet; an empty word matches an empty id.
    EXPECT_EQ(say({"expect-ad-call", "admob", "TopLeftBanner", "create", ""}), "ok");
    EXPECT_EQ(say({"expect-ad-call", "admob", "TopLeftBanner"}), "ok");
    // Matching goes word by word from the start: TopLeft is no match for the word TopLeftBanner,
    // and the extra word now finds no counterpart. Comparing rfind(\"fail\", 0) with 0 tests that
    // the text begins with fail.
    EXPECT_EQ(say({"expect-ad-call", "admob", "TopLeft"}).rfind("fail", 0), 0u);
    EXPECT_EQ(say({"expect-ad-call", "admob", "TopLeftBanner", "hide", "now"}).rfind("fail", 0), 0u);
    EXPECT_EQ(say({"ads", "calls"}).rfind("admob sdk initialize\n", 0), 0u);
    // The first printing emptied the record. A second one has nothing to say, and even the bare
    // network name finds no call.
    EXPECT_EQ(say({"ads", "calls"}), "");
    EXPECT_EQ(say({"expect-ad-call", "admob"}).rfind("fail", 0), 0u);
}

// Drives the simulation through script commands and reads the outcome both from the ad objects and
// from the expect commands, so the two routes must agree.
TEST_F(AdNetworksTest, the_ads_commands_drive_the_networks_and_judge_the_screen)
{
    EXPECT_EQ(say({"ads", "latency", "fan", "2"}), "");
    EXPECT_EQ(say({"ads", "fill", "admob", "off"}), "");
    auto fb = sim().audienceNetwork()->createAdView("FbLeftBanner", "fb", FanAdSize::Banner50);
    auto am = sim().admob()->createBannerView("TopLeftBanner", "am", AdmobSize::Banner, AdmobPosition::TopLeft);
    fb->loadAd();
    am->loadAd(AdRequest{});
    // 1.9 s falls short of the 2 s latency set by the command, and the further 0.1 s completes it.
    // The AdMob banner was requested with fill off, so it stays absent for the checks below.
    sim().advance(1.9);
    EXPECT_FALSE(fb->show(0, 0, 320, 50));
    sim().advance(0.1);
    EXPECT_TRUE(fb->show(0, 0, 320, 50));
    EXPECT_EQ(say({"ads", "shown"}), "fan banner fb 0 0 320 50\n");
    // An expectation may give only the leading words of a shown line, or all of them, as the next
    // check does.
    EXPECT_EQ(say({"expect-ad", "fan", "banner"}), "ok");
    EXPECT_EQ(say({"expect-ad", "fan", "banner", "fb", "0", "0", "320", "50"}), "ok");
    EXPECT_EQ(say({"expect-ad", "admob"}).rfind("fail no ad on screen begins with: admob", 0), 0u);
    EXPECT_EQ(say({"expect-no-ad", "admob"}), "ok");
    EXPECT_EQ(say({"expect-no-ad", "fan"}).rfind("fail", 0), 0u);

    // The word default names the placement that isReady asks about without an argument. Switched
    // on beforehand, it is ready right after initialize, with no advance in between.
    say({"ads", "ready", "vexlo", "default", "on"});
    sim().video()->initialize("g", false);
    EXPECT_TRUE(sim().video()->isReady());
}

// A bad command must return false and also say why. The rows cover missing and surplus words,
// unknown networks and placements, and values out of range or of the wrong kind.
TEST_F(AdNetworksTest, malformed_commands_are_script_errors)
{
    const std::vector<std::vector<std::string>> bad = {
        {"ads"},
        {"ads", "fill", "adsense", "on"},
        {"ads", "fill", "fan", "yes"},
        {"ads", "fill", "fan"},
        {"ads", "latency", "fan", "-1"},
        {"ads", "latency", "fan", "soon"},
        {"ads", "ready", "fan", "default", "on"},
        {"ads", "ready", "vexlo", "bonus", "on"},
        {"ads", "result", "won"},
        {"ads", "close"}, // nothing on screen
        {"ads", "shown", "now"},
        {"remote", "later", "{}"},
        {"remote", "remote", "[1, 2]"},
        {"remote", "remote"},
        {"expect-ad"},
    };
    for (const auto& words : bad)
    {
        // Both strings are fresh for each row, so an error text left by an earlier command cannot
        // satisfy the check for a later one.
        std::string out, err;
        EXPECT_FALSE(runServicesCommand(words, out, err)) << ::testing::PrintToString(words);
        EXPECT_FALSE(err.empty()) << ::testing::PrintToString(words);
    }
}

// The test still holds the banner after the reset, with its load unanswered. Five seconds on, the
// load must not call back or put anything on screen, and the record of calls must be empty as
// well.
TEST_F(AdNetworksTest, objects_made_before_a_reset_never_call_back)
{
    auto banner = sim().admob()->createBannerView("TopLeftBanner", "am", AdmobSize::Banner, AdmobPosition::TopLeft);
    int loaded = 0;
    banner->onAdLoaded([&](AdmobBannerView*, const AdEventArgs&) { ++loaded; });
    banner->loadAd(AdRequest{});
    sim().reset();
    sim().advance(5.0);
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(sim().shown().empty());
    EXPECT_TRUE(sim().calls().empty());
}
} // namespace
