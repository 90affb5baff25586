/*
 * Runs a state graph over named parameters: advance moves the current state's time on, applies its
 * root motion, fires the events passed on the way and then takes at most one transition.
 * Parameters, event targets and state time belong to one bound controller, and sync rebuilds them
 * through bind when the controller field holds another. A state begins in enterState, whose
 * counter lets the code notice that a callback has moved the graph. Conditions and speed settings
 * refer to parameters by index, so the parameter list keeps the controller's order while one is
 * bound.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

namespace zorvel
{
ZV_DEFINE_TYPE(Animator)

namespace
{
/// Slack on time comparisons, so a state of 0.5 s reached in ten steps of 0.05 s counts as played
/// through although the sum falls a rounding error short.
constexpr double kTimeSlack = 1e-6;
/// A tiny state under a long frame loops many times; its events fire at most this many loops a frame.
constexpr int kMaxLoopsPerUpdate = 64;

// Both directions of one mapping: names[id] is the text whose entry in ids is that id. Entries are
// only added, so an id stays valid for the whole run.
struct ParameterIds
{
    // std::less<> lets a string_view be looked up without building a string first.
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};

ParameterIds& parameterIds()
{
    // Built on first use, so ids can be asked for even while other statics are being initialised.
    static ParameterIds t;
    return t;
}

// Null for an id that was not given out. The pointer is into the vector and holds only until a new
// name is added, so callers use it at once.
const std::string* parameterName(int id)
{
    const auto& names = parameterIds().names;
    return id >= 0 && id < static_cast<int>(names.size()) ? &names[static_cast<std::size_t>(id)] : nullptr;
}

/// A critically damped spring toward `target`: fast at first, settling without overshoot, and
/// never moving away from the target, however the target moves between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // Keeps the division below finite for a very small time.
    smoothTime = std::max(0.0001f, smoothTime);
    // A target that moved behind the value stops it at once rather than letting it coast away.
    if (velocity * (target - current) < 0.0f)
        velocity = 0.0f;
    // From 0 toward 1 at rest, with smoothTime 0.1 and dt 0.05: omega is 20, x is 1 and decay
    // about 0.368. temp is -1, so the value becomes 1 - 2 * 0.368, about 0.26, and the velocity
    // about 7.4, which the next call continues from.
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // The polynomial stands in for exp(); at large steps it could carry the value past the target.
    if ((target - current > 0.0f) == (out > target))
    {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

// Tests the kinds whose mismatch can be told before the call. int and float share one test, so two
// overloads that differ only in these are not told apart and resolveEvents takes the first listed.
bool valueFitsKind(const Value& v, const std::string& kind)
{
    if (kind == "int" || kind == "float")
        return v.isNumber();
    if (kind == "bool")
        return v.isBool();
    if (kind == "text")
        return v.isText();
    return true; // enumerations and references convert (or refuse) when called
}
} // namespace

void Animator::registerType(TypeBuilder<Animator>& t)
{
    t.field("controller", &Animator::controller);
    t.field("applyRootMotion", &Animator::applyRootMotion);
    t.field("avatar", &Animator::avatar);
    t.field("speed", &Animator::speed);
    t.property("state", "text", [](const Animator& a) { return Value(std::string(a.currentState().name)); });
    t.property("stateTag", "text", [](const Animator& a) { return Value(std::string(a.currentState().tag)); });
    t.property("normalizedTime", "float", [](const Animator& a) { return Value(a.currentState().normalizedTime); });
    // Scripts reach every parameter as param.NAME.
    constexpr std::string_view kParam = "param.";
    // A script's param.Speed reaches the parameter Speed: the prefix is cut off before the name is
    // passed on. A name without the prefix is refused, by the reader with false alone and by the
    // writer with a message.
    t.namedProperties([kParam](const Animator& a, std::string_view name, Value& out)
                      { return name.starts_with(kParam) && a.readParameter(name.substr(kParam.size()), out); },
                      [kParam](Animator& a, std::string_view name, const Value& v, std::string& err)
                      {
                          if (!name.starts_with(kParam))
                          {
                              err = "no property \"" + std::string(name) + "\"";
                              return false;
                          }
                          return a.writeParameter(name.substr(kParam.size()), v, err);
                      });
}

// The first name asked for gets 0, the next 1, and so on. Ids therefore depend on the order of the
// calls and mean nothing in another run, so they must not be saved.
int Animator::parameterId(std::string_view name)
{
    ParameterIds& t = parameterIds();
    if (auto it = t.ids.find(name); it != t.ids.end())
        return it->second;
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

Animator::~Animator()
{
    // An animator destroyed while still listed would leave a dangling pointer for the next frame.
    if (m_listSlot >= 0)
        AnimSystem::get().remove(this);
}

void Animator::onEnable()
{
    AnimSystem::get().add(this);
}

void Animator::onDisable()
{
    AnimSystem::get().remove(this);
}

// Resolving the events here turns an operation no component has into a load error, rather than a
// log line in the first update.
bool Animator::onLoaded(std::string& err)
{
    sync();
    if (!m_bound)
        return true;
    if (!resolveEvents(err))
    {
        err = "controller \"" + controller.name + "\": " + err;
        return false;
    }
    return true;
}

// ----------------------------------------------------------------------------- binding

void Animator::sync() const
{
    // The controller field is written directly (scene loader, scripts, game code), so every use
    // first catches up with it; even a const read must see the controller that is set now.
    if (controller.ptr != m_bound)
        const_cast<Animator*>(this)->bind();
}

// Starts over for the controller now in the field. Parameters return to their declared defaults,
// values collected without a controller are dropped, and known problems may be logged again.
// Events are only marked unresolved: onLoaded or the next advance looks up their targets.
void Animator::bind()
{
    m_bound = controller.ptr;
    m_params.clear();
    m_eventTargets.clear();
    m_eventsResolved = false;
    m_warned.clear();
    m_deltaPosition = glm::vec3(0.0f);
    if (!m_bound)
    {
        // -1 is not a usable index, so code that reads the states tests m_bound first.
        m_state = -1;
        m_time = 0.0;
        return;
    }
    // One entry per declared parameter, in declaration order. Conditions, speedParameter and
    // scaleParameter index straight into this list, so skipping or sorting entries would make them
    // read the wrong parameter.
    m_params.reserve(m_bound->parameters.size());
    for (const AnimatorParameter& p : m_bound->parameters)
    {
        Param q;
        q.name = p.name;
        q.id = parameterId(p.name);
        q.type = p.type;
        q.i = p.intDefault;
        q.f = p.floatDefault;
        // A trigger starts unset, whatever default is declared.
        q.b = p.type == AnimatorParameterType::Bool && p.boolDefault;
        m_params.push_back(std::move(q));
    }
    // Counts as an ordinary entry, so events at time 0 of the entry state fire in the first
    // update.
    enterState(m_bound->entry, 0.0);
}

// Finds, for each event, the components on this object that have its operation, and the overload
// to call. It goes on after a failure, so the good events still work, and err keeps the first
// problem only. A component added later is not called until the events are resolved again.
bool Animator::resolveEvents(std::string& err)
{
    // Set even if resolving fails, or advance would repeat the search and its log line every
    // frame.
    m_eventsResolved = true;
    m_eventTargets.assign(static_cast<std::size_t>(m_bound->eventCount), {});
    bool ok = true;
    auto failOnce = [&](const std::string& what)
    {
        if (ok)
            err = what;
        ok = false;
    };
    for (const AnimatorState& s : m_bound->states)
        for (const AnimatorEvent& e : s.events)
        {
            const std::string which =
                "event at " + formatFloat(e.time) + " of state \"" + s.name + "\" calls \"" + e.operation + "\"";
            // The index is the event's place among the events of all states, which is why one flat
            // list of eventCount entries serves the whole controller.
            auto& targets = m_eventTargets[static_cast<std::size_t>(e.index)];
            for (const auto& c : gameObject()->components())
            {
                if (c->isDestroyed())
                    continue;
                const std::vector<const OperationInfo*> forms = c->type().overloads(e.operation);
                if (forms.empty())
                    continue;
                // Of several forms under one name, the one that takes what the event passes.
                const OperationInfo* op = forms.front();
                for (const OperationInfo* f : forms)
                    if (f->argKinds.size() == e.arguments.size() &&
                        (e.arguments.empty() || valueFitsKind(e.arguments[0], f->argKinds[0])))
                    {
                        op = f;
                        break;
                    }
                if (op->argKinds.size() != e.arguments.size())
                {
                    failOnce(which + ": " + c->type().name + "." + e.operation + " takes " +
                             std::to_string(op->argKinds.size()) + " argument(s), the event gives " +
                             std::to_string(e.arguments.size()));
                    continue;
                }
                if (!e.arguments.empty() && !valueFitsKind(e.arguments[0], op->argKinds[0]))
                {
                    failOnce(which + ": " + c->type().name + "." + e.operation + " takes a " + op->argKinds[0] +
                             ", the event gives a " + e.arguments[0].kindName());
                    continue;
                }
                targets.push_back({Ref<Component>(c.get()), op});
            }
            // Also reached when a component had the operation but with other arguments. The more
            // exact message was recorded first then, and failOnce keeps it.
            if (targets.empty())
                failOnce(which + ", which no component on \"" + gameObject()->path() + "\" has");
        }
    return ok;
}

// Entering the current state again restarts it and counts too. The flag makes the next update
// include events lying exactly at the entry time.
void Animator::enterState(int state, double normalizedTime)
{
    m_state = state;
    m_time = normalizedTime;
    m_justEntered = true;
    ++m_entries;
}

// ----------------------------------------------------------------------------- parameters

const Animator::Param* Animator::findParam(std::string_view name) const
{
    // Catching up first means the result is never from a replaced controller's list. The pointer
    // holds until the next bind or until a parameter is added.
    sync();
    for (const Param& p : m_params)
        if (p.name == name)
            return &p;
    return nullptr;
}

const Animator::Param* Animator::findParam(int id) const
{
    sync();
    for (const Param& p : m_params)
        if (p.id == id)
            return &p;
    return nullptr;
}

void Animator::warnOnce(const std::string& what) const
{
    // Game code sets parameters every frame: one line per problem is enough to find it.
    if (std::find(m_warned.begin(), m_warned.end(), what) != m_warned.end())
        return;
    m_warned.push_back(what);
    const std::string where = gameObject() ? gameObject()->path() : std::string("(no object)");
    log("Animator on \"" + where + "\": " + what);
}

void Animator::warnParam(std::string_view name, const std::string& what) const
{
    warnOnce("parameter \"" + std::string(name) + "\" " + what);
}

bool Animator::typeFits(const Param& p, AnimatorParameterType type) const
{
    if (p.type == type)
        return true;
    warnParam(p.name, std::string("is ") + parameterTypeName(p.type) + ", not " + parameterTypeName(type));
    return false;
}

// With a controller, an unknown name or a wrong type is logged and gives null, so the setter does
// nothing. Without one, the parameter is created or changes type: setBool and then setInteger on
// one name leave an Int, and getBool on it then gives false.
Animator::Param* Animator::writable(std::string_view name, AnimatorParameterType type)
{
    if (const Param* found = findParam(name))
    {
        auto* p = const_cast<Param*>(found);
        // Without a controller nothing declares types: the last writer's type holds.
        if (!m_bound)
            p->type = type;
        return typeFits(*p, type) ? p : nullptr;
    }
    if (m_bound)
    {
        warnParam(name, "is not in controller \"" + controller.name + "\"");
        return nullptr;
    }
    Param p;
    p.name = std::string(name);
    p.id = parameterId(name);
    p.type = type;
    m_params.push_back(std::move(p));
    return &m_params.back();
}

// Goes by name rather than searching for the id, so both forms share the same creation and type
// rules.
Animator::Param* Animator::writable(int id, AnimatorParameterType type)
{
    const std::string* name = parameterName(id);
    if (!name)
    {
        warnOnce("no parameter has the id " + std::to_string(id));
        return nullptr;
    }
    return writable(*name, type);
}

// Null means that the getter returns its default of 0 or false. With a controller the reason is
// logged once; without one a missing parameter is normal and stays silent.
const Animator::Param* Animator::readable(std::string_view name, AnimatorParameterType type) const
{
    const Param* p = findParam(name);
    if (!p)
    {
        if (m_bound)
            warnParam(name, "is not in controller \"" + controller.name + "\"");
        return nullptr;
    }
    // Reading whether a trigger is set is as good as reading a bool.
    if (type == AnimatorParameterType::Bool && p->type == AnimatorParameterType::Trigger)
        return p;
    // Without a controller there is no declared type to be wrong about: the read gets the default.
    if (!m_bound && p->type != type)
        return nullptr;
    return typeFits(*p, type) ? p : nullptr;
}

// Unlike a write, a read with an unknown id is not logged.
const Animator::Param* Animator::readable(int id, AnimatorParameterType type) const
{
    const std::string* name = parameterName(id);
    return name ? readable(*name, type) : nullptr;
}

void Animator::setInteger(std::string_view name, int value)
{
    if (Param* p = writable(name, AnimatorParameterType::Int))
        p->i = value;
}

void Animator::setInteger(int id, int value)
{
    if (Param* p = writable(id, AnimatorParameterType::Int))
        p->i = value;
}

int Animator::getInteger(std::string_view name) const
{
    const Param* p = readable(name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}

int Animator::getInteger(int id) const
{
    const Param* p = readable(id, AnimatorParameterType::Int);
    return p ? p->i : 0;
}

void Animator::setFloat(std::string_view name, float value)
{
    if (Param* p = writable(name, AnimatorParameterType::Float))
    {
        p->f = value;
        // A value set outright ends any damped movement. Left alone, the old velocity would push
        // the next damped call off from a speed that no longer applies.
        p->dampVelocity = 0.0f;
    }
}

// Forwards to the form by name, so clearing the damping velocity is written only once.
void Animator::setFloat(int id, float value)
{
    const std::string* name = parameterName(id);
    if (name)
        setFloat(*name, value);
    else
        warnOnce("no parameter has the id " + std::to_string(id));
}

// Meant to be called repeatedly: each call takes one step and leaves its velocity in the parameter
// for the next. A dampTime of 0 or less sets the value at once, and a deltaTime of 0 or less
// leaves it where it is.
void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime)
{
    Param* p = writable(name, AnimatorParameterType::Float);
    if (!p)
        return;
    if (dampTime <= 0.0f)
    {
        p->f = value;
        p->dampVelocity = 0.0f;
        return;
    }
    if (deltaTime > 0.0f)
        p->f = smoothDamp(p->f, value, p->dampVelocity, dampTime, deltaTime);
}

void Animator::setFloat(int id, float value, float dampTime, float deltaTime)
{
    const std::string* name = parameterName(id);
    if (name)
        setFloat(*name, value, dampTime, deltaTime);
    else
        warnOnce("no parameter has the id " + std::to_string(id));
}

float Animator::getFloat(std::string_view name) const
{
    const Param* p = readable(name, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}

float Animator::getFloat(int id) const
{
    const Param* p = readable(id, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}

void Animator::setBool(std::string_view name, bool value)
{
    if (Param* p = writable(name, AnimatorParameterType::Bool))
        p->b = value;
}

void Animator::setBool(int id, bool value)
{
    if (Param* p = writable(id, AnimatorParameterType::Bool))
        p->b = value;
}

bool Animator::getBool(std::string_view name) const
{
    const Param* p = readable(name, AnimatorParameterType::Bool);
    return p && p->b;
}

bool Animator::getBool(int id) const
{
    const Param* p = readable(id, AnimatorParameterType::Bool);
    return p && p->b;
}

void Animator::setTrigger(std::string_view name)
{
    if (Param* p = writable(name, AnimatorParameterType::Trigger))
        p->b = true;
}

void Animator::setTrigger(int id)
{
    if (Param* p = writable(id, AnimatorParameterType::Trigger))
        p->b = true;
}

void Animator::resetTrigger(std::string_view name)
{
    if (Param* p = writable(name, AnimatorParameterType::Trigger))
        p->b = false;
}

void Animator::resetTrigger(int id)
{
    if (Param* p = writable(id, AnimatorParameterType::Trigger))
        p->b = false;
}

bool Animator::hasParameter(std::string_view name) const
{
    return findParam(name) != nullptr;
}

bool Animator::readParameter(std::string_view name, Value& out) const
{
    const Param* p = findParam(name);
    if (!p && !m_bound)
    {
        // Every name is a parameter of an animator without a controller; one never given holds nothing.
        out = Value();
        return true;
    }
    if (!p)
        return false;
    switch (p->type)
    {
    case AnimatorParameterType::Int:
        out = Value(p->i);
        break;
    case AnimatorParameterType::Float:
        out = Value(p->f);
        break;
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
        out = Value(p->b);
        break;
    }
    return true;
}

// Settles the type first and then goes through the ordinary setters, so scripts and game code
// follow the same rules. A value that does not fit is reported through err and changes nothing.
bool Animator::writeParameter(std::string_view name, const Value& v, std::string& err)
{
    const Param* p = findParam(name);
    if (!p && m_bound)
    {
        err = "no parameter \"" + std::string(name) + "\" in controller \"" + controller.name + "\"";
        return false;
    }
    // Without a controller the value decides the type; with one the declared type does.
    AnimatorParameterType type = p ? p->type : AnimatorParameterType::Float;
    if (!m_bound)
        type = v.isBool()  ? AnimatorParameterType::Bool
               : v.isInt() ? AnimatorParameterType::Int
                           : AnimatorParameterType::Float;
    // A case that breaks instead of returning has refused the value and falls to the error below.
    switch (type)
    {
    case AnimatorParameterType::Int:
        // A float without a fraction counts as an integer: 3.0 is accepted, 2.5 is refused.
        if (!v.isInt() && !(v.isFloat() && v.asNumber() == std::floor(v.asNumber())))
            break;
        setInteger(name, static_cast<int>(v.asInt()));
        return true;
    case AnimatorParameterType::Float:
        if (!v.isNumber())
            break;
        setFloat(name, static_cast<float>(v.asNumber()));
        return true;
    case AnimatorParameterType::Bool:
        if (!v.isBool())
            break;
        setBool(name, v.asBool());
        return true;
    case AnimatorParameterType::Trigger:
        if (!v.isBool())
            break;
        if (v.asBool())
            setTrigger(name);
        else
            resetTrigger(name);
        return true;
    }
    err = "parameter \"" + std::string(name) + "\" is " + parameterTypeName(type) + ", got " + v.kindName();
    return false;
}

// ----------------------------------------------------------------------------- states

AnimatorStateInfo Animator::currentState() const
{
    // After this, a bound controller means m_state is the index of one of its states, set by bind
    // or by a later entry.
    sync();
    if (!m_bound)
        return {};
    const AnimatorState& s = m_bound->states[static_cast<std::size_t>(m_state)];
    return {s.name, s.tag, static_cast<float>(m_time), s.length, s.loop};
}

bool Animator::play(std::string_view stateName, std::string& err, float normalizedTime)
{
    sync();
    if (!m_bound)
    {
        err = "the animator on \"" + gameObject()->path() + "\" has no controller";
        return false;
    }
    const int s = m_bound->findState(stateName);
    if (s < 0)
    {
        err = "no state \"" + std::string(stateName) + "\" in controller \"" + controller.name + "\"";
        return false;
    }
    // Naming the state already playing restarts it. A negative time is raised to 0, while one
    // above 1 is kept and counts as plays already done.
    enterState(s, std::max(0.0f, normalizedTime));
    m_entryFade = 0.15f;
    return true;
}

// The triggers are cleared only once play has succeeded, so an unknown state leaves both the graph
// and the parameters as they were.
bool Animator::force(std::string_view stateName, std::string& err)
{
    if (!play(stateName, err))
        return false;
    for (Param& p : m_params)
        if (p.type == AnimatorParameterType::Trigger)
            p.b = false;
    return true;
}

// An index outside the list reads as 0, which includes any index when no parameters exist.
float Animator::parameterValue(int index) const
{
    sync();
    if (index < 0 || static_cast<std::size_t>(index) >= m_params.size())
        return 0.0f;
    const Param& p = m_params[static_cast<std::size_t>(index)];
    switch (p.type)
    {
    case AnimatorParameterType::Int:
        return static_cast<float>(p.i);
    case AnimatorParameterType::Float:
        return p.f;
    default:
        return p.b ? 1.0f : 0.0f;
    }
}

void Animator::play(std::string_view stateName)
{
    std::string err;
    if (!play(stateName, err))
        log("Animator.play: " + err);
}

float Animator::playbackRate(const AnimatorState& s) const
{
    // The factors multiply: an animator speed of 2, a state speed of 0.5 and a parameter of 3 give
    // 3. A negative product becomes 0 and holds the state still.
    float rate = speed * s.speed;
    if (s.speedParameter >= 0)
        rate *= m_params[static_cast<std::size_t>(s.speedParameter)].f;
    // No reverse playback: time only runs forward, so events and exit times stay well defined.
    return std::max(0.0f, rate);
}

// All conditions must hold, and a transition with neither conditions nor an exit time is ready at
// once. m_time counts loops and is not wrapped, so an exit time of 0.75 stays reached from then
// on: a condition that first holds at 2.1 fires without waiting for 2.75.
bool Animator::ready(const AnimatorTransition& t) const
{
    if (t.hasExitTime && m_time + kTimeSlack < t.exitTime)
        return false;
    for (const AnimatorCondition& c : t.conditions)
    {
        const Param& p = m_params[static_cast<std::size_t>(c.parameter)];
        bool holds = false;
        switch (c.op)
        {
        case AnimatorConditionOp::Greater:
            // Int parameters are compared as integers, because a float cannot tell 16777216 from
            // 16777217.
            holds = p.type == AnimatorParameterType::Int ? p.i > c.intThreshold : p.f > c.threshold;
            break;
        case AnimatorConditionOp::Less:
            holds = p.type == AnimatorParameterType::Int ? p.i < c.intThreshold : p.f < c.threshold;
            break;
        case AnimatorConditionOp::Equals:
            holds = p.i == c.intThreshold;
            break;
        case AnimatorConditionOp::NotEqual:
            holds = p.i != c.intThreshold;
            break;
        case AnimatorConditionOp::If:
            holds = p.b;
            break;
        case AnimatorConditionOp::IfNot:
            holds = !p.b;
            break;
        }
        if (!holds)
            return false;
    }
    return true;
}

void Animator::take(const AnimatorTransition& t)
{
    // The transition uses up the triggers it tested, so one setTrigger fires one transition.
    for (const AnimatorCondition& c : t.conditions)
    {
        Param& p = m_params[static_cast<std::size_t>(c.parameter)];
        // Only a trigger tested for being set is used up. One tested with IfNot is already clear
        // when the transition fires.
        if (p.type == AnimatorParameterType::Trigger && c.op == AnimatorConditionOp::If)
            p.b = false;
    }
    enterState(t.target, 0.0);
    m_entryFade = t.fade;
}

// Transitions open to any state come before the state's own, and within each list the first ready
// one wins, so their order is their priority. A final state ignores the first list but can still
// leave through its own. Returning after one take means that a chain of ready transitions advances
// one state per update.
void Animator::tryTransitions(const AnimatorController& c)
{
    const AnimatorState& current = c.states[static_cast<std::size_t>(m_state)];
    if (!current.final)
        for (const AnimatorTransition& t : c.anyStateTransitions)
            if ((t.target != m_state || t.canTransitionToSelf) && ready(t))
            {
                take(t);
                return;
            }
    for (const AnimatorTransition& t : current.transitions)
        if (ready(t))
        {
            take(t);
            return;
        }
}

// Calls the events passed in this update, loop by loop. In a looping state going from 0.9 to 1.2,
// loops 0 and 1 are examined: an event at 0.1 gives 0.1, already behind, and then 1.1, which
// fires.
void Animator::fireEvents(const AnimatorController& c, const AnimatorState& s, double from, double to)
{
    if (s.events.empty())
        return;
    // Event k + time of loop k fires in the update whose span (from, to] holds it.
    const int firstLoop = std::max(0, static_cast<int>(std::floor(from + kTimeSlack)));
    // A state that does not loop has only loop 0. Its time runs on past 1, and from there
    // firstLoop exceeds lastLoop and nothing fires again.
    int lastLoop = s.loop ? static_cast<int>(std::floor(to + kTimeSlack)) : 0;
    // Loops beyond the limit are dropped, not carried over to the next update.
    lastLoop = std::min(lastLoop, firstLoop + kMaxLoopsPerUpdate - 1);
    // An entry changes the count, even into the same state. Binding to no controller enters
    // nothing, so the test after each call compares the controller as well.
    const std::uint64_t entries = m_entries;
    for (int k = firstLoop; k <= lastLoop; ++k)
        for (const AnimatorEvent& e : s.events)
        {
            // The slack is added at both ends, so an event a rounding error beyond this update's
            // end fires now and is then excluded from the next one.
            const double at = k + static_cast<double>(e.time);
            if (!(from + kTimeSlack < at && at <= to + kTimeSlack))
                continue;
            for (const EventTarget& target : m_eventTargets[static_cast<std::size_t>(e.index)])
            {
                // Targets were found when the events were resolved, and a component may have been
                // destroyed since, perhaps by an earlier event of this same update.
                Component* comp = target.component.get();
                if (!comp || comp->isDestroyed())
                    continue;
                std::string err;
                if (!target.op->call(comp, e.arguments, err))
                    log("animation event " + e.operation + " on \"" + gameObject()->path() + "\": " + err);
                // The call may have moved the graph on or swapped the controller: the rest is stale.
                if (m_entries != entries || m_bound.get() != &c)
                    return;
            }
        }
}

// ----------------------------------------------------------------------------- update

void Animator::advance(float dt)
{
    // A controller assigned since the last update is bound here, so its entry state already gets
    // this dt.
    sync();
    // Written as a negation so that a NaN dt is turned away together with 0 and negative ones.
    if (!(dt > 0.0f) || !m_bound)
        return;
    if (!m_eventsResolved)
    {
        // Added in code rather than loaded with a scene: events resolve now and a bad one is logged.
        std::string err;
        if (!resolveEvents(err))
            log("Animator on \"" + gameObject()->path() + "\", controller \"" + controller.name + "\": " + err);
    }
    // Held here: an event may swap the controller while its state is still being read.
    const std::shared_ptr<const AnimatorController> c = m_bound;
    const AnimatorState& s = c->states[static_cast<std::size_t>(m_state)];
    const std::uint64_t entries = m_entries;

    const double before = m_time;
    // Time is measured in plays, not seconds: at rate 1 a step of 0.05 s in a state of 0.5 s adds
    // 0.1.
    m_time += static_cast<double>(dt) * playbackRate(s) / s.length;
    // Entering at t must still fire the events at t.
    const double from = m_justEntered ? before - 2.0 * kTimeSlack : before;
    m_justEntered = false;

    // Cleared first, so a state without root motion reports no move rather than the one left by
    // the state before.
    m_deltaPosition = glm::vec3(0.0f);
    if (s.rootMotion.present)
    {
        // A clip that has played out stands still; a looping one keeps walking.
        const double played = s.loop ? m_time - before : std::max(0.0, std::min(m_time, 1.0) - std::min(before, 1.0));
        float scale = 1.0f;
        if (s.rootMotion.scaleParameter >= 0)
            scale = m_params[static_cast<std::size_t>(s.rootMotion.scaleParameter)].f;
        // played * length is the time covered in seconds of the clip at its own speed, so the
        // distance per play is the same at any rate: 3 m/s over a 2 s state is 6 m. A one-shot
        // state going from 0.9 to 1.1 counts 0.1 plays.
        const glm::vec3 local = s.rootMotion.velocity * static_cast<float>(played * s.length) * scale;
        // The velocity is given in the object's own axes, so turning the object turns the move.
        m_deltaPosition = gameObject()->rotation() * local;
    }
    // The callback replaces the built-in move entirely, whatever applyRootMotion says, and is also
    // called with a zero move.
    if (onAnimatorMove)
        onAnimatorMove(*this, m_deltaPosition);
    else if (applyRootMotion && s.rootMotion.present)
        moveByRootMotion(m_deltaPosition, s.rootMotion.velocity.y == 0.0f, dt);

    fireEvents(*c, s, from, m_time);
    // An event that entered a state must not be followed by a transition in the same update, or
    // the state it asked for could be left before it has played. An event may also have switched
    // this animator off.
    if (m_entries != entries || m_bound != c || !isActiveAndEnabled())
        return;
    tryTransitions(*c);
}

// Hands the move to the nearest physics body on this object or its parents, or shifts the object
// itself if there is none. dt must be above 0, as advance ensures, because the move is divided by
// it.
void Animator::moveByRootMotion(glm::vec3 delta, bool keepVertical, float dt)
{
    // Physics is its own engine folder: its body is reached by type name and reflected fields only.
    // Types are never unregistered, so the lookup is redone only when the registry has grown.
    static const TypeInfo* bodyType = nullptr;
    static std::size_t typesSeen = 0;
    if (!bodyType && Registry::all().size() != typesSeen)
    {
        typesSeen = Registry::all().size();
        bodyType = Registry::find("Rigidbody");
    }
    // The search starts at this object and goes up, so an animated model below the body's object
    // still moves the whole character.
    Component* body = nullptr;
    if (bodyType)
        for (GameObject* o = gameObject(); o && !body; o = o->parent())
            for (const auto& comp : o->components())
                if (!comp->isDestroyed() && comp->isA(*bodyType))
                {
                    body = comp.get();
                    break;
                }
    if (!body)
    {
        gameObject()->setPosition(gameObject()->position() + delta);
        return;
    }
    // A missing isKinematic field is taken as not kinematic, so the velocity is tried first.
    const FieldInfo* kinematic = body->type().field("isKinematic");
    const Value k = kinematic ? kinematic->get(body) : Value(false);
    const FieldInfo* velocity = body->type().field("velocity");
    if (velocity && !(k.isBool() && k.asBool()))
    {
        // A move of 0.1 m in 0.02 s becomes 5 m/s. The body covers the distance itself, so the
        // position is left alone once the velocity is set; changing both would apply the move
        // twice.
        glm::vec3 v = delta / dt;
        // Gravity and jumps own the vertical speed unless the state itself climbs or sinks.
        if (const Value cur = velocity->get(body); keepVertical && cur.isVec3())
            v.y = cur.asVec3().y;
        std::string err;
        if (velocity->set(body, Value(v), err))
            return;
        // After a refusal the move is still applied, by shifting the position below.
        warnOnce("root motion cannot set the velocity of " + body->type().name + ": " + err);
    }
    // A kinematic body follows its transform.
    body->gameObject()->setPosition(body->gameObject()->position() + delta);
}
} // namespace zorvel
