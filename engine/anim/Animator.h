#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Services.h"

namespace zorvel
{
struct OperationInfo;

/// What the current state of layer 0 looks like now. The texts point into the controller, so
/// read them before the animator's controller is changed.
struct AnimatorStateInfo
{
    std::string_view name;
    std::string_view tag;
    float normalizedTime = 0.0f; ///< plays so far: 0.5 half-way through the first, 2.25 a quarter into the third
    float length = 0.0f;         ///< s of one play at speed 1
    bool loop = false;

    bool isName(std::string_view n) const { return name == n; }
    bool isTag(std::string_view t) const { return tag == t; }
};

/// Plays an animator controller on its object: keeps the parameters, runs the state graph of layer 0
/// once per frame in game time, fires the states' events and gives the object the states' root
/// motion. Transitions are instant (there is no pose, so nothing to blend).
class Animator : public Component
{
    ZV_COMPONENT(Animator)
public:
    /// The graph to play. Without one the animator keeps every parameter it is given and reports
    /// a state named "" with no tag, so game code runs on objects whose animation is not made yet.
    AssetRef<AnimatorController> controller;
    /// Whether the current state's root motion moves the object (game code switches it, e.g. off
    /// while a navigation agent steers).
    bool applyRootMotion = false;
    /// The rig the model is bound to: a name the renderer shows; the game swaps it with the body.
    std::string avatar;
    /// Playback multiplier over every state (1: as authored).
    float speed = 1.0f;

    /// Set by game code to take root motion over: called on every update with the world-space
    /// move (m) the current state gives this update, instead of the animator moving anything.
    std::function<void(Animator&, glm::vec3 deltaPosition)> onAnimatorMove;

    /// A stable number for a parameter name, so hot code can keep ids instead of texts.
    static int parameterId(std::string_view name);

    void setInteger(std::string_view name, int value);
    void setInteger(int id, int value);
    int getInteger(std::string_view name) const;
    int getInteger(int id) const;
    void setFloat(std::string_view name, float value);
    void setFloat(int id, float value);
    /// Moves the parameter toward `value` like a critically damped spring taking about `dampTime` s,
    /// advanced by `deltaTime` s: never past the target when the target holds still.
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void setFloat(int id, float value, float dampTime, float deltaTime);
    float getFloat(std::string_view name) const;
    float getFloat(int id) const;
    void setBool(std::string_view name, bool value);
    void setBool(int id, bool value);
    bool getBool(std::string_view name) const;
    bool getBool(int id) const;
    /// A trigger stays set until a transition that tests it fires (which consumes it) or it is reset.
    void setTrigger(std::string_view name);
    void setTrigger(int id);
    void resetTrigger(std::string_view name);
    void resetTrigger(int id);
    bool hasParameter(std::string_view name) const;

    /// A parameter as a script reads it (int, float or bool; a trigger reads as whether it is set).
    /// Without a controller every name reads, as nothing until it is given.
    bool readParameter(std::string_view name, Value& out) const;
    /// A parameter as a script writes it; a trigger takes true (set) or false (reset).
    bool writeParameter(std::string_view name, const Value& v, std::string& err);

    AnimatorStateInfo currentState() const;
    bool isName(std::string_view stateName) const { return currentState().isName(stateName); }
    bool isTag(std::string_view tag) const { return currentState().isTag(tag); }
    float normalizedTime() const { return currentState().normalizedTime; }

    /// Enters a state of the controller now, at the given normalised time, as a transition would.
    bool play(std::string_view stateName, std::string& err, float normalizedTime = 0.0f);
    /// As above; an unknown state is logged.
    void play(std::string_view stateName);
    /// A state put in from outside the game (a test script): as play, and the triggers set before it
    /// are dropped, so no transition already asked for carries the animator elsewhere. Every reader
    /// sees this state until the game asks for something new.
    bool force(std::string_view stateName, std::string& err);

    /// For the body's pose: the bound controller (null without one), the current state's index in
    /// it, a count of state entries (it changes whenever a state begins) and the fade of the
    /// transition that began the current state (s; a `play` fades as a transition does).
    const AnimatorController* boundController() const
    {
        sync();
        return m_bound.get();
    }
    int stateIndex() const { return m_state; }
    std::uint64_t stateEntries() const { return m_entries; }
    float entryFade() const { return m_entryFade; }
    /// A parameter by its place in the bound controller, as a number (bools and triggers 0 or 1).
    float parameterValue(int index) const;

    /// World-space move (m) the current state gave over the last update.
    glm::vec3 deltaPosition() const { return m_deltaPosition; }

    /// One update of dt s of game time: the state's time, its root motion, its events, then at most
    /// one transition. The animation subsystem calls it once per frame; dt 0 changes nothing.
    void advance(float dt);

    ~Animator() override;
    void onEnable() override;
    void onDisable() override;
    bool onLoaded(std::string& err) override;

private:
    friend class AnimSystem;

    struct Param
    {
        std::string name;
        int id = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        int i = 0;
        float f = 0.0f;
        bool b = false;            ///< bools, and whether a trigger is set
        float dampVelocity = 0.0f; ///< units/s of the damped setFloat, kept between calls
    };
    struct EventTarget
    {
        Ref<Component> component;
        const OperationInfo* op = nullptr;
    };

    /// Picks up a controller changed through its field (scene file, script, game code).
    void sync() const;
    void bind();
    bool resolveEvents(std::string& err);
    void enterState(int state, double normalizedTime);
    const Param* findParam(std::string_view name) const;
    const Param* findParam(int id) const;
    /// The parameter to write, or null (logged) when the controller has none of that name and type.
    Param* writable(std::string_view name, AnimatorParameterType type);
    Param* writable(int id, AnimatorParameterType type);
    const Param* readable(std::string_view name, AnimatorParameterType type) const;
    const Param* readable(int id, AnimatorParameterType type) const;
    bool typeFits(const Param& p, AnimatorParameterType type) const;
    void warnOnce(const std::string& what) const;
    void warnParam(std::string_view name, const std::string& what) const;
    float playbackRate(const AnimatorState& s) const;
    bool ready(const AnimatorTransition& t) const;
    void take(const AnimatorTransition& t);
    void tryTransitions(const AnimatorController& c);
    void fireEvents(const AnimatorController& c, const AnimatorState& s, double from, double to);
    void moveByRootMotion(glm::vec3 delta, bool keepVertical, float dt);

    std::shared_ptr<const AnimatorController> m_bound;    ///< the controller the runtime state below belongs to
    std::vector<Param> m_params;                          ///< in the controller's order when one is bound
    std::vector<std::vector<EventTarget>> m_eventTargets; ///< by AnimatorEvent::index
    bool m_eventsResolved = false;
    int m_state = -1;            ///< index into the controller's states; -1 without a controller
    double m_time = 0.0;         ///< normalised time of the current state (plays, counting loops)
    bool m_justEntered = false;  ///< events at the entry time still to fire
    std::uint64_t m_entries = 0; ///< counts state entries, so an event that changes state stops the rest
    float m_entryFade = 0.15f;   ///< s: the fade of the transition into the current state
    glm::vec3 m_deltaPosition{0.0f};
    mutable std::vector<std::string> m_warned; ///< problems already logged, to log each once
    int m_listSlot = -1;                       ///< place in the animation subsystem's list
};

/// Scripts' `anim-state`: an animator put into a state now.
AnimationService& animationService();
} // namespace zorvel
