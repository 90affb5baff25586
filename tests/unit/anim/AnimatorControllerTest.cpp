// Controller files: what a good one reads as, and how a broken one is refused.
#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"
#include "engine/core/TypeBuilder.h"
#include "tests/unit/anim/AnimFixture.h"

using namespace zorvel;
using namespace zorvel::animtest;

namespace
{
// Adds nothing to AnimTest; it gives these tests their own suite name while keeping its
// registration, setup and teardown.
class ControllerFileTest : public AnimTest
{
};

/// A one-state controller with `stateExtra` inside the state and `top` beside "states".
std::string oneState(const std::string& stateExtra, const std::string& top = "")
{
    // There are in fact two states: A takes the extra text, and B is there as a valid transition
    // target. One parameter of each type lets a case pick a mismatch by name. For example,
    // stateExtra "loop": 1 gives {"name": "A", "loop": 1}, and an empty string adds no comma, so
    // the JSON stays valid.
    return R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "On", "type": "bool"},
                              {"name": "Speed", "type": "float"}, {"name": "Count", "type": "int"}],
               "states": [{"name": "A")" +
           (stateExtra.empty() ? "" : ", " + stateExtra) + R"(}, {"name": "B"}])" + (top.empty() ? "" : ", " + top) +
           "}";
}
} // namespace

TEST_F(ControllerFileTest, a_controller_file_reads_as_its_parameters_states_and_transitions)
{
    std::string err;
    auto c = Assets::load<AnimatorController>("test_combat", err);
    ASSERT_TRUE(c) << err;

    // Sizes are asserted before elements are indexed, so a short list ends the test instead of
    // reading past its end.
    ASSERT_EQ(c->parameters.size(), 5u);
    EXPECT_EQ(c->parameters[0].name, "HitNumber");
    EXPECT_EQ(c->parameters[0].type, AnimatorParameterType::Int);
    EXPECT_EQ(c->parameters[1].type, AnimatorParameterType::Trigger);

    // The entry state is held as a signed index into states, as is what findState returns, hence
    // the casts.
    EXPECT_EQ(c->states[static_cast<std::size_t>(c->entry)].name, "Idle");
    const AnimatorState& reaction = c->states[static_cast<std::size_t>(c->findState("Reaction"))];
    EXPECT_EQ(reaction.tag, "HitTag");
    EXPECT_FLOAT_EQ(reaction.length, 0.6f);
    EXPECT_FALSE(reaction.loop);
    ASSERT_EQ(reaction.transitions.size(), 1u);
    EXPECT_TRUE(reaction.transitions[0].hasExitTime);
    // Targets are resolved to state indices on reading, so the check compares numbers and not
    // names.
    EXPECT_EQ(reaction.transitions[0].target, c->findState("Idle"));

    const AnimatorState& idle = c->states[static_cast<std::size_t>(c->findState("Idle"))];
    ASSERT_EQ(idle.transitions.size(), 2u);
    ASSERT_EQ(idle.transitions[0].conditions.size(), 2u);
    EXPECT_EQ(idle.transitions[0].conditions[1].op, AnimatorConditionOp::Equals);
    // An int parameter's condition keeps its threshold in an int field of its own.
    EXPECT_EQ(idle.transitions[0].conditions[1].intThreshold, 1);

    // Transitions from any state sit in a list of the controller, apart from those of the states.
    // The flag is checked both ways, so a reader that gave it one fixed value would fail one of
    // the two lines.
    ASSERT_EQ(c->anyStateTransitions.size(), 3u);
    EXPECT_FALSE(c->anyStateTransitions[1].canTransitionToSelf);
    EXPECT_TRUE(c->anyStateTransitions[2].canTransitionToSelf);
}

TEST_F(ControllerFileTest, events_are_kept_in_time_order_with_their_arguments)
{
    std::string err;
    auto c = Assets::load<AnimatorController>("test_events", err);
    ASSERT_TRUE(c) << err;
    const AnimatorState& attack = c->states[0];
    ASSERT_EQ(attack.events.size(), 3u);
    // Times are fractions of the state's length, and both ends, 0 and 1, are accepted.
    EXPECT_FLOAT_EQ(attack.events[0].time, 0.0f);
    EXPECT_FLOAT_EQ(attack.events[1].time, 0.4f);
    EXPECT_FLOAT_EQ(attack.events[2].time, 1.0f);
    // An event without an argument has an empty list, not a null entry; the last event carries a
    // single int.
    EXPECT_TRUE(attack.events[1].arguments.empty());
    ASSERT_EQ(attack.events[2].arguments.size(), 1u);
    EXPECT_EQ(attack.events[2].arguments[0].asInt(), 10);
    // The first state holds only three events, so this total reaches beyond it.
    EXPECT_EQ(c->eventCount, 5);
}

// The texts go straight to parse(), so no asset files are needed for the broken cases.
TEST_F(ControllerFileTest, broken_controllers_are_refused_naming_the_place)
{
    struct Case
    {
        // Owns its text because oneState() returns a temporary; a plain pointer would dangle once
        // the table was built. The expected messages are literals and can stay pointers.
        std::string text;
        const char* mustMention;
    };
    const Case cases[] = {
        {"{\n  \"states\": [\n    {\"name\": }\n  ]\n}", "line 3"},
        {"[1, 2]", "a controller must be a JSON object"},
        {oneState(R"("transitions": [{"to": "Nowhere", "exitTime": 1}])"),
         "states[0] \"A\".transitions[0]: unknown state \"Nowhere\""},
        {oneState(R"("transitions": [{"to": "B", "conditions": [{"param": "Hit", "op": "if"}]}])"),
         "states[0] \"A\".transitions[0].conditions[0]: unknown parameter \"Hit\""},
        {oneState(R"("transitions": [{"to": "B", "conditions": [{"param": "On", "op": "greater", "value": 1}]}])"),
         "op \"greater\" does not apply to the bool \"On\""},
        {oneState(R"("transitions": [{"to": "B", "conditions": [{"param": "Count", "op": "if"}]}])"),
         "op \"if\" does not apply to the int \"Count\""},
        {oneState(R"("transitions": [{"to": "B", "conditions": [{"param": "Speed", "op": "equals", "value": 1}]}])"),
         "floats compare with greater or less"},
        {oneState(R"("transitions": [{"to": "B", "conditions": [{"param": "Count", "op": "equals", "value": 1.5}]}])"),
         "must be a whole number"},
        {oneState(R"("transitions": [{"to": "B", "conditions": [{"param": "Count", "op": "less"}]}])"),
         "op \"less\" needs a \"value\""},
        {oneState(R"("transitions": [{"to": "B", "conditions": [{"param": "Go", "op": "sometimes"}]}])"),
         "unknown op \"sometimes\""},
        {oneState(R"("transitions": [{"to": "B"}])"), "states[0] \"A\".transitions[0]: a transition needs conditions"},
        {oneState(R"("transitions": [{"to": "B", "exitTime": 1, "canTransitionToSelf": true}])"),
         "unknown key \"canTransitionToSelf\""},
        {oneState(R"("length": "1")"), "states[0] \"A\": \"length\" must be a number, got a text"},
        {oneState(R"("length": 0)"), "\"length\" must be more than 0 s"},
        {oneState(R"("loop": 1)"), "\"loop\" must be a bool, got an int"},
        {oneState(R"("transition": [])"), "states[0] \"A\": unknown key \"transition\""},
        {oneState(R"("events": [{"time": 1.5, "operation": "Hit"}])"),
         "states[0] \"A\".events[0]: \"time\" must be a normalised time from 0 to 1"},
        {oneState(R"("events": [{"time": 0.5}])"), "states[0] \"A\".events[0]: missing \"operation\""},
        {oneState(R"("events": [{"time": 0.5, "operation": "Hit", "argument": [1]}])"), "\"argument\" must be"},
        {oneState(R"("rootMotion": {"forward": 1, "scaleParam": "On"})"),
         "states[0] \"A\".rootMotion: \"scaleParam\": parameter \"On\" is bool, a float is needed"},
        {oneState(R"("speedParam": "Nope")"), "\"speedParam\": unknown parameter \"Nope\""},
        {oneState("", R"("entry": "C")"), "entry: unknown state \"C\""},
        {oneState("", R"("anyState": [{"to": "C", "exitTime": 1}])"), "anyState[0]: unknown state \"C\""},
        {R"({"parameters": [{"name": "X", "type": "string"}], "states": [{"name": "A"}]})",
         "parameters[0] \"X\": unknown type \"string\""},
        {R"({"parameters": [{"name": "N", "type": "int", "default": true}], "states": [{"name": "A"}]})",
         "parameters[0] \"N\": \"default\" of an int must be a whole number, got a bool"},
        {R"({"parameters": [{"name": "N", "type": "int"}, {"name": "N", "type": "bool"}], "states": [{"name": "A"}]})",
         "parameters[1] \"N\": parameter declared twice"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1] \"A\": state declared twice"},
        {R"({"states": []})", "\"states\" must be a list of at least one state"},
    };
    for (const Case& c : cases)
    {
        // Declared inside the loop, so a message from an earlier case cannot satisfy a later one.
        std::string err;
        EXPECT_EQ(AnimatorController::parse(c.text, err), nullptr) << c.text;
        // Only a part of the message is matched, which leaves its other wording free to change.
        // EXPECT lets the remaining cases run after a failure.
        EXPECT_NE(err.find(c.mustMention), std::string::npos) << "wanted: " << c.mustMention << "\nerror was: " << err;
    }
}

// Here the refusal has to travel from the controller through the component's field to the scene's
// spawn call, with each layer's place kept in the message.
TEST_F(ControllerFileTest, a_scene_naming_a_broken_or_missing_controller_is_refused_with_file_and_place)
{
    struct Case
    {
        const char* controller;
        std::vector<const char*> mustMention;
    };
    // The broken controller must be reported with its file, the place inside it and the field that
    // named it. The missing one has no contents to point into, so only the asset's name and the
    // field are expected.
    const Case cases[] = {
        {"test_broken",
         {"anim/test_broken.json", "states[0] \"Idle\".transitions[0]: unknown state \"Nowhere\"",
          "Animator.controller"}},
        {"test_missing", {"no asset \"test_missing\"", "Animator.controller"}},
    };
    for (const Case& c : cases)
    {
        std::string err;
        // Calls the scene's spawn directly, since the fixture's spawn() counts a null result as a
        // failure and keeps the error text to itself.
        GameObject* o = Scenes::get().spawn(
            Json::parse(std::string(R"({"name": "Actor", "components": [{"type": "Animator", "controller": ")") +
                        c.controller + "\"}]}"),
            err);
        EXPECT_EQ(o, nullptr);
        for (const char* m : c.mustMention)
            EXPECT_NE(err.find(m), std::string::npos) << "wanted: " << m << "\nerror was: " << err;
    }
    // A refused spawn must leave no half-built object behind. SetUp emptied the world, so this one
    // check after the loop covers both cases.
    EXPECT_TRUE(World::get().roots().empty());
}
