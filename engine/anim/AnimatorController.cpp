/*
 * Turns the JSON text of an animation controller into an AnimatorController whose states,
 * parameters and transitions refer to each other by index instead of by name. loadFile reads the
 * bytes and passes them to parse, which runs one ControllerReader over the document. The reader
 * fills the controller in a fixed order (parameters, state names, state bodies, any-state
 * transitions, overlays, entry), because later parts look names up in what earlier ones stored. A
 * failing step returns false and its callers return at once, so the outcome is either a complete
 * controller or null with one message in err.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Registry.h"
#include "engine/core/TypeBuilder.h"

namespace zorvel
{
using Json = nlohmann::json;

// Gives the same words that readParameter accepts as "type", so a message names a type the way it
// is written in the JSON. The pointers are to string literals and need no freeing.
const char* parameterTypeName(AnimatorParameterType t)
{
    switch (t)
    {
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    // Reached only by a value outside the four enumerators.
    return "?";
}

// Linear search with an exact, case-sensitive match. The result is a position in states, so stored
// indices hold only while that list is neither reordered nor shortened; -1 means no such name.
int AnimatorController::findState(std::string_view name) const
{
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// Works like findState, on the parameter list. Conditions, motions and overlays keep the returned
// index, so the order of parameters must not change after reading.
int AnimatorController::findParameter(std::string_view name) const
{
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

namespace
{
std::string kindOf(const Json& j)
{
    return zorvel::detail::jsonKind(j);
}

/// Walks the JSON once; the first problem found is kept with the place it was found at
/// ("states[2] \"Punch\".transitions[0].conditions[1]").
class ControllerReader
{
public:
    // Empty until the first failure; parse copies it out only when read has returned false.
    std::string err;

    // Returns false in every case, so a check can report and leave in one `return fail(...)`. With
    // where "entry" and what `unknown state "Run"` the message is `entry: unknown state "Run"`; an
    // empty where, used for the top level, drops the prefix and colon.
    bool fail(const std::string& where, const std::string& what)
    {
        if (err.empty())
            err = where.empty() ? what : where + ": " + what;
        return false;
    }

    // Makes a misspelt optional key an error instead of silently leaving its default in place. The
    // argument must be a JSON object, since it.key() throws for other kinds; callers check that
    // first. A new key has to be added to the caller's list as well as read.
    bool onlyKeys(const Json& j, const std::string& where, std::initializer_list<const char*> allowed)
    {
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            bool known = false;
            for (const char* k : allowed)
                known = known || it.key() == k;
            if (!known)
                return fail(where, "unknown key \"" + it.key() + "\"");
        }
        return true;
    }

    // A missing optional key succeeds and leaves out untouched, while a key of the wrong kind
    // fails even when optional. An empty text passes, so callers that need a real name test for
    // that themselves.
    bool text(const Json& j, const char* key, const std::string& where, std::string& out, bool required)
    {
        auto it = j.find(key);
        if (it == j.end())
            return !required || fail(where, std::string("missing \"") + key + "\"");
        if (!it->is_string())
            return fail(where, std::string("\"") + key + "\" must be a text, got " + kindOf(*it));
        out = it->get<std::string>();
        return true;
    }

    // The key is always optional here: when it is missing, out keeps the value the caller put
    // there, which serves as the default.
    bool number(const Json& j, const char* key, const std::string& where, float& out)
    {
        auto it = j.find(key);
        if (it == j.end())
            return true;
        if (!it->is_number())
            return fail(where, std::string("\"") + key + "\" must be a number, got " + kindOf(*it));
        out = it->get<float>();
        // A JSON number can fit a double but not a float: 1e39 narrows to infinity and is refused
        // here.
        if (!std::isfinite(out))
            return fail(where, std::string("\"") + key + "\" must be finite");
        return true;
    }

    // Accepts only true and false, so 0 or 1 is an error. A missing key leaves out as it was.
    bool flag(const Json& j, const char* key, const std::string& where, bool& out)
    {
        auto it = j.find(key);
        if (it == j.end())
            return true;
        if (!it->is_boolean())
            return fail(where, std::string("\"") + key + "\" must be a bool, got " + kindOf(*it));
        out = it->get<bool>();
        return true;
    }

    /// A float parameter named by `key` (state speed, root motion scale).
    bool floatParameter(const Json& j, const char* key, const std::string& where, const AnimatorController& c, int& out)
    {
        std::string name;
        if (!text(j, key, where, name, false))
            return false;
        // A missing key and an empty text end the same way: no parameter is bound and out keeps
        // its earlier value.
        if (name.empty())
            return true;
        out = c.findParameter(name);
        if (out < 0)
            return fail(where, std::string("\"") + key + "\": unknown parameter \"" + name + "\"");
        // The cast to an unsigned index relies on the negative case having returned just above.
        if (c.parameters[static_cast<std::size_t>(out)].type != AnimatorParameterType::Float)
            return fail(where, std::string("\"") + key + "\": parameter \"" + name + "\" is " +
                                   parameterTypeName(c.parameters[static_cast<std::size_t>(out)].type) +
                                   ", a float is needed");
        return true;
    }

    // Appends to c only after every check has passed. The position in the list becomes the
    // parameter's index for the rest of the document.
    bool readParameter(const Json& j, const std::string& where, AnimatorController& c)
    {
        if (!j.is_object())
            return fail(where, "a parameter must be an object, got " + kindOf(j));
        if (!onlyKeys(j, where, {"name", "type", "default"}))
            return false;
        AnimatorParameter p;
        if (!text(j, "name", where, p.name, true))
            return false;
        // Later messages carry the name too, such as `parameters[0] "Speed"`. The empty-name check
        // below uses the plain place, as there is no name to show.
        const std::string here = where + " \"" + p.name + "\"";
        if (p.name.empty())
            return fail(where, "a parameter needs a name");
        // findParameter returns the first match, so a second parameter of the same name could
        // never be reached.
        if (c.findParameter(p.name) >= 0)
            return fail(here, "parameter declared twice");
        std::string type;
        if (!text(j, "type", here, type, true))
            return false;
        if (type == "int")
            p.type = AnimatorParameterType::Int;
        else if (type == "float")
            p.type = AnimatorParameterType::Float;
        else if (type == "bool")
            p.type = AnimatorParameterType::Bool;
        else if (type == "trigger")
            p.type = AnimatorParameterType::Trigger;
        else
            return fail(here, "unknown type \"" + type + "\" (int, float, bool or trigger)");
        // Has to follow the reading of the type, which decides what kind of JSON value is accepted
        // and which default field is written. The other default fields keep their initial values.
        if (auto d = j.find("default"); d != j.end())
        {
            switch (p.type)
            {
            case AnimatorParameterType::Int:
                // The JSON library stores 1.0 as a floating-point number, so an int default must
                // be written as 1. The float case below takes both forms.
                if (!d->is_number_integer())
                    return fail(here, "\"default\" of an int must be a whole number, got " + kindOf(*d));
                p.intDefault = d->get<int>();
                break;
            case AnimatorParameterType::Float:
                if (!d->is_number())
                    return fail(here, "\"default\" of a float must be a number, got " + kindOf(*d));
                p.floatDefault = d->get<float>();
                break;
            case AnimatorParameterType::Bool:
                if (!d->is_boolean())
                    return fail(here, "\"default\" of a bool must be a bool, got " + kindOf(*d));
                p.boolDefault = d->get<bool>();
                break;
            case AnimatorParameterType::Trigger:
                // Any default is refused for a trigger, even false.
                return fail(here, "a trigger has no default: it starts unset");
            }
        }
        c.parameters.push_back(std::move(p));
        return true;
    }

    // Resolves the parameter first, because its type decides the rest. An int takes greater, less,
    // equals or notEqual with a whole number; a float takes greater or less with any number; a
    // bool or trigger takes if or ifNot and no value.
    bool readCondition(const Json& j, const std::string& where, const AnimatorController& c, AnimatorCondition& out)
    {
        if (!j.is_object())
            return fail(where, "a condition must be an object, got " + kindOf(j));
        if (!onlyKeys(j, where, {"param", "op", "value"}))
            return false;
        std::string param, op;
        if (!text(j, "param", where, param, true) || !text(j, "op", where, op, true))
            return false;
        out.parameter = c.findParameter(param);
        if (out.parameter < 0)
            return fail(where, "unknown parameter \"" + param + "\"");
        const AnimatorParameterType type = c.parameters[static_cast<std::size_t>(out.parameter)].type;
        const std::string typeName = parameterTypeName(type);
        // Pairs the spelling used in the JSON with its enumerator. A new operator needs a row
        // here, its name in the message below, and a place in the type checks that follow.
        struct OpName
        {
            const char* name;
            AnimatorConditionOp op;
        };
        static constexpr OpName ops[] = {
            {"greater", AnimatorConditionOp::Greater}, {"less", AnimatorConditionOp::Less},
            {"equals", AnimatorConditionOp::Equals},   {"notEqual", AnimatorConditionOp::NotEqual},
            {"if", AnimatorConditionOp::If},           {"ifNot", AnimatorConditionOp::IfNot},
        };
        bool known = false;
        for (const OpName& o : ops)
            if (op == o.name)
            {
                out.op = o.op;
                known = true;
            }
        if (!known)
            return fail(where, "unknown op \"" + op + "\" (greater, less, equals, notEqual, if or ifNot)");

        const bool flagOp = out.op == AnimatorConditionOp::If || out.op == AnimatorConditionOp::IfNot;
        const bool flagType = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        // Both must be true or both false. "greater" on a bool gives false against true and fails;
        // "if" on an int gives true against false and fails as well.
        if (flagOp != flagType)
            return fail(where, "op \"" + op + "\" does not apply to the " + typeName + " \"" + param + "\"" +
                                   (flagType ? " (use if or ifNot)" : " (compare it with a value)"));
        // A float that results from arithmetic seldom equals a given value exactly, so an equality
        // test on it would be unreliable.
        if (type == AnimatorParameterType::Float &&
            (out.op == AnimatorConditionOp::Equals || out.op == AnimatorConditionOp::NotEqual))
            return fail(where, "floats compare with greater or less, not \"" + op + "\"");
        auto v = j.find("value");
        if (flagOp)
        {
            // A stray value is reported rather than ignored, since it would have no effect on an
            // if or ifNot.
            if (v != j.end())
                return fail(where, "op \"" + op + "\" takes no \"value\"");
            return true;
        }
        if (v == j.end())
            return fail(where, "op \"" + op + "\" needs a \"value\"");
        // The value lands in one of two fields: intThreshold for an int, threshold for a float.
        // Code that evaluates the condition must choose the field by the parameter's type.
        if (type == AnimatorParameterType::Int)
        {
            if (!v->is_number_integer())
                return fail(where, "\"value\" compared with the int \"" + param + "\" must be a whole number, got " +
                                       kindOf(*v));
            out.intThreshold = v->get<int>();
            return true;
        }
        // Only a float parameter gets this far: bools and triggers left with the flag operators,
        // ints in the branch above.
        if (!v->is_number())
            return fail(where, "\"value\" must be a number, got " + kindOf(*v));
        out.threshold = v->get<float>();
        return true;
    }

    // Looks its target up by name, so every state name must already be in c. A transition may name
    // its own state as target, as nothing here compares the two.
    bool readTransition(const Json& j, const std::string& where, const AnimatorController& c, bool fromAnyState,
                        AnimatorTransition& out)
    {
        if (!j.is_object())
            return fail(where, "a transition must be an object, got " + kindOf(j));
        // fromAnyState only widens the set of keys. In a state's own transition
        // "canTransitionToSelf" counts as unknown, so the flag read further down finds nothing
        // there and leaves the field at its default.
        if (fromAnyState ? !onlyKeys(j, where, {"to", "conditions", "exitTime", "canTransitionToSelf", "fade"})
                         : !onlyKeys(j, where, {"to", "conditions", "exitTime", "fade"}))
            return false;
        if (!number(j, "fade", where, out.fade))
            return false;
        if (out.fade < 0.0f)
            return fail(where, "\"fade\" must not be negative");
        std::string to;
        if (!text(j, "to", where, to, true))
            return false;
        out.target = c.findState(to);
        if (out.target < 0)
            return fail(where, "unknown state \"" + to + "\"");
        // hasExitTime separates a missing key from a written 0, which is a valid exit time and is
        // enough by itself to satisfy the last check. Values above 1 are accepted.
        if (auto e = j.find("exitTime"); e != j.end())
        {
            if (!e->is_number())
                return fail(where, "\"exitTime\" must be a number, got " + kindOf(*e));
            if (e->get<float>() < 0.0f)
                return fail(where, "\"exitTime\" must not be negative");
            out.hasExitTime = true;
            out.exitTime = e->get<float>();
        }
        if (!flag(j, "canTransitionToSelf", where, out.canTransitionToSelf))
            return false;
        if (auto cs = j.find("conditions"); cs != j.end())
        {
            if (!cs->is_array())
                return fail(where, "\"conditions\" must be a list, got " + kindOf(*cs));
            for (std::size_t i = 0; i < cs->size(); ++i)
            {
                // Conditions keep their order from the file. The place grows with each level, for
                // example `states[0] "Idle".transitions[1].conditions[0]`.
                AnimatorCondition cond;
                if (!readCondition((*cs)[i], where + ".conditions[" + std::to_string(i) + "]", c, cond))
                    return false;
                out.conditions.push_back(cond);
            }
        }
        // With neither, the transition would fire on every update and the state could never play.
        if (out.conditions.empty() && !out.hasExitTime)
            return fail(where, "a transition needs conditions or an \"exitTime\"");
        return true;
    }

    // An event needs a time and an operation. The argument is a single optional value, so
    // out.arguments ends up with no element or one.
    bool readEvent(const Json& j, const std::string& where, AnimatorEvent& out)
    {
        if (!j.is_object())
            return fail(where, "an event must be an object, got " + kindOf(j));
        if (!onlyKeys(j, where, {"time", "operation", "argument"}))
            return false;
        auto t = j.find("time");
        // The order of the tests matters: the iterator must be known to be valid before it is
        // used, and get<float> throws on a value that is not a number. Both ends, 0 and 1, are
        // allowed.
        if (t == j.end() || !t->is_number() || t->get<float>() < 0.0f || t->get<float>() > 1.0f)
            return fail(where, "\"time\" must be a normalised time from 0 to 1");
        out.time = t->get<float>();
        if (!text(j, "operation", where, out.operation, true))
            return false;
        if (out.operation.empty())
            return fail(where, "\"operation\" must name an operation");
        if (auto a = j.find("argument"); a != j.end())
        {
            // The whole-number test must come before is_number, which is also true for integers.
            // So 3 is stored as a 64-bit integer and 3.0 as a double; null, lists and objects are
            // refused.
            if (a->is_boolean())
                out.arguments.emplace_back(a->get<bool>());
            else if (a->is_number_integer())
                out.arguments.emplace_back(a->get<std::int64_t>());
            else if (a->is_number())
                out.arguments.emplace_back(a->get<double>());
            else if (a->is_string())
                out.arguments.emplace_back(a->get<std::string>());
            else
                return fail(where, "\"argument\" must be a number, a bool or a text, got " + kindOf(*a));
        }
        return true;
    }

    // Maps the named directions to axes: forward is z, right is x and up is y. The result is kept
    // in out.velocity, and a direction that is left out keeps its default.
    bool readRootMotion(const Json& j, const std::string& where, const AnimatorController& c, AnimatorRootMotion& out)
    {
        if (!j.is_object())
            return fail(where, "\"rootMotion\" must be an object, got " + kindOf(j));
        if (!onlyKeys(j, where, {"forward", "right", "up", "scaleParam"}))
            return false;
        // Set for an empty object too, so the presence of "rootMotion" counts and not its
        // contents.
        out.present = true;
        return number(j, "forward", where, out.velocity.z) && number(j, "right", where, out.velocity.x) &&
               number(j, "up", where, out.velocity.y) && floatParameter(j, "scaleParam", where, c, out.scaleParameter);
    }

    /// A parameter of the given type named by `key`.
    bool typedParameter(const Json& j, const char* key, const std::string& where, const AnimatorController& c,
                        AnimatorParameterType type, int& out)
    {
        // Unlike in floatParameter the key is required. An empty name fails as an unknown
        // parameter, because readParameter lets no unnamed parameter in.
        std::string name;
        if (!text(j, key, where, name, true))
            return false;
        out = c.findParameter(name);
        if (out < 0)
            return fail(where, "unknown parameter \"" + name + "\"");
        if (c.parameters[static_cast<std::size_t>(out)].type != type)
            return fail(where, "\"" + name + "\" must be a " + parameterTypeName(type) + " parameter");
        return true;
    }

    // Checks only that the name is a non-empty text; whether such a clip exists is not looked up
    // here.
    bool clipName(const Json& j, const std::string& where, std::string& out)
    {
        if (!j.is_string() || j.get<std::string>().empty())
            return fail(where, "a clip must be named by a text, got " + kindOf(j));
        out = j.get<std::string>();
        return true;
    }

    // Accepts three forms: a plain text is one clip, an object with "pick" chooses from a list by
    // an int parameter, and an object with "blend" places clips along a float parameter. In each
    // form the names go into out.clips in file order.
    bool readMotion(const Json& j, const std::string& where, const AnimatorController& c, AnimatorMotion& out)
    {
        if (j.is_string())
        {
            out.kind = AnimatorMotion::Kind::Clip;
            // The slot is added first and filled in place. If clipName fails, the empty slot
            // disappears with the whole controller.
            out.clips.emplace_back();
            return clipName(j, where, out.clips.back());
        }
        if (!j.is_object())
            return fail(where, "\"motion\" must be a clip's name or an object, got " + kindOf(j));
        // "pick" is tested before "blend", so an object holding both is refused, with "blend" as
        // the unknown key.
        if (j.contains("pick"))
        {
            if (!onlyKeys(j, where, {"param", "pick", "base"}))
                return false;
            out.kind = AnimatorMotion::Kind::Pick;
            if (!typedParameter(j, "param", where, c, AnimatorParameterType::Int, out.parameter))
                return false;
            // The base used when the key is missing.
            float base = 1.0f;
            if (!number(j, "base", where, base))
                return false;
            // The base may be written as a fraction and is rounded to the nearest whole number, so
            // 2.6 becomes 3. Clamping comes first so that the result fits an int: 5000000000
            // becomes 1000000.
            out.base = static_cast<int>(std::lround(std::clamp(base, -1.0e6f, 1.0e6f)));
            // On a const Json, operator[] requires that the key exists; the contains test above
            // guarantees it.
            const Json& list = j["pick"];
            if (!list.is_array() || list.empty())
                return fail(where, "\"pick\" must be a list of clips");
            for (std::size_t i = 0; i < list.size(); ++i)
            {
                out.clips.emplace_back();
                if (!clipName(list[i], where + ".pick[" + std::to_string(i) + "]", out.clips.back()))
                    return false;
            }
            return true;
        }
        if (!onlyKeys(j, where, {"param", "blend"}))
            return false;
        out.kind = AnimatorMotion::Kind::Blend;
        if (!typedParameter(j, "param", where, c, AnimatorParameterType::Float, out.parameter))
            return false;
        auto list = j.find("blend");
        // Also catches an object that has a "param" but neither of the two lists, which is why the
        // message names both.
        if (list == j.end() || !list->is_array() || list->empty())
            return fail(where, "\"motion\" needs \"pick\" or \"blend\", a list");
        for (std::size_t i = 0; i < list->size(); ++i)
        {
            const std::string at = where + ".blend[" + std::to_string(i) + "]";
            const Json& e = (*list)[i];
            if (!e.is_array() || e.size() != 2 || !e[0].is_number())
                return fail(at, "a blend point is [parameter value, clip]");
            const float v = e[0].get<float>();
            // Each point must be strictly greater than the one before, so 0, 0.5, 0.5 fails at the
            // third. Code that uses the points can therefore rely on neighbours being different
            // and in ascending order.
            if (!std::isfinite(v) || (!out.at.empty() && v <= out.at.back()))
                return fail(at, "blend points must rise");
            // at and clips grow together: at[i] is the parameter value that belongs to clips[i].
            out.at.push_back(v);
            out.clips.emplace_back();
            if (!clipName(e[1], at, out.clips.back()))
                return false;
        }
        return true;
    }

    // Needs the state names and the parameters to be in c already. "states" is optional, and
    // without it out.states stays as it came in.
    bool readOverlay(const Json& j, const std::string& where, const AnimatorController& c, AnimatorOverlay& out)
    {
        if (!j.is_object())
            return fail(where, "an overlay must be an object, got " + kindOf(j));
        if (!onlyKeys(j, where, {"param", "clip", "bone", "states"}))
            return false;
        if (auto st = j.find("states"); st != j.end())
        {
            if (!st->is_array())
                return fail(where, "\"states\" must be a list of state names, got " + kindOf(*st));
            for (std::size_t i = 0; i < st->size(); ++i)
            {
                const Json& n = (*st)[i];
                // An entry that is not a text gets -1 as well, so both mistakes share one branch,
                // which then picks the fitting message.
                const int k = n.is_string() ? c.findState(n.get<std::string>()) : -1;
                if (k < 0)
                    return fail(where + ".states[" + std::to_string(i) + "]",
                                n.is_string() ? "unknown state \"" + n.get<std::string>() + "\""
                                              : "a state is named by a text, got " + kindOf(n));
                out.states.push_back(k);
            }
        }
        if (!typedParameter(j, "param", where, c, AnimatorParameterType::Bool, out.parameter))
            return false;
        // The clip and the bone are kept as names and checked only for being present and not
        // empty.
        if (!text(j, "clip", where, out.clip, true) || !text(j, "bone", where, out.bone, true))
            return false;
        if (out.clip.empty() || out.bone.empty())
            return fail(where, "an overlay names a clip and a bone");
        return true;
    }

    // s is the element of c.states that the first pass in read created with its name. Nothing in
    // here may add to c.states, as a reallocation would leave s dangling. c is not const because
    // the event counter in it advances.
    bool readState(const Json& j, const std::string& where, AnimatorController& c, AnimatorState& s)
    {
        // "name" is allowed although it is not read here; the first pass has already taken it.
        if (!onlyKeys(j, where,
                      {"name", "tag", "length", "loop", "final", "speed", "speedParam", "rootMotion", "motion",
                       "events", "transitions"}))
            return false;
        if (auto mo = j.find("motion"); mo != j.end())
            if (!readMotion(*mo, where + ".motion", c, s.motion))
                return false;
        // The chain stops at the first failing read, so err describes that key and the later ones
        // are not looked at.
        if (!text(j, "tag", where, s.tag, false) || !number(j, "length", where, s.length) ||
            !flag(j, "loop", where, s.loop) || !flag(j, "final", where, s.final) ||
            !number(j, "speed", where, s.speed) || !floatParameter(j, "speedParam", where, c, s.speedParameter))
            return false;
        // Without a "length" key the field's default goes through this test as well.
        if (s.length <= 0.0f)
            return fail(where, "\"length\" must be more than 0 s");
        if (s.speed < 0.0f)
            return fail(where, "\"speed\" must not be negative");
        if (auto rm = j.find("rootMotion"); rm != j.end())
            if (!readRootMotion(*rm, where + ".rootMotion", c, s.rootMotion))
                return false;
        if (auto ev = j.find("events"); ev != j.end())
        {
            if (!ev->is_array())
                return fail(where, "\"events\" must be a list, got " + kindOf(*ev));
            for (std::size_t i = 0; i < ev->size(); ++i)
            {
                AnimatorEvent e;
                if (!readEvent((*ev)[i], where + ".events[" + std::to_string(i) + "]", e))
                    return false;
                s.events.push_back(std::move(e));
            }
            // Puts events in time order whatever their order in the file. The sort is stable, so
            // events at equal times keep their written order: 0.5, 0.2, 0.5 becomes 0.2, then the
            // first 0.5, then the second.
            std::stable_sort(s.events.begin(), s.events.end(),
                             [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
            // Numbers are given after sorting, so within a state they rise with time. The counter
            // belongs to the controller and runs on across states: if it stands at 3, two events
            // get 3 and 4, and the next state's first event gets 5.
            for (AnimatorEvent& e : s.events)
                e.index = c.eventCount++;
        }
        if (auto ts = j.find("transitions"); ts != j.end())
        {
            if (!ts->is_array())
                return fail(where, "\"transitions\" must be a list, got " + kindOf(*ts));
            for (std::size_t i = 0; i < ts->size(); ++i)
            {
                AnimatorTransition t;
                if (!readTransition((*ts)[i], where + ".transitions[" + std::to_string(i) + "]", c, false, t))
                    return false;
                s.transitions.push_back(std::move(t));
            }
        }
        return true;
    }

    // Expects a newly made controller, as the lists are appended to and state positions are taken
    // to match the JSON. Only "states" is required.
    bool read(const Json& doc, AnimatorController& c)
    {
        if (!doc.is_object())
            return fail("", "a controller must be a JSON object, got " + kindOf(doc));
        if (!onlyKeys(doc, "", {"parameters", "entry", "states", "anyState", "overlays"}))
            return false;
        if (auto ps = doc.find("parameters"); ps != doc.end())
        {
            if (!ps->is_array())
                return fail("", "\"parameters\" must be a list, got " + kindOf(*ps));
            for (std::size_t i = 0; i < ps->size(); ++i)
                if (!readParameter((*ps)[i], "parameters[" + std::to_string(i) + "]", c))
                    return false;
        }
        auto ss = doc.find("states");
        if (ss == doc.end() || !ss->is_array() || ss->empty())
            return fail("", "\"states\" must be a list of at least one state");
        // Names first, so transitions may lead to states written further down.
        for (std::size_t i = 0; i < ss->size(); ++i)
        {
            const std::string where = "states[" + std::to_string(i) + "]";
            const Json& j = (*ss)[i];
            if (!j.is_object())
                return fail(where, "a state must be an object, got " + kindOf(j));
            // Holds nothing but the name for now; readState fills in the rest. One state is stored
            // per entry, so c.states[i] corresponds to (*ss)[i], which the second loop relies on.
            AnimatorState s;
            if (!text(j, "name", where, s.name, true))
                return false;
            if (s.name.empty())
                return fail(where, "a state needs a name");
            // Transitions find their target by name and would reach only the first of two states
            // that share one.
            if (c.findState(s.name) >= 0)
                return fail(where + " \"" + s.name + "\"", "state declared twice");
            c.states.push_back(std::move(s));
        }
        // By now c.states has its final size, so the reference passed to readState stays valid
        // during the call.
        for (std::size_t i = 0; i < ss->size(); ++i)
            if (!readState((*ss)[i], "states[" + std::to_string(i) + "] \"" + c.states[i].name + "\"", c, c.states[i]))
                return false;
        if (auto any = doc.find("anyState"); any != doc.end())
        {
            if (!any->is_array())
                return fail("", "\"anyState\" must be a list of transitions, got " + kindOf(*any));
            for (std::size_t i = 0; i < any->size(); ++i)
            {
                AnimatorTransition t;
                // Passing true permits "canTransitionToSelf", which a state's own transitions may
                // not have.
                if (!readTransition((*any)[i], "anyState[" + std::to_string(i) + "]", c, true, t))
                    return false;
                c.anyStateTransitions.push_back(std::move(t));
            }
        }
        if (auto ov = doc.find("overlays"); ov != doc.end())
        {
            if (!ov->is_array())
                return fail("", "\"overlays\" must be a list, got " + kindOf(*ov));
            for (std::size_t i = 0; i < ov->size(); ++i)
            {
                AnimatorOverlay o;
                if (!readOverlay((*ov)[i], "overlays[" + std::to_string(i) + "]", c, o))
                    return false;
                c.overlays.push_back(std::move(o));
            }
        }
        std::string entry;
        if (!text(doc, "entry", "", entry, false))
            return false;
        // A missing or empty "entry" leaves c.entry at its initial value. A name that matches no
        // state is an error.
        if (!entry.empty())
        {
            c.entry = c.findState(entry);
            if (c.entry < 0)
                return fail("entry", "unknown state \"" + entry + "\"");
        }
        return true;
    }
};
} // namespace

// Returns null on failure and sets err. On success err is left untouched, so callers should test
// the pointer and not the text.
std::shared_ptr<AnimatorController> AnimatorController::parse(const std::string& text, std::string& err)
{
    Json doc;
    try
    {
        doc = Json::parse(text);
    }
    catch (const Json::parse_error& e)
    {
        // The library counts bytes from 1, so an error at byte 1 becomes offset 0. The test for 0
        // keeps the unsigned subtraction from wrapping around to a huge offset.
        err = zorvel::detail::lineCol(text, e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON (" + e.what() + ")";
        return nullptr;
    }
    catch (const std::exception& e)
    {
        // parse_error derives from std::exception, so its handler has to stand before this one or
        // the line and column would be lost.
        err = std::string("not valid JSON (") + e.what() + ")";
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    ControllerReader r;
    // A controller that was only partly filled is released here and never reaches the caller.
    if (!r.read(doc, *c))
    {
        err = r.err;
        return nullptr;
    }
    return c;
}

// The messages do not contain the path, so a caller that reports them should add it.
std::shared_ptr<AnimatorController> AnimatorController::loadFile(const std::filesystem::path& path, std::string& err)
{
    // Binary mode keeps line endings as they are on disk, so the byte offsets in parse errors
    // match the file on Windows too.
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        err = "cannot be read";
        return nullptr;
    }
    std::stringstream ss;
    // An empty file inserts nothing and leaves ss empty; parse then reports it as invalid JSON.
    ss << in.rdbuf();
    return parse(ss.str(), err);
}
} // namespace zorvel
