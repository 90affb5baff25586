// The animator at run time: parameters, the state graph, timing, events and root motion, driven
// through real frames of the world.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "tests/unit/anim/AnimFixture.h"

using namespace zorvel;
using namespace zorvel::animtest;

namespace
{

/// A property by a name no field lists, as a script reaches it (Animator param.NAME).
bool readNamed(Component* c, const std::string& name, Value& out)
{
    // The hook is optional on a type. Where it is unset the check stops at false, so the name
    // reads as not found and out stays as the caller left it.
    return c->type().readNamed && c->type().readNamed(*c, name, out);
}
// The writing counterpart of readNamed. A refusal also fills err, so a test can tell a type
// without the hook from a hook that rejected the name or the value.
bool writeNamed(Component* c, const std::string& name, const Value& v, std::string& err)
{
    if (!c->type().writeNamed)
    {
        err = "no named properties";
        return false;
    }
    return c->type().writeNamed(*c, name, v, err);
}
// The helpers are static and hold nothing between calls; what a test sees comes from the world,
// the captured log and the base fixture.
class AnimatorTest : public AnimTest
{
protected:
    // Counts captured lines, not occurrences: a line holding the text twice still adds one. Tests
    // compare the result with exactly 1 to prove that a repeated complaint is logged a single
    // time, or with 0 to prove silence.
    static int countLog(const std::string& part)
    {
        int n = 0;
        for (const std::string& line : Log::captured())
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    // Reads a field through the type's description instead of the C++ accessor, so a test can
    // check that both give the same answer. An unknown field name fails the expectation and yields
    // a default Value, which lets the test go on without following a null pointer.
    static Value reflected(Component* c, const char* field)
    {
        const FieldInfo* f = c->type().field(field);
        EXPECT_NE(f, nullptr) << field;
        return f ? f->get(c) : Value();
    }
    // The tolerance holds for each axis by itself, not for the distance between the points, so a
    // failure shows which axis is off.
    static void expectNear(glm::vec3 a, glm::vec3 b, float tol = 1e-4f)
    {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }
};
} // namespace

// ----------------------------------------------------------------------------- parameters and transitions

TEST_F(AnimatorTest, a_trigger_fires_one_transition_and_is_consumed)
{
    Animator* a = actor("test_combat");
    a->setInteger("HitNumber", 1);
    a->setTrigger("HitTrigger");
    // Counts entries into "Punch", not frames spent there. The punch fills about 32 of the 128
    // frames but adds one, because only a change from another state counts. A trigger left set
    // would send "Idle" back into "Punch" after the first blow and raise the count to 2 or more.
    int punches = 0;
    std::string last = std::string(a->currentState().name);
    for (int i = 0; i < 128; ++i) // 2 s: the punch (0.5 s) and well beyond it
    {
        frames(1);
        const std::string now(a->currentState().name);
        if (now == "Punch" && last != "Punch")
            ++punches;
        last = now;
        // The transition and the use of its trigger must both show after the very first frame,
        // hence the checks inside the loop.
        if (i == 0)
        {
            EXPECT_EQ(now, "Punch");
            EXPECT_FALSE(a->getBool("HitTrigger")) << "the transition that fired must use the trigger up";
        }
    }
    EXPECT_EQ(punches, 1);
    EXPECT_EQ(last, "Idle");
}

TEST_F(AnimatorTest, int_conditions_choose_the_transition_and_an_unused_trigger_waits)
{
    struct Case
    {
        int hitNumber;
        const char* state;
        bool triggerStillSet;
    };
    // Numbers 2 and 3 both lead to "Kick". With 0 no transition matches, so the state stays "Idle"
    // and the trigger is still set, waiting for a number that fits.
    const Case cases[] = {{1, "Punch", false}, {2, "Kick", false}, {3, "Kick", false}, {0, "Idle", true}};
    for (const Case& c : cases)
    {
        // Each case starts from an empty world, since a state reached or a trigger left set by the
        // case before would change what the next one does.
        World::get().clear();
        Animator* a = actor("test_combat");
        a->setInteger("HitNumber", c.hitNumber);
        a->setTrigger("HitTrigger");
        frames(1);
        EXPECT_EQ(a->currentState().name, c.state) << "HitNumber " << c.hitNumber;
        EXPECT_EQ(a->getBool("HitTrigger"), c.triggerStillSet) << "HitNumber " << c.hitNumber;
    }
}

TEST_F(AnimatorTest, a_reset_trigger_fires_nothing)
{
    Animator* a = actor("test_combat");
    a->setTrigger("HitTrigger");
    // HitNumber has not been given yet and matches no transition, so the trigger outlasts two
    // frames. The assertion after it proves there is a pending trigger to reset; without that the
    // rest would show nothing.
    frames(2);
    ASSERT_TRUE(a->getBool("HitTrigger"));
    a->resetTrigger("HitTrigger");
    // With the number now at 1, a trigger still set would fire "Punch" in the next frame, as the
    // first test shows. Staying in "Idle" therefore proves that the reset took effect.
    a->setInteger("HitNumber", 1);
    frames(2);
    EXPECT_EQ(a->currentState().name, "Idle");
}

TEST_F(AnimatorTest, float_and_bool_conditions_move_through_the_graph)
{
    Animator* a = actor("test_locomotion");
    struct Step
    {
        float speed;
        bool grounded;
        const char* state;
    };
    // The order matters: one animator runs through all steps, each starting in the state the last
    // one reached. Landing from "Fall" at speed 0.5 gives "Idle" first and "Move" a frame later,
    // so a frame takes one transition here. The last step shows that 0.05 is already slow enough
    // for "Idle".
    const Step steps[] = {
        {0.0f, true, "Idle"}, {0.5f, true, "Move"}, {0.5f, false, "Fall"},
        {0.5f, true, "Idle"}, {0.5f, true, "Move"}, {0.05f, true, "Idle"},
    };
    for (const Step& s : steps)
    {
        a->setFloat("Speed", s.speed);
        a->setBool("Grounded", s.grounded);
        frames(1);
        EXPECT_EQ(a->currentState().name, s.state) << "Speed " << s.speed << ", Grounded " << s.grounded;
    }
}

TEST_F(AnimatorTest, a_state_tagged_HitTag_reports_its_tag)
{
    Animator* a = actor("test_combat");
    // An untagged state reports an empty text, and asking it for a tag is simply false.
    EXPECT_EQ(a->currentState().tag, "");
    EXPECT_FALSE(a->isTag("HitTag"));
    a->setTrigger("ReactionTrigger");
    frames(1);
    EXPECT_TRUE(a->isName("Reaction"));
    EXPECT_TRUE(a->isTag("HitTag"));
    // The tag is asked of the animator, of the state it returns and through the reflected fields;
    // all three must agree.
    EXPECT_TRUE(a->currentState().isTag("HitTag"));
    EXPECT_EQ(reflected(a, "state").asText(), "Reaction");
    EXPECT_EQ(reflected(a, "stateTag").asText(), "HitTag");
}

TEST_F(AnimatorTest, exit_time_transitions_leave_when_the_time_is_reached_and_not_before)
{
    struct Case
    {
        const char* state;
        double leavesAfter; ///< s: length x exit time
    };
    // The exit time is a fraction of the state's length, so "Kick" leaves before it has played
    // out: 0.8 s x 0.75 = 0.6 s. The other two leave at their full length.
    const Case cases[] = {{"Punch", 0.5 * 1.0}, {"Kick", 0.8 * 0.75}, {"Reaction", 0.6 * 1.0}};
    for (const Case& c : cases)
    {
        World::get().clear();
        Animator* a = actor("test_combat");
        ASSERT_TRUE(a->isName("Idle"));
        std::string err;
        // play() enters the state directly and sets no parameter or trigger, so nothing but the
        // exit time can take the animator out again.
        ASSERT_TRUE(a->play(c.state, err)) << err;
        const double took = gameSecondsUntil([&] { return !a->isName(c.state); });
        // The change can only show at a frame's end, so it may come up to one frame late but not
        // early. For "Kick", 0.6 s is 38.4 frames of 1/64 s: it is seen after frame 39, at 0.609
        // s, below the limit of 0.616 s. The 1e-6 allows for rounding in the summed time.
        EXPECT_GE(took, c.leavesAfter - 1e-6) << c.state;
        EXPECT_LT(took, c.leavesAfter + kDt) << c.state;
        EXPECT_TRUE(a->isName("Idle")) << c.state;
    }
}

TEST_F(AnimatorTest, any_state_transitions_reach_from_every_state_and_restart_only_when_allowed)
{
    for (const char* from : {"Idle", "Punch", "Kick", "Reaction"})
    {
        World::get().clear();
        Animator* a = actor("test_combat");
        a->play(from);
        // One frame runs in the starting state before the trigger is set, so the transition leaves
        // a state that is already playing.
        frames(1);
        a->setTrigger("Dead");
        frames(1);
        EXPECT_TRUE(a->isName("Death")) << "from " << from;
        frames(64);
        EXPECT_TRUE(a->isName("Death")) << "Death must not restart itself";
        // The state's name would look the same after a restart, but its time would not: restarting
        // again and again would hold it near zero, while a full second of undisturbed play takes
        // it past one half.
        EXPECT_GT(a->normalizedTime(), 0.5f);
        // A final state: a reaction still pending from the killing blow leaves the body down.
        a->setTrigger("ReactionTrigger");
        a->setTrigger("ActionToReaction");
        frames(1);
        EXPECT_TRUE(a->isName("Death")) << "a final state is left by no any-state transition";
    }

    World::get().clear();
    Animator* a = actor("test_combat");
    a->play("Reaction");
    // "Reaction" lasts 0.6 s, so 16 frames (0.25 s) bring it to about 0.42: far enough in for a
    // restart to show, and well before its exit time would end it.
    frames(16);
    const float partWay = a->normalizedTime();
    a->setTrigger("ReactionTrigger"); // its transition may not restart the state it leads to
    frames(1);
    EXPECT_TRUE(a->isName("Reaction"));
    // The time went on by a frame, so the trigger did not start the state afresh.
    EXPECT_GT(a->normalizedTime(), partWay);
    // Cleared so that the next frame tests ActionToReaction by itself.
    a->resetTrigger("ReactionTrigger");
    a->setTrigger("ActionToReaction"); // this one may
    frames(1);
    EXPECT_TRUE(a->isName("Reaction"));
    // Same state, smaller time: this is the mark of a restart. The trigger is used up as in a
    // change between two different states.
    EXPECT_LT(a->normalizedTime(), partWay);
    EXPECT_FALSE(a->getBool("ActionToReaction"));
}

// ----------------------------------------------------------------------------- timing

TEST_F(AnimatorTest, normalized_time_passes_0_6_at_60_percent_of_the_length)
{
    Animator* a = actor("test_timing");
    ASSERT_TRUE(a->isName("Loop"));
    // The length is 1 s, so 0.6 falls between frames 38 (0.594) and 39 (0.609). The condition
    // first holds at frame 39, inside the one frame the bounds allow.
    const double took = gameSecondsUntil([&] { return a->normalizedTime() > 0.6f; });
    const double length = a->currentState().length;
    EXPECT_GE(took, 0.6 * length);
    EXPECT_LT(took, 0.6 * length + kDt);
}

TEST_F(AnimatorTest, normalized_time_follows_length_speed_and_keeps_counting_past_one)
{
    struct Case
    {
        const char* state;
        int frameCount;
        // Not wrapped at the end of a loop: 160 frames of "Loop" give 2.5, whose whole part is the
        // loops completed. "Fast" reaches 0.5 in 16 frames, 0.25 s x 2, and "Driven" takes 64
        // frames for the same 0.5.
        float expected; ///< frames x kDt x playback speed / length
        bool loop;
    };
    const Case cases[] = {
        {"Loop", 32, 32 * kDt / 1.0f, true},          // half-way
        {"Loop", 160, 160 * kDt / 1.0f, true},        // two and a half loops
        {"Once", 64, 64 * kDt / 0.5f, false},         // played out twice over, and still there
        {"Fast", 16, 16 * kDt * 2.0f / 1.0f, true},   // speed 2
        {"Driven", 64, 64 * kDt * 0.5f / 1.0f, true}, // speed from the parameter "Rate" (0.5)
    };
    for (const Case& c : cases)
    {
        World::get().clear();
        Animator* a = actor("test_timing");
        // No test code sets "Rate" here; "Driven" runs at the value the controller gives it.
        a->play(c.state);
        frames(c.frameCount);
        EXPECT_TRUE(a->isName(c.state)) << c.state;
        EXPECT_NEAR(a->normalizedTime(), c.expected, 1e-4) << c.state;
        EXPECT_EQ(a->currentState().loop, c.loop) << c.state;
        // The reflected field must show the same unwrapped count as the accessor, so a script sees
        // 2.5 as well.
        EXPECT_NEAR(reflected(a, "normalizedTime").asNumber(), c.expected, 1e-4) << c.state;
    }
}

TEST_F(AnimatorTest, the_animator_speed_scales_every_state)
{
    Animator* a = actor("test_timing");
    // The factor applies on top of the state's own speed: 64 frames are 1 s of game time, of which
    // a quarter reaches the state, giving 0.25.
    a->speed = 0.25f;
    frames(64);
    EXPECT_NEAR(a->normalizedTime(), 64 * kDt * 0.25f, 1e-4);
}

TEST_F(AnimatorTest, time_scale_zero_freezes_the_state_and_slow_motion_stretches_it)
{
    Animator* a = actor("test_timing");
    frames(16);
    const float before = a->normalizedTime();
    // The scale is static and slows the whole world, unlike the animator's own speed. It is set
    // before the trigger so that no frame with running time can act on it.
    Time::timeScale = 0.0f;
    a->setTrigger("Go");
    frames(120);
    EXPECT_TRUE(a->isName("Loop")) << "no transition while the world is frozen";
    EXPECT_FLOAT_EQ(a->normalizedTime(), before);

    Time::timeScale = 0.5f;
    // The trigger set during the freeze was kept and fires in the first frame in which time
    // passes. That frame adds nothing to the new state's time: the check below counts 32 frames,
    // 0.25 s / 0.5 s = 0.5, where a 33rd would give 0.516 and fail.
    frames(1);
    EXPECT_TRUE(a->isName("Once"));
    frames(32); // 0.5 real s = 0.25 s of game time = half of "Once"
    EXPECT_NEAR(a->normalizedTime(), 32 * kDt * 0.5f / 0.5f, 1e-4);
}

TEST_F(AnimatorTest, a_disabled_animator_holds_its_state_and_a_destroyed_one_leaves_the_frame)
{
    Animator* a = actor("test_timing");
    // A second animator in the same world proves that frames really advance while the first one
    // holds still.
    Animator* b = actor("test_timing");
    frames(8);
    // Taken as a base so that the last check needs just the difference, not an absolute count.
    const std::size_t running = AnimSystem::get().size();
    a->setEnabled(false);
    const float held = a->normalizedTime();
    frames(8);
    EXPECT_FLOAT_EQ(a->normalizedTime(), held);
    // The enabled one has run all 16 frames, 0.25 s, while the disabled one stayed at 8.
    EXPECT_NEAR(b->normalizedTime(), 16 * kDt, 1e-5);
    a->setEnabled(true);
    frames(8);
    // Time spent disabled is not caught up: 0.125 held plus 0.125 for the 8 new frames.
    EXPECT_NEAR(a->normalizedTime(), held + 8 * kDt, 1e-5);

    World::get().destroy(b->gameObject());
    // The count is compared after frames have run, not straight after destroy().
    frames(2);
    EXPECT_EQ(AnimSystem::get().size(), running - 1);
}

TEST_F(AnimatorTest, a_damped_float_approaches_its_target_monotonically_without_overshoot)
{
    struct Case
    {
        float start, target, dampTime, dt;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.1f, 1.0f / 60.0f}, // the walk speed's damping at 60 frames a second
        {2.0f, -1.0f, 0.3f, 1.0f / 30.0f},
        {0.0f, 5.0f, 0.05f, 0.2f}, // steps longer than the damping time
        {0.7f, 0.7f, 0.1f, 1.0f / 60.0f},
    };
    for (const Case& c : cases)
    {
        World::get().clear();
        Animator* a = actor("test_locomotion");
        a->setFloat("Speed", c.start);
        // The direction of travel. Multiplying by it lets one pair of checks serve rising and
        // falling values: from 2 to -1 it is -1, so a step from 2 to 1.5 gives (1.5 - 2) x -1 =
        // 0.5, which passes as progress. With start equal to target it is 0, both checks hold
        // trivially and the final comparison does the work.
        const float dir = c.target > c.start ? 1.0f : c.target < c.start ? -1.0f : 0.0f;
        float prev = c.start;
        for (int i = 0; i < 300; ++i)
        {
            // The damping runs on the time step passed in, not on the world's clock, so no frames
            // are needed between the calls.
            a->setFloat("Speed", c.target, c.dampTime, c.dt);
            const float v = a->getFloat("Speed");
            ASSERT_GE((v - prev) * dir, 0.0f) << "moved away from the target at step " << i;
            ASSERT_LE((v - c.target) * dir, 0.0f) << "overshot at step " << i;
            // Left out when the step is longer than the damping time, as in the 0.2 s against 0.05
            // s case, where arriving in one step is acceptable.
            if (i == 0 && dir != 0.0f && c.dt < c.dampTime)
            {
                EXPECT_NE(v, c.target) << "a damped value must not jump to the target";
            }
            prev = v;
        }
        EXPECT_NEAR(prev, c.target, 1e-3f);
    }
}

TEST_F(AnimatorTest, a_damped_float_in_motion_neither_overshoots_nor_moves_away_when_the_target_moves)
{
    struct Case
    {
        const char* what;
        float newTargetOffset; ///< from the value at the switch
    };
    // The value is moving up fast toward 10 when the target jumps.
    const Case cases[] = {{"a target just ahead", 0.01f}, {"a target behind", -3.0f}};
    for (const Case& c : cases)
    {
        World::get().clear();
        Animator* a = actor("test_locomotion");
        const float dt = 1.0f / 30.0f;
        // Five undamped steps would be at 10 at once; with 0.3 s of damping the value is still on
        // its way and has picked up speed when the target changes.
        for (int i = 0; i < 5; ++i)
            a->setFloat("Speed", 10.0f, 0.3f, dt);
        // Placed relative to the value reached, so the target is just ahead or behind whatever the
        // damping made of the first steps. At 0.01 ahead, speed carried over would shoot past it;
        // at 3 behind, it would carry the value further up before turning.
        const float target = a->getFloat("Speed") + c.newTargetOffset;
        const float dir = c.newTargetOffset > 0.0f ? 1.0f : -1.0f;
        float prev = a->getFloat("Speed");
        for (int i = 0; i < 200; ++i)
        {
            a->setFloat("Speed", target, 0.3f, dt);
            const float v = a->getFloat("Speed");
            ASSERT_GE((v - prev) * dir, 0.0f) << c.what << ": moved away from the target at step " << i;
            ASSERT_LE((v - target) * dir, 0.0f) << c.what << ": overshot at step " << i;
            prev = v;
        }
        EXPECT_NEAR(prev, target, 1e-3f) << c.what;
    }
}

TEST_F(AnimatorTest, a_damped_float_without_damping_time_is_set_at_once_and_a_zero_step_holds_it)
{
    Animator* a = actor("test_locomotion");
    // A damping time of zero means no damping, so the value lands on 2 in a single call.
    a->setFloat("Speed", 2.0f, 0.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(a->getFloat("Speed"), 2.0f);
    // No time has passed, so the value may not move, although its target is now 0.
    a->setFloat("Speed", 0.0f, 0.1f, 0.0f);
    EXPECT_FLOAT_EQ(a->getFloat("Speed"), 2.0f);
}

// ----------------------------------------------------------------------------- events

TEST_F(AnimatorTest, events_call_operations_by_name_at_their_time)
{
    Animator* a = actor("test_events", R"({"type": "AnimEventProbe"})");
    // The extra component given to actor() sits on the same object as the animator, which is where
    // the events look for their operations.
    auto* probe = a->gameObject()->getComponent<EventProbe>();
    // The two extra seconds matter: a state that does not loop must not call its events again once
    // it has ended. The list also shows that an event lying exactly on the end, at 1.0 s, is still
    // called.
    frames(64 * 3); // "Attack" (1 s, not looping) and two seconds past its end
    ASSERT_EQ(probe->calls.size(), 3u);
    const struct
    {
        const char* what;
        float time;
    } expected[] = {{"Step 1", 0.0f}, {"AttackStart", 0.4f}, {"Step 10", 1.0f}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        // A call is noted as the operation's name and its argument, so "Step 1" and "Step 10" are
        // the same operation called by two events.
        EXPECT_EQ(probe->calls[i].what, expected[i].what);
        // Called in the update whose advance crossed the event's time.
        EXPECT_GE(probe->calls[i].at, expected[i].time - 1e-5f) << expected[i].what;
        // The event at 0.4 s lies between frames 25 (0.391 s) and 26 (0.406 s) and is called in
        // frame 26, less than one frame late.
        EXPECT_LT(probe->calls[i].at, expected[i].time + kDt + 1e-5f) << expected[i].what;
    }
}

TEST_F(AnimatorTest, events_of_a_looping_state_fire_in_every_loop)
{
    Animator* a = actor("test_events", R"({"type": "AnimEventProbe"})");
    auto* probe = a->gameObject()->getComponent<EventProbe>();
    // Played before any frame has run, so the entry state "Attack" does not get to call its event
    // at 0 and the list holds calls from "Walk" alone.
    a->play("Walk");
    frames(64); // 1 s: two loops of 0.5 s
    std::vector<std::string> seen;
    for (const auto& call : probe->calls)
        seen.push_back(call.what);
    // Comparing the whole list also proves that no event is lost or called twice where one loop
    // runs into the next.
    EXPECT_EQ(seen, (std::vector<std::string>{"Say left", "Step 100", "Say left", "Step 100"}));
}

TEST_F(AnimatorTest, an_event_that_changes_the_state_ends_the_old_states_events)
{
    Animator* a = actor("test_events", R"({"type": "AnimEventProbe"})");
    auto* probe = a->gameObject()->getComponent<EventProbe>();
    // Makes the probe call play() from inside the first event, while the animator is still working
    // through the events of that same update.
    probe->playOnFirstCall = "Walk";
    a->speed = 2.0f;
    // A 0.25 s step at speed 2 advances the state by 0.5 s, so one update has two events to call.
    frames(1, 0.25f); // one long frame: half of "Attack", crossing its events at 0 and 0.4
    // The first call left "Attack", so its event at 0.4 is dropped even though the advance had
    // crossed it.
    ASSERT_EQ(probe->calls.size(), 1u);
    EXPECT_EQ(probe->calls[0].what, "Step 1");
    EXPECT_TRUE(a->isName("Walk"));
    // The rest of the frame is not handed on to the new state: "Walk" begins at exactly 0 and has
    // called nothing yet.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, events_stand_still_with_a_frozen_world)
{
    Animator* a = actor("test_events", R"({"type": "AnimEventProbe"})");
    auto* probe = a->gameObject()->getComponent<EventProbe>();
    frames(1);
    // The event at 0 belongs to the first frame. It must not come again while the state stands at
    // the same time for 200 frames.
    ASSERT_EQ(probe->calls.size(), 1u);
    Time::timeScale = 0.0f;
    frames(200);
    EXPECT_EQ(probe->calls.size(), 1u);
}

TEST_F(AnimatorTest, an_event_no_component_can_take_fails_the_load_naming_event_and_operation)
{
    struct Case
    {
        const char* components;
        // Searched for one by one, so the text between these pieces may change without breaking
        // the test.
        std::vector<const char*> mustMention;
    };
    // The text is pasted in behind the Animator inside the component list, which is why the second
    // case begins with a comma. The first case has no component to take "Step"; in the second the
    // operation exists but wants an argument the event does not give.
    const Case cases[] = {
        {"", {"components[0] Animator", "state \"Attack\"", "calls \"Step\"", "no component on \"/Actor\""}},
        {R"(, {"type": "AnimWrongProbe"})",
         {"calls \"AttackStart\"", "AnimWrongProbe.AttackStart takes 1 argument(s), the event gives 0"}},
    };
    for (const Case& c : cases)
    {
        std::string err;
        GameObject* o = Scenes::get().spawn(
            Json::parse(
                std::string(R"({"name": "Actor", "components": [{"type": "Animator", "controller": "test_events"})") +
                c.components + "]}"),
            err);
        // The spawn as a whole is refused: no object comes back with an animator whose events lead
        // nowhere.
        EXPECT_EQ(o, nullptr);
        for (const char* m : c.mustMention)
            EXPECT_NE(err.find(m), std::string::npos) << "wanted: " << m << "\nerror was: " << err;
    }
}

TEST_F(AnimatorTest, an_animator_added_in_code_resolves_its_events_at_its_first_update)
{
    GameObject* o = spawn(R"({"name": "Actor", "components": [{"type": "AnimEventProbe"}]})");
    // The component is added to a finished object and gets its controller afterwards, so its
    // events are matched to operations when it first updates.
    auto* a = o->addComponent<Animator>();
    std::string err;
    ASSERT_TRUE(typeOf<Animator>().field("controller")->set(a, Value("test_events"), err)) << err;
    frames(32); // half of "Attack": the events at 0 and 0.4
    EXPECT_EQ(o->getComponent<EventProbe>()->calls.size(), 2u);

    // With nothing on the object to take the events, the animator here logs a complaint instead of
    // failing. Two frames and a count of 1 show that it does not repeat it.
    GameObject* bare = World::get().createObject("Bare");
    auto* b = bare->addComponent<Animator>();
    ASSERT_TRUE(typeOf<Animator>().field("controller")->set(b, Value("test_events"), err)) << err;
    frames(2);
    EXPECT_EQ(countLog("calls \"Step\", which no component on \"/Bare\" has"), 1);
}

// ----------------------------------------------------------------------------- root motion

TEST_F(AnimatorTest, root_motion_moves_the_object_along_its_forward_only_when_applied)
{
    struct Case
    {
        const char* state;
        bool apply;
        float speedParam;
        float metres; ///< expected travel over 1 s
    };
    // "Lunge" travels 4 m/s x 0.5 s = 2 m in the full second: a state that has played out gives no
    // more motion. The "Move" case with motion off keeps its speed at 1, so the flag alone
    // explains the zero.
    const Case cases[] = {
        {"Move", true, 1.0f, 2.0f * 1.0f},                               // 2 m/s, scaled by "Speed"
        {"Move", true, 0.5f, 2.0f * 0.5f},  {"Move", false, 1.0f, 0.0f}, // root motion off
        {"Lunge", true, 0.0f, 4.0f * 0.5f},                              // 4 m/s for its 0.5 s, then it has played out
        {"Idle", true, 0.0f, 0.0f},                                      // a state without root motion
    };
    for (const Case& c : cases)
    {
        World::get().clear();
        // Placed off the origin and turned by 90 degrees, so motion along the world's axis instead
        // of the object's forward, or a position overwritten instead of added to, would miss the
        // expected point.
        GameObject* o = spawn(R"({"name": "Actor", "position": [1, 0, 2], "rotation": [0, 90, 0],
            "components": [{"type": "Animator", "controller": "test_locomotion"}]})");
        auto* a = o->getComponent<Animator>();
        a->applyRootMotion = c.apply;
        a->setFloat("Speed", c.speedParam);
        a->play(c.state);
        const glm::vec3 start = o->position();
        const glm::vec3 forward = o->forward();
        frames(64);
        expectNear(o->position(), start + forward * c.metres);
    }
}

TEST_F(AnimatorTest, root_motion_drives_a_rigid_body_velocity_keeping_its_vertical_speed)
{
    struct Case
    {
        const char* tree; ///< the object tree; the animator is on the object named "Model"
        const char* state;
        glm::vec3 velocity; ///< expected after one update, the body having fallen at 3 m/s before
    };
    // "Move" sets the horizontal velocity to 2 m/s and leaves the fall at -3. "Climb" has vertical
    // motion of its own, which replaces the -3 with 1. The second tree has the body on the parent,
    // so an animator must also find it from a child. Gravity is off to keep the -3 exact over the
    // step.
    const Case cases[] = {
        {R"({"name": "Model", "components": [{"type": "Rigidbody", "useGravity": false},
             {"type": "Animator", "controller": "test_locomotion"}]})",
         "Move",
         {0.0f, -3.0f, 2.0f}},
        {R"({"name": "Body", "components": [{"type": "Rigidbody", "useGravity": false}],
             "children": [{"name": "Model", "components": [{"type": "Animator", "controller": "test_locomotion"}]}]})",
         "Move",
         {0.0f, -3.0f, 2.0f}},
        {R"({"name": "Model", "components": [{"type": "Rigidbody", "useGravity": false},
             {"type": "Animator", "controller": "test_locomotion"}]})",
         "Climb",
         {0.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        World::get().clear();
        GameObject* root = spawn(c.tree);
        // The animator's object is either the root itself or its child, depending on the tree.
        GameObject* model = root->name() == "Model" ? root : root->findChild("Model");
        // The body is reached by its registered name and its velocity by reflection, so this test
        // needs no header of the physics code.
        Component* body = root->getComponent(*Registry::find("Rigidbody"));
        ASSERT_NE(body, nullptr);
        std::string err;
        ASSERT_TRUE(body->type().field("velocity")->set(body, Value(glm::vec3(0, -3, 0)), err)) << err;
        auto* a = model->getComponent<Animator>();
        a->applyRootMotion = true;
        a->setFloat("Speed", 1.0f);
        a->play(c.state);
        frames(1);
        expectNear(reflected(body, "velocity").asVec3(), c.velocity, 1e-3f);
    }
}

TEST_F(AnimatorTest, root_motion_moves_a_kinematic_body_by_its_transform)
{
    GameObject* o = spawn(R"({"name": "Actor", "components": [{"type": "Rigidbody", "isKinematic": true},
        {"type": "Animator", "controller": "test_locomotion", "applyRootMotion": true}]})");
    auto* a = o->getComponent<Animator>();
    a->setFloat("Speed", 1.0f);
    a->play("Move");
    // 32 frames are 0.5 s, so the object travels 1 m. A kinematic body is expected to arrive there
    // through its position, not through a velocity.
    frames(32);
    expectNear(o->position(), o->forward() * (2.0f * 32 * kDt), 1e-3f);
}

TEST_F(AnimatorTest, on_animator_move_takes_root_motion_over)
{
    GameObject* o = spawn(R"({"name": "Actor", "components": [
        {"type": "Animator", "controller": "test_locomotion", "applyRootMotion": true}]})");
    auto* a = o->getComponent<Animator>();
    glm::vec3 total(0.0f);
    int calls = 0;
    // Once set, this function receives each frame's motion in place of the object, which is why
    // the position stays at the origin below. It refers to local variables of this test, so it
    // must not be called after the test has returned.
    a->onAnimatorMove = [&](Animator& self, glm::vec3 delta)
    {
        EXPECT_EQ(&self, a);
        total += delta;
        ++calls;
    };
    a->setFloat("Speed", 1.0f);
    a->play("Move");
    frames(16);
    EXPECT_EQ(calls, 16);
    expectNear(total, o->forward() * (2.0f * 16 * kDt));
    // Holds the last update's share alone, 2 m/s / 64 = 0.031 m, while the callback summed 16 of
    // them to 0.5 m.
    expectNear(a->deltaPosition(), o->forward() * (2.0f * kDt));
    expectNear(o->position(), glm::vec3(0.0f));
}

// ----------------------------------------------------------------------------- without a controller

TEST_F(AnimatorTest, an_animator_without_a_controller_keeps_every_parameter_it_is_given)
{
    GameObject* o = spawn(R"({"name": "Actor", "components": [{"type": "Animator"}]})");
    auto* a = o->getComponent<Animator>();
    // Without a controller there is no list to check names against, so setting a value creates the
    // parameter with the type of the setter used.
    a->setInteger("type", 2);
    a->setFloat("speed", 0.5f);
    a->setBool("canPunch", true);
    a->setTrigger("Dead");
    frames(10);
    EXPECT_EQ(a->getInteger("type"), 2);
    EXPECT_FLOAT_EQ(a->getFloat("speed"), 0.5f);
    EXPECT_TRUE(a->getBool("canPunch"));
    // No transition exists to use the trigger up, so it is still set after ten frames.
    EXPECT_TRUE(a->getBool("Dead"));
    EXPECT_EQ(a->currentState().name, "");
    EXPECT_EQ(a->currentState().tag, "");
    EXPECT_EQ(reflected(a, "state").asText(), "");
    EXPECT_FALSE(a->hasParameter("never"));
    EXPECT_EQ(a->getInteger("never"), 0);
    EXPECT_EQ(a->getFloat("type"), 0.0f) << "read as another type: the default, quietly";

    // As a script sees it: any name reads, as nothing until given, and takes the type it is given.
    Value v;
    // A read succeeds for a name that was never given and returns null; hasParameter() is what
    // tells the two apart. With a controller the same read fails.
    ASSERT_TRUE(readNamed(a, "param.fresh", v));
    EXPECT_TRUE(v.isNull());
    std::string err;
    EXPECT_TRUE(writeNamed(a, "param.fresh", Value(3), err)) << err;
    ASSERT_TRUE(readNamed(a, "param.fresh", v));
    EXPECT_TRUE(v.isInt());
    EXPECT_EQ(v.asInt(), 3);
    // A later write may change the type: the int 3 becomes a bool. With a controller the type is
    // fixed and such a write is refused.
    EXPECT_TRUE(writeNamed(a, "param.fresh", Value(true), err)) << err;
    EXPECT_TRUE(a->getBool("fresh"));
    EXPECT_FALSE(a->play("Idle", err));
    EXPECT_NE(err.find("has no controller"), std::string::npos) << err;
    // Covers the whole test, including the read of an int as a float above.
    EXPECT_EQ(countLog("Animator on"), 0) << "nothing to complain about without a controller";
}

TEST_F(AnimatorTest, parameters_outside_the_controller_are_ignored_and_logged_once)
{
    Animator* a = actor("test_combat");
    for (int i = 0; i < 5; ++i)
    {
        a->setFloat("Nope", 1.0f);
        // Refused, not rounded: the value stays at 0 instead of turning into 2 or 3.
        a->setFloat("HitNumber", 2.5f); // an int
    }
    EXPECT_FALSE(a->hasParameter("Nope"));
    EXPECT_EQ(a->getInteger("HitNumber"), 0);
    // Five attempts on each name leave one line each, so a mistake repeated every frame does not
    // flood the log.
    EXPECT_EQ(countLog("parameter \"Nope\" is not in controller \"test_combat\""), 1);
    EXPECT_EQ(countLog("parameter \"HitNumber\" is int, not float"), 1);
}

TEST_F(AnimatorTest, parameter_ids_reach_the_same_parameters_as_names)
{
    Animator* a = actor("test_locomotion");
    const int speed = Animator::parameterId("Speed");
    const int grounded = Animator::parameterId("Grounded");
    // Asking again gives the same number. The lookup is static and tied to no animator, so a
    // caller may fetch an id once and keep it.
    EXPECT_EQ(Animator::parameterId("Speed"), speed);
    EXPECT_NE(speed, grounded);
    a->setFloat(speed, 0.75f);
    EXPECT_FLOAT_EQ(a->getFloat("Speed"), 0.75f);
    a->setBool(grounded, false);
    EXPECT_FALSE(a->getBool(grounded));
    // The damped form takes an id as well. One step of 1/60 s toward 0 must end strictly between 0
    // and 0.75.
    a->setFloat(speed, 0.0f, 0.1f, 1.0f / 60.0f);
    EXPECT_GT(a->getFloat(speed), 0.0f);
    EXPECT_LT(a->getFloat(speed), 0.75f);
}

// ----------------------------------------------------------------------------- scripts, scenes, copies

TEST_F(AnimatorTest, the_tool_services_put_an_animator_in_a_state_and_read_and_write_its_parameters)
{
    Animator* a = actor("test_combat", R"({"type": "AnimEventProbe"})");
    std::string err;
    ASSERT_TRUE(animationService().playState(a, "Kick", err)) << err;
    EXPECT_TRUE(a->isName("Kick"));
    // Through another component of the same object, as `anim-state OBJ STATE` may resolve.
    ASSERT_TRUE(animationService().playState(a->gameObject()->getComponent<EventProbe>(), "Death", err)) << err;
    EXPECT_TRUE(a->isName("Death"));
    EXPECT_FALSE(animationService().playState(a, "Nope", err));
    // The message names both the state and the controller, so a tool can show it as it is.
    EXPECT_NE(err.find("no state \"Nope\" in controller \"test_combat\""), std::string::npos) << err;

    ASSERT_TRUE(writeNamed(a, "param.HitNumber", Value(4), err)) << err;
    EXPECT_EQ(a->getInteger("HitNumber"), 4);
    // Writing true to a trigger through its name has the effect of setTrigger().
    ASSERT_TRUE(writeNamed(a, "param.Dead", Value(true), err)) << err;
    EXPECT_TRUE(a->getBool("Dead"));
    Value v;
    ASSERT_TRUE(readNamed(a, "param.HitNumber", v));
    EXPECT_TRUE(v.isInt());
    EXPECT_EQ(v.asInt(), 4);

    // A text is not turned into a number; the refusal names the parameter and its type.
    EXPECT_FALSE(writeNamed(a, "param.HitNumber", Value("four"), err));
    EXPECT_NE(err.find("parameter \"HitNumber\" is int, got"), std::string::npos) << err;
    EXPECT_FALSE(writeNamed(a, "param.Nope", Value(1), err));
    EXPECT_NE(err.find("no parameter \"Nope\""), std::string::npos) << err;
    EXPECT_FALSE(readNamed(a, "param.Nope", v));
}

TEST_F(AnimatorTest, an_animator_answers_only_for_its_parameters_and_leaves_every_other_name_alone)
{
    GameObject* o = spawn(R"({"name": "Other", "components": [{"type": "AnimEventProbe"}]})");
    Component* other = o->getComponent<EventProbe>();
    Animator* a = actor("test_combat");
    Value v;
    std::string err;
    EXPECT_FALSE(readNamed(other, "param.Speed", v)) << "a component that is no animator has no parameters";
    // The hook answers no for names outside its own prefix. Claiming them would hide the property
    // that belongs to every component.
    EXPECT_FALSE(readNamed(a, "enabled", v)) << "enabled is every component's, not the animator's to answer";
    EXPECT_TRUE(readNamed(a, "param.HitNumber", v));
    EXPECT_FALSE(writeNamed(a, "enabled", Value(false), err));
    // The refused write must also have left no effect behind.
    EXPECT_TRUE(a->enabled());
    EXPECT_FALSE(animationService().playState(other, "Idle", err)) << "no animator on that object";
    EXPECT_NE(err.find("has no Animator"), std::string::npos) << err;
}

TEST_F(AnimatorTest, scene_fields_load_and_a_new_controller_rebinds_parameters_and_state)
{
    GameObject* o = spawn(R"({"name": "Actor", "components": [{"type": "Animator", "controller": "test_combat",
        "applyRootMotion": true, "avatar": "smipleavatar", "speed": 1.5}]})");
    auto* a = o->getComponent<Animator>();
    EXPECT_TRUE(a->applyRootMotion);
    EXPECT_EQ(a->avatar, "smipleavatar");
    EXPECT_FLOAT_EQ(a->speed, 1.5f);
    EXPECT_EQ(reflected(a, "controller").asText(), "test_combat");
    a->avatar = "bigavatar"; // a rig swap changes nothing else
    EXPECT_TRUE(a->isName("Idle"));

    std::string err;
    // Setting the field is enough to switch controllers. The animator stands at the new entry
    // state without a frame in between, the old parameters are gone and the new ones hold their
    // starting values.
    ASSERT_TRUE(a->type().field("controller")->set(a, Value("test_timing"), err)) << err;
    EXPECT_TRUE(a->isName("Loop"));
    EXPECT_TRUE(a->hasParameter("Rate"));
    EXPECT_FALSE(a->hasParameter("HitNumber"));
    EXPECT_FLOAT_EQ(a->getFloat("Rate"), 0.5f);
}

TEST_F(AnimatorTest, a_copy_plays_the_same_controller_from_its_entry)
{
    GameObject* t = spawn(R"({"name": "Guard", "components": [{"type": "Animator", "controller": "test_combat",
        "avatar": "bigavatar", "applyRootMotion": true}]})");
    auto* original = t->getComponent<Animator>();
    // Moves the original away from its entry state, so that a copy which took over the running
    // state would show up as "Kick".
    original->play("Kick");
    GameObject* copy = World::get().instantiate(t);
    auto* a = copy->getComponent<Animator>();
    EXPECT_TRUE(a->isName("Idle"));
    EXPECT_EQ(a->avatar, "bigavatar");
    EXPECT_TRUE(a->applyRootMotion);
    a->setInteger("HitNumber", 1);
    a->setTrigger("HitTrigger");
    frames(1);
    EXPECT_TRUE(a->isName("Punch"));
    // The parameters are separate: the copy's trigger and number moved the copy alone.
    EXPECT_FALSE(original->isName("Punch"));
}
