#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Value.h"

namespace zorvel
{
enum class AnimatorParameterType
{
    Int,
    Float,
    Bool,
    Trigger
};

/// Printable name of a parameter type, as controller files write it ("int", "float", "bool", "trigger").
const char* parameterTypeName(AnimatorParameterType t);

struct AnimatorParameter
{
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    int intDefault = 0;        ///< value of an int parameter when the animator starts
    float floatDefault = 0.0f; ///< value of a float parameter when the animator starts
    bool boolDefault = false;  ///< value of a bool parameter when the animator starts (triggers start unset)
};

enum class AnimatorConditionOp
{
    Greater,
    Less,
    Equals,
    NotEqual,
    If,   ///< a bool is true, a trigger is set
    IfNot ///< a bool is false, a trigger is not set
};

struct AnimatorCondition
{
    int parameter = -1; ///< index into AnimatorController::parameters, resolved at load
    AnimatorConditionOp op = AnimatorConditionOp::If;
    float threshold = 0.0f; ///< compared against float parameters
    int intThreshold = 0;   ///< compared against int parameters
};

struct AnimatorTransition
{
    int target = -1; ///< index into AnimatorController::states, resolved at load
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalised time of the source state (loops counted: 2.5 is half-way through the third play)
    /// from which on the transition may fire.
    float exitTime = 0.0f;
    /// Any-state transitions only: whether the transition may restart the state it leads to.
    bool canTransitionToSelf = false;
    /// s over which the body's pose blends from the old state's into the new one's. Only the look:
    /// the state changes at once either way.
    float fade = 0.15f;
};

/// A call made when a state's normalised time crosses `time` (in every loop of a looping state).
struct AnimatorEvent
{
    float time = 0.0f; ///< normalised, 0 to 1
    std::string operation;
    std::vector<Value> arguments; ///< none, or the one "argument" of the file, ready to pass
    int index = 0;                ///< place among all events of the controller, so animators keep one target table
};

/// Motion a state gives its object while it plays: a velocity in the object's own axes.
struct AnimatorRootMotion
{
    bool present = false;
    glm::vec3 velocity{0.0f}; ///< m/s at normal playback speed: x right, y up, z forward
    int scaleParameter = -1;  ///< a float parameter the velocity is multiplied by (-1: none)
};

/// Which clip of the body's rig a state plays. The state's normalised time runs the clip (a clip
/// spans 0 to 1), so a state's length is also its clip's.
struct AnimatorMotion
{
    enum class Kind
    {
        None,  ///< the clip named as the state, if the rig has one
        Clip,  ///< clips[0]
        Pick,  ///< clips[value of the int parameter - base], read as the state begins
        Blend, ///< between clips by the float parameter, at the thresholds `at`
    };
    Kind kind = Kind::None;
    std::vector<std::string> clips;
    std::vector<float> at; ///< Blend: rising parameter values, one per clip
    int parameter = -1;    ///< Pick and Blend
    int base = 1;          ///< Pick: the parameter value of clips[0]
};

/// A clip over part of the body while a bool parameter holds (arms full while carrying).
struct AnimatorOverlay
{
    int parameter = -1; ///< a bool
    std::string clip;
    std::string bone;        ///< the overlay turns this bone and every bone below it
    std::vector<int> states; ///< the states it shows in (none listed: every state), so a blow is not held back
};

struct AnimatorState
{
    std::string name;
    std::string tag;
    float length = 1.0f; ///< s of one play at speed 1
    bool loop = false;
    /// A state nothing leaves by an any-state transition (a death): triggers still pending from the
    /// blow that killed cannot pull the body back up.
    bool final = false;
    float speed = 1.0f;      ///< playback multiplier
    int speedParameter = -1; ///< a float parameter the playback speed is multiplied by (-1: none)
    AnimatorRootMotion rootMotion;
    AnimatorMotion motion;
    std::vector<AnimatorEvent> events; ///< sorted by time
    std::vector<AnimatorTransition> transitions;
};

/// An animator controller: the parameters and the state graph of layer 0, read from
/// assets/anim/NAME.json. Loading checks every name and type once, so the runtime never meets a
/// dangling state or parameter.
class AnimatorController
{
public:
    static constexpr const char* folder = "anim";
    static constexpr const char* extension = ".json";
    static std::shared_ptr<AnimatorController> loadFile(const std::filesystem::path& path, std::string& err);
    /// Reads controller JSON; on failure returns null with `err` naming the place in the text.
    static std::shared_ptr<AnimatorController> parse(const std::string& text, std::string& err);

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions; ///< tried before the current state's own
    std::vector<AnimatorOverlay> overlays;
    int entry = 0;      ///< the state an animator starts in
    int eventCount = 0; ///< events over all states

    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;
};
} // namespace zorvel
