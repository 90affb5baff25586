// What the window decides without drawing: where ads and the canvas land, how a state name poses a
// figure, what effects emit, the built-in shapes. The pictures themselves are checked by the
// window tests beside this file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/physics/Mesh.h"
#include "engine/render/AdOverlay.h"
#include "engine/render/Canvas.h"
#include "engine/render/Figure.h"
#include "engine/render/Particles.h"
#include "engine/render/Primitives.h"
#include "engine/services/AdNetworks.h"
#include "engine/services/SimulatedAds.h"
#include "main/Program.h"

using namespace zorvel;

namespace
{
// Starts inside out, lo far above hi, so the first corner folded in replaces both. With no parts
// it stays that way, and a height taken from it would be hugely negative.
struct Bounds
{
    glm::vec3 lo{1e9f};
    glm::vec3 hi{-1e9f};
};

/// The box around every part of a figure, each part taken as its shape's own bounding box.
Bounds boundsOf(const std::vector<FigurePart>& parts)
{
    Bounds b;
    for (const FigurePart& p : parts)
    {
        // A capsule reaches 1 unit from its centre along y, as makeCapsule builds it, so half its
        // height is double that of the other shapes.
        const float halfY = p.shape == FigureShape::Capsule ? 1.0f : 0.5f;
        // The three low bits of i pick the sign on each axis: i = 5 (binary 101) is the corner at
        // +x, -y, +z.
        for (int i = 0; i < 8; ++i)
        {
            const glm::vec4 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? halfY : -halfY, (i & 4) ? 0.5f : -0.5f, 1.0f);
            // Corners are transformed before the min and max, so a turned part gets the box around
            // its turned box. That can be a little larger than the drawn shape, so the limits in
            // the figure tests are loose ones.
            const glm::vec3 w = glm::vec3(p.transform * corner);
            b.lo = glm::min(b.lo, w);
            b.hi = glm::max(b.hi, w);
        }
    }
    return b;
}

// Builds the input for one pose. Fields not named here, such as big, keep their defaults, so a
// test that passes only a name gets a figure at time zero, standing still, at the start of its
// state.
FigureInput state(const char* name, float normalizedTime = 0.0f, float speed = 0.0f, double time = 0.0)
{
    FigureInput in;
    in.state = name;
    in.normalizedTime = normalizedTime;
    in.speed = speed;
    in.time = time;
    return in;
}

// Uses EXPECT rather than ASSERT, so one wrong rectangle reports all four of its numbers and the
// cases after it still run.
void expectRect(const UiRect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.w, w, 0.01f);
    EXPECT_NEAR(r.h, h, 0.01f);
}
} // namespace

// ------------------------------------------------------------------------------------ the canvas

TEST(CanvasViewTest, the_canvas_fills_every_window_scaled_by_its_shorter_side)
{
    struct Case
    {
        float w, h;
        float scale, width, height;
        bool portrait;
    };
    // The scale is the shorter side over 720, and the canvas is the window divided by it. 2400 x
    // 1080 gives 1080 / 720 = 1.5 and 2400 / 1.5 = 1600 across; 1280 x 1024 gives 1.422 and a
    // canvas only 900 wide. In portrait the width is the side held at 720.
    const Case cases[] = {
        {1280, 720, 1.0f, 1280, 720, false},
        {1920, 1080, 1.5f, 1280, 720, false},
        {2400, 1080, 1.5f, 1600, 720, false},
        {2560, 720, 1.0f, 2560, 720, false},
        {1280, 1024, 1024.0f / 720.0f, 900, 720, false},
        {1080, 2400, 1.5f, 720, 1600, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const CanvasView v = CanvasView::fit(c.w, c.h);
        EXPECT_FLOAT_EQ(v.scale, c.scale);
        EXPECT_NEAR(v.width, c.width, 0.01f);
        EXPECT_NEAR(v.height, c.height, 0.01f);
        EXPECT_EQ(v.portrait, c.portrait);
        // No insets were passed to fit, so the safe area must be the whole canvas.
        expectRect(v.safe, 0, 0, c.width, c.height);
        // Nothing is letterboxed: the window's corners are the canvas's corners.
        const glm::vec2 corner = v.toCanvas(c.w, c.h);
        EXPECT_NEAR(corner.x, c.width, 0.01f);
        EXPECT_NEAR(corner.y, c.height, 0.01f);
    }
}

TEST(CanvasViewTest, a_safe_area_inset_keeps_the_interface_off_the_notch)
{
    SafeInsets notch;
    notch.left = 120.0f; // window px, a notch on the left of a phone held sideways
    notch.bottom = 30.0f;
    const CanvasView v = CanvasView::fit(2400.0f, 1080.0f, notch);
    // Insets are given in window px and divided by the scale of 1.5: 120 becomes 80 and 30 becomes
    // 20. The left one moves x and narrows the width to 1600 - 80 = 1520; the bottom one only
    // shortens the height to 720 - 20 = 700, since y runs down from the top.
    expectRect(v.safe, 80, 0, 1520, 700);
}

// ------------------------------------------------------------------------------------------- ads

TEST(AdLayoutTest, views_land_where_the_networks_place_them_on_the_canvas)
{
    // A line holds the network, the format, an id and then a place: a word, or x, y, width and
    // height in units. The expected rectangle is in canvas px.
    struct Case
    {
        const char* line;
        float x, y, w, h;
    };
    // 800 x 360 units over a 1280 x 720 canvas: 1.6 px across and 2 px down a unit.
    const Case cases[] = {
        {"admob banner id top", 384, 0, 512, 100},
        {"admob banner id bottom", 384, 620, 512, 100},
        {"admob banner id top-right", 768, 0, 512, 100},
        {"admob banner id bottom-left", 0, 620, 512, 100},
        {"admob medium-rectangle id bottom-right", 800, 220, 480, 500},
        {"admob smart-banner id top", 0, 0, 1280, 64},
        {"fan banner id 480 0 320 50", 768, 0, 512, 100},
        {"fan medium-rectangle id 0 110 300 250", 0, 220, 480, 500},
        {"fan interstitial id fullscreen", 0, 0, 1280, 720},
    };
    // A banner of 320 x 50 units becomes 320 * 1.6 = 512 by 50 * 2 = 100 px. Centred it starts at
    // (1280 - 512) / 2 = 384, on the right at 1280 - 512 = 768, and at the bottom at 720 - 100 =
    // 620.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        AdOnScreen ad;
        ASSERT_TRUE(layoutAd(c.line, 800.0, 360.0, ad));
        expectRect(ad.rect, c.x, c.y, c.w, c.h);
    }
    AdOnScreen ad;
    // On a 20:9 screen the canvas is 1600 x 720: 2 px a unit both ways, the right banner at the right edge.
    UiElement::setCanvas({1600.0f, 720.0f, {0.0f, 0.0f, 1600.0f, 720.0f}});
    // x is 480 * 2 = 960 and the width 320 * 2 = 640, which ends exactly at 1600. The line and the
    // unit size are the same as in the table above, so only the canvas changes the result.
    ASSERT_TRUE(layoutAd("fan banner id 480 0 320 50", 800.0, 360.0, ad));
    expectRect(ad.rect, 960, 0, 640, 100);
    ASSERT_TRUE(layoutAd("admob banner id top-left", 800.0, 360.0, ad));
    expectRect(ad.rect, 0, 0, 640, 100);
    // The canvas is shared by all elements and outlives the test, so the default is put back for
    // whatever runs next.
    UiElement::setCanvas(UiCanvas{});
    // Three refusals: a place word that is not known, a coordinate that is not a number, and a
    // line that ends before its id and place.
    EXPECT_FALSE(layoutAd("admob banner id middle", 800.0, 360.0, ad));
    EXPECT_FALSE(layoutAd("fan banner id 1 2 three 4", 800.0, 360.0, ad));
    EXPECT_FALSE(layoutAd("admob banner", 800.0, 360.0, ad));
}

namespace
{
/// What a screen of a scene file shows the player: every button, text (one filled in play, or shown
/// later), the stick and every bar (a box with a Fill), with where each comes from. Backdrops and
/// frames are left out: a banner may lie over them.
void collectShown(const GameObject& o, std::vector<std::pair<std::string, UiRect>>& out)
{
    for (const auto& c : o.components())
        if (const auto* e = dynamic_cast<const UiElement*>(c.get()); e && e->onScreen() && e->anchor != Anchor::Stretch)
        {
            // Only an empty text that is active and named Label is dropped. An empty text with
            // another name counts as filled in play, and an inactive one as shown later. The stick
            // and Fill checks look at the object rather than the component, so they let through
            // each on-screen, unstretched element on it.
            const auto* t = dynamic_cast<const Text*>(e);
            const bool shown = dynamic_cast<const Button*>(e) || o.getComponent<Joystick>() || o.findChild("Fill") ||
                               (t && (!t->text.empty() || !o.activeSelf() || o.name() != "Label"));
            if (shown)
                out.push_back({o.path() + " " + c->type().name, e->canvasRect()});
        }
    // Children are visited whether or not their parent was collected or is active, so controls
    // inside a skipped backdrop are still found.
    for (const GameObject* child : o.children())
        collectShown(*child, out);
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: a control
// starting at y = 100 is clear of a banner covering 0 to 100.
bool overlap(const UiRect& a, const UiRect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
} // namespace

// The two top banners stay on screen in the menus and in every level (they are never hidden once
// shown): on a 16:9 and a 20:9 screen no control, bar, text or title of a shipped scene lies under
// them, whichever network shows them.
TEST(AdLayoutTest, no_banner_covers_what_the_shipped_screens_show)
{
    // Scene files name component types, so the types must be registered before the first parse.
    ASSERT_TRUE(registerAllTypes());
    Assets::setRoot("assets");
    for (const float width : {1280.0f, 1600.0f})
    {
        UiElement::setCanvas({width, 720.0f, {0.0f, 0.0f, width, 720.0f}});
        // Half the width and half of 720 make a unit 2 px both ways, so a banner is 640 x 100 px.
        // At 1280 the left and right ones together fill the whole top strip; at 1600 a gap of 320
        // px stays between them.
        const double unitsW = width / 2.0, unitsH = 360.0;
        // The left edge of the right banner in units, written as a whole number: 640 - 320 = 320
        // on the narrow screen and 800 - 320 = 480 on the wide one.
        const std::string right = std::to_string(static_cast<int>(unitsW - 320.0));
        std::vector<UiRect> banners;
        const std::vector<std::string> lines{"admob banner id top-left", "admob banner id top-right",
                                             "fan banner id 0 0 320 50", "fan banner id " + right + " 0 320 50"};
        for (const std::string& line : lines)
        {
            AdOnScreen ad;
            ASSERT_TRUE(layoutAd(line, unitsW, unitsH, ad)) << line;
            banners.push_back(ad.rect);
        }
        for (const char* scene : {"Main_Menu", "Player_Selection", "Level_Selection", "Game_Play"})
        {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(static_cast<int>(width)) + " x 720");
            std::string name, err;
            std::vector<GameObject*> roots;
            ASSERT_TRUE(SceneLoader::parseFile(std::string("assets/scenes/") + scene + ".json", name, roots, err))
                << err;
            // Paths and rectangles are kept by value, and canvasRect is read under the canvas set
            // above, so the scene is parsed and measured anew for each width.
            std::vector<std::pair<std::string, UiRect>> drawn;
            for (const GameObject* r : roots)
                collectShown(*r, drawn);
            // Without this, a scene from which nothing was collected would pass the overlap check
            // with nothing compared.
            EXPECT_GT(drawn.size(), 10u);
            for (const auto& [what, rect] : drawn)
                for (const UiRect& b : banners)
                    EXPECT_FALSE(overlap(rect, b)) << what << " at " << rect.x << ", " << rect.y << " (" << rect.w
                                                   << " x " << rect.h << ") lies under a banner";
            // A successful parse hands back raw pointers to the roots, so each one is paired with
            // a discard before the next scene is read.
            SceneLoader::discard(roots);
        }
    }
    UiElement::setCanvas(UiCanvas{});
}

namespace
{
/// The area in canvas px² of the touch controls a player sees at once: buttons and the stick shown
/// by the scene (the robot form shows one of its four buttons, the hose shows on one level only).
float controlArea(const GameObject& o)
{
    // An inactive object hides its whole subtree, so it adds nothing. Mobile is the exception: it
    // is measured even when the scene file has it switched off.
    if (!o.activeSelf() && o.name() != "Mobile")
        return 0.0f;
    // A plain sum, so controls that overlap are counted twice and the result can only overstate
    // the area covered.
    float area = 0.0f;
    for (const auto& c : o.components())
        if (const auto* e = dynamic_cast<const UiElement*>(c.get());
            e && (dynamic_cast<const Button*>(e) || o.getComponent<Joystick>()))
            area += e->canvasRect().w * e->canvasRect().h;
    for (const GameObject* child : o.children())
        area += controlArea(*child);
    return area;
}
} // namespace

// The on-screen controls leave the fight in view: at 1280 x 720, all of them together (with the
// duels' six combo buttons) cover at most a sixth of the screen, and they are see-through.
TEST(AdLayoutTest, the_touch_controls_cover_at_most_a_sixth_of_the_view)
{
    ASSERT_TRUE(registerAllTypes());
    Assets::setRoot("assets");
    UiElement::setCanvas({1280.0f, 720.0f, {0.0f, 0.0f, 1280.0f, 720.0f}});
    std::string name, err;
    std::vector<GameObject*> roots;
    ASSERT_TRUE(SceneLoader::parseFile("assets/scenes/Game_Play.json", name, roots, err)) << err;
    const GameObject* mobile = nullptr;
    for (const GameObject* r : roots)
        if (r->name() == "Canvas")
            mobile = r->findChild("Controls/Mobile");
    // Stops here if the path in the scene has changed, since the pointer is dereferenced next.
    ASSERT_NE(mobile, nullptr);
    const float area = controlArea(*mobile);
    // The view is 1280 * 720 = 921600 px², so the sum must be above 46080 and at most 153600. The
    // lower limit is there because an area of zero would meet the upper one.
    EXPECT_GT(area, 1280.0f * 720.0f / 20.0f) << "the controls were not found";
    EXPECT_LE(area, 1280.0f * 720.0f / 6.0f) << area / (1280.0f * 720.0f) * 100.0f << "% of the view";
    // Looks at direct children only. A button nested deeper counts towards the area but has no
    // opacity check.
    for (const GameObject* button : mobile->children())
        if (const auto* b = button->getComponent<Button>())
        {
            EXPECT_LT(b->color.a, 0.8f) << button->name() << " is opaque";
        }
    SceneLoader::discard(roots);
    UiElement::setCanvas(UiCanvas{});
}

// Runs the overlay against the simulated networks with a video ready to show. A test calls
// showVideo, then update with made-up time steps, and reads the outcome from results. The
// simulation is a single shared object, so it is reset on both sides of each test.
class AdOverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Order matters: reset clears what an earlier test left, install puts the simulation in
        // place, and the latency is set before initialize so that it applies to that request.
        SimulatedAds::get().reset();
        SimulatedAds::get().install();
        SimulatedAds::get().setLatency(SimulatedAds::Network::Vexlo, 0.0);
        AdNetworks::video().initialize("1", true);
        // With no latency, a tiny step of simulated time is enough for the start-up to complete
        // before a test shows anything.
        SimulatedAds::get().advance(0.01);
    }
    void TearDown() override { SimulatedAds::get().reset(); }

    /// Shows a rewarded video and keeps how it ended.
    void showVideo()
    {
        ShowOptions o;
        // The callback holds this fixture by pointer. TearDown resets the simulation while the
        // fixture still exists.
        o.resultCallback = [this](ShowResult r) { results.push_back(r); };
        AdNetworks::video().show("rewardedVideo", o);
    }
    // The list of shown ads is read afresh on each call, so an ad that has ended leaves the
    // overlay at the next update. With report false the overlay counts down but does not send the
    // result itself.
    void update(AdOverlay& overlay, float dt, bool report)
    {
        overlay.update(SimulatedAds::get().shown(), 800.0, 360.0, dt, report);
    }

    // One entry for each callback, in order, so its size shows a result that was missed or sent
    // twice. It starts empty because each test gets its own fixture.
    std::vector<ShowResult> results;
};

TEST_F(AdOverlayTest, a_video_counts_down_and_reports_once_that_it_finished)
{
    showVideo();
    AdOverlay overlay;
    // A step of no length puts the ad up without using any of its time.
    update(overlay, 0.0f, true);
    ASSERT_NE(overlay.fullScreen(), nullptr);
    EXPECT_EQ(overlay.fullScreen()->kind, "video");
    update(overlay, 3.0f, true);
    EXPECT_NEAR(overlay.videoRemaining(), AdOverlay::kVideoSeconds - 3.0f, 1e-4f);
    EXPECT_TRUE(results.empty());
    // The steps now add up to 5.5 s, which must be past kVideoSeconds while the first 3 s must not
    // be. A change to that constant may need new steps here.
    update(overlay, 2.5f, true);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], ShowResult::Finished);
    // One more step after the end must not report again, and it lets the overlay drop the ad that
    // has closed.
    update(overlay, 1.0f, true);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(overlay.fullScreen(), nullptr);
}

TEST_F(AdOverlayTest, a_scripted_video_shows_its_countdown_but_leaves_the_result_to_the_script)
{
    showVideo();
    AdOverlay overlay;
    update(overlay, 0.0f, false);
    // Well past the end, the countdown stops at zero instead of going negative, and the ad stays
    // up because nothing has reported a result.
    update(overlay, 10.0f, false);
    EXPECT_TRUE(results.empty());
    EXPECT_FLOAT_EQ(overlay.videoRemaining(), 0.0f);
    EXPECT_NE(overlay.fullScreen(), nullptr);
}

TEST_F(AdOverlayTest, the_close_button_skips_a_video_and_a_tap_elsewhere_stays_on_the_ad)
{
    showVideo();
    AdOverlay overlay;
    update(overlay, 1.0f, true);
    // The middle of the canvas is on the ad but off the close button. The tap is used up there, so
    // it does not reach the game below, and the video goes on.
    EXPECT_EQ(overlay.tap(640.0f, 360.0f), AdOverlay::Tap::Consumed);
    EXPECT_TRUE(results.empty());
    const UiRect close = AdOverlay::closeButton();
    EXPECT_EQ(overlay.tap(close.x + close.w / 2, close.y + close.h / 2), AdOverlay::Tap::Closed);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], ShowResult::Skipped);
    // No time passes, but the list of shown ads is read again. The same tap in the middle then
    // misses, as no ad is left to catch it.
    update(overlay, 0.0f, true);
    EXPECT_EQ(overlay.fullScreen(), nullptr);
    EXPECT_EQ(overlay.tap(640.0f, 360.0f), AdOverlay::Tap::Missed);
}

// ----------------------------------------------------------------------------------- the figures

TEST(FigureTest, state_names_pick_the_motion_they_mean)
{
    struct Case
    {
        const char* name;
        float speed;
        FigureAction action;
    };
    // Speed decides only for the empty name: 0 is Idle and 2 is Locomotion, while Run is
    // Locomotion even at 0. Some names hold two hints and fix which one wins: DeathHit is Death
    // rather than Reaction, and CarryWalk is Carry rather than Locomotion.
    const Case cases[] = {
        {"Idle", 0.0f, FigureAction::Idle},
        {"", 0.0f, FigureAction::Idle},
        {"", 2.0f, FigureAction::Locomotion},
        {"Locomotion", 0.0f, FigureAction::Locomotion},
        {"Run", 0.0f, FigureAction::Locomotion},
        {"Punch_Left", 0.0f, FigureAction::Punch},
        {"Combo3", 0.0f, FigureAction::Punch},
        {"Kick2", 0.0f, FigureAction::Kick},
        {"HitReaction", 0.0f, FigureAction::Reaction},
        {"Death", 0.0f, FigureAction::Death},
        {"DeathHit", 0.0f, FigureAction::Death},
        {"Flying", 0.0f, FigureAction::Fly},
        {"CarryWalk", 1.0f, FigureAction::Carry},
        {"Jump", 0.0f, FigureAction::Jump},
        {"Block", 0.0f, FigureAction::Block},
        {"Shoot", 0.0f, FigureAction::Aim},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyState(c.name, c.speed), c.action) << c.name;
}

TEST(FigureTest, a_standing_figure_is_man_sized_on_its_feet_and_a_big_one_towers_over_it)
{
    const Bounds normal = boundsOf(poseFigure(state("Idle")));
    // The feet may be up to 0.08 off the ground, which leaves room for the boxes of slightly
    // turned parts.
    EXPECT_NEAR(normal.lo.y, 0.0f, 0.08f);
    EXPECT_GT(normal.hi.y, 1.7f);
    EXPECT_LT(normal.hi.y, 1.95f);

    FigureInput bigIn = state("Idle");
    bigIn.big = true;
    const Bounds big = boundsOf(poseFigure(bigIn));
    EXPECT_GT(big.hi.y, normal.hi.y * 1.5f);
    // The width is checked as well as the height, so a figure that was only stretched upwards
    // would fail.
    EXPECT_GT(big.hi.x - big.lo.x, (normal.hi.x - normal.lo.x) * 1.5f);
}

TEST(FigureTest, a_dead_figure_lies_on_the_ground_once_its_state_has_played)
{
    // The second argument is how far the state has played, from 0 to 1: a fifth of the way through
    // the figure is still mostly upright, and at 1 it is down.
    const Bounds falling = boundsOf(poseFigure(state("Death", 0.2f)));
    const Bounds down = boundsOf(poseFigure(state("Death", 1.0f)));
    EXPECT_GT(falling.hi.y, 1.2f);
    EXPECT_LT(down.hi.y, 0.7f);
    // It falls on its back, away from where it faced.
    EXPECT_LT(down.lo.z, -1.2f);
}

TEST(FigureTest, strikes_reach_forward_in_the_middle_of_the_move_and_come_back)
{
    // Figures face +z, so hi.z is how far the foremost point reaches. The idle pose gives the
    // reach to compare with.
    const float rest = boundsOf(poseFigure(state("Idle"))).hi.z;
    const float punch = boundsOf(poseFigure(state("Punch", 0.5f))).hi.z;
    const float punchEnd = boundsOf(poseFigure(state("Punch", 1.0f))).hi.z;
    const float kick = boundsOf(poseFigure(state("Kick", 0.5f))).hi.z;
    EXPECT_GT(punch, rest + 0.3f);
    // The fist has to come back by 0.2 from its furthest point, not all the way to the idle pose.
    EXPECT_LT(punchEnd, punch - 0.2f);
    EXPECT_GT(kick, rest + 0.4f);
}

TEST(FigureTest, a_flying_figure_lies_along_its_way_above_the_ground)
{
    const Bounds fly = boundsOf(poseFigure(state("Fly")));
    // Three limits describe the pose: off the ground, longer than 1.5 along z, and less than 1
    // thick from top to bottom.
    EXPECT_GT(fly.lo.y, 0.3f);
    EXPECT_GT(fly.hi.z - fly.lo.z, 1.5f);
    EXPECT_LT(fly.hi.y - fly.lo.y, 1.0f);
}

TEST(FigureTest, walking_moves_the_legs_over_time_while_idle_stands_still)
{
    // Measures the foremost point of the whole figure, which a stride moves forward and back.
    auto legs = [](const FigureInput& in) { return boundsOf(poseFigure(in)).hi.z; };
    EXPECT_NEAR(legs(state("Idle", 0.0f, 0.0f, 0.1)), legs(state("Idle", 0.0f, 0.0f, 0.4)), 0.02f);
    // normalizedTime is 0 in both poses, so the difference can come only from time. The two
    // moments must catch the stride at different reaches, so a new walking pace may need other
    // times.
    EXPECT_GT(std::abs(legs(state("Walk", 0.0f, 1.5f, 0.1)) - legs(state("Walk", 0.0f, 1.5f, 0.4))), 0.05f);
}

// ------------------------------------------------------------------------------------ the effects

TEST(ParticlesTest, effect_objects_are_known_by_their_names)
{
    // The names cover lower case, a word inside a longer name, a (Clone) ending, a trailing number
    // and a prefix such as B5_.
    EXPECT_EQ(effectKindOf("Fire"), EffectKind::Fire);
    EXPECT_EQ(effectKindOf("campfire"), EffectKind::Fire);
    EXPECT_EQ(effectKindOf("Explosion(Clone)"), EffectKind::Explosion);
    EXPECT_EQ(effectKindOf("WaterSpray"), EffectKind::Spray);
    EXPECT_EQ(effectKindOf("MuzzleFlash"), EffectKind::Muzzle);
    EXPECT_EQ(effectKindOf("LaserBeam"), EffectKind::Beam);
    EXPECT_EQ(effectKindOf("Player"), EffectKind::None);
    EXPECT_EQ(effectKindOf("Blast1"), EffectKind::Explosion);
    EXPECT_EQ(effectKindOf("HitSpark(Clone)"), EffectKind::Spark);
    EXPECT_EQ(effectKindOf("B5_Dust"), EffectKind::Dust);
    // Objects that only mention a fire show none: the rescue set's people, the fire zone, the firemen.
    for (const char* name : {"Firerescue3", "FireZone", "FireMsg", "firecam", "B4_Firemen"})
        EXPECT_EQ(effectKindOf(name), EffectKind::None) << name;
}

TEST(ParticlesTest, an_effect_at_the_same_age_emits_the_same_particles_and_flames_rise)
{
    // Particles are worked out from the input alone, with no state kept between calls, so kind,
    // place, age and seed decide all of them.
    EffectInput in;
    in.kind = EffectKind::Fire;
    in.localToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(3.0f, 1.0f, 0.0f));
    in.age = 0.7f;
    in.seed = 5;
    std::vector<Particle> a, b;
    emitParticles(in, a);
    emitParticles(in, b);
    // Both checks stop the test: an empty list would prove nothing, and lists of different length
    // could not be compared by index.
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].position, b[i].position);
    for (const Particle& p : a)
    {
        // The fire stands at (3, 1, 0), so no flame may be below y = 1, and each must stay within
        // 0.31 of the line straight up from that point.
        EXPECT_GE(p.position.y, 1.0f - 1e-4f);
        EXPECT_LT(glm::length(glm::vec2(p.position.x - 3.0f, p.position.z)), 0.31f);
    }
}

TEST(ParticlesTest, an_explosion_bursts_outward_as_it_ages)
{
    // Distance of the furthest particle from the origin, where the burst is centred as no
    // transform is set. With no particles it is 0, which passes the early check but fails the
    // later one.
    auto spread = [](float age)
    {
        EffectInput in;
        in.kind = EffectKind::Explosion;
        in.age = age;
        in.seed = 9;
        std::vector<Particle> ps;
        emitParticles(in, ps);
        float far = 0.0f;
        for (const Particle& p : ps)
            far = std::max(far, glm::length(p.position));
        return far;
    };
    EXPECT_LT(spread(0.02f), 0.5f);
    EXPECT_GT(spread(0.6f), 1.5f);
}

// ------------------------------------------------------------------------------------- the shapes

TEST(PrimitivesTest, built_in_shapes_have_their_colliders_default_sizes)
{
    // half is the distance from the centre to the furthest point on each axis: the capsule and
    // cylinder are 2 high and 1 across, the plane is 10 x 10 and flat.
    struct Case
    {
        const char* name;
        MeshData data;
        glm::vec3 half;
    };
    const Case cases[] = {
        {"box", makeBox(), {0.5f, 0.5f, 0.5f}},         {"sphere", makeSphere(), {0.5f, 0.5f, 0.5f}},
        {"capsule", makeCapsule(), {0.5f, 1.0f, 0.5f}}, {"cylinder", makeCylinder(), {0.5f, 1.0f, 0.5f}},
        {"plane", makePlane(), {5.0f, 0.0f, 5.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Takes the largest absolute coordinate on each axis, so it finds the reach from the
        // centre but does not tell which side it is on.
        glm::vec3 hi(-1e9f);
        for (const glm::vec3& p : c.data.positions)
            hi = glm::max(hi, glm::abs(p));
        EXPECT_NEAR(hi.x, c.half.x, 1e-4f);
        EXPECT_NEAR(hi.y, c.half.y, 1e-4f);
        EXPECT_NEAR(hi.z, c.half.z, 1e-4f);
        // Normals pair with positions by index, so the counts must match. Indices come in threes,
        // one triangle each, and must stay below the number of positions or a draw would read past
        // the vertices.
        ASSERT_EQ(c.data.normals.size(), c.data.positions.size());
        for (const glm::vec3& n : c.data.normals)
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
        ASSERT_EQ(c.data.indices.size() % 3, 0u);
        for (std::uint32_t i : c.data.indices)
            EXPECT_LT(i, c.data.positions.size());
    }
}

TEST(PrimitivesTest, a_level_mesh_keeps_its_triangles_with_one_normal_a_face)
{
    Mesh m;
    // Two triangles share the edge from vertex 0 to vertex 1: the first lies flat in the plane y =
    // 0, the second stands in the plane z = 0.
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    m.triangles = {0, 2, 1, 0, 1, 3};
    const MeshData d = flatShaded(m);
    ASSERT_EQ(d.indices.size(), 6u);
    // Entries 0 to 2 belong to the first face and 3 onwards to the second, so the shared corners
    // are stored once per face, each with that face's normal. The absolute value leaves open which
    // side the normal points to.
    EXPECT_NEAR(std::abs(d.normals[0].y), 1.0f, 1e-5f);
    EXPECT_EQ(d.normals[0], d.normals[2]);
    EXPECT_NEAR(std::abs(d.normals[3].z), 1.0f, 1e-5f);
}
