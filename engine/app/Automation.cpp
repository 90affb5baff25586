#include "engine/app/Automation.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/app/Expr.h"
#include "engine/core/Camera.h"
#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/AppServices.h"
#include "engine/store/Store.h"

namespace zorvel
{
bool splitScriptLine(std::string_view line, std::vector<ScriptWord>& words, std::string& err)
{
    words.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true)
    {
        while (i < n && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= n)
            return true;
        ScriptWord w;
        bool inQuote = false;
        const std::size_t start = i;
        while (i < n && (inQuote || (line[i] != ' ' && line[i] != '\t')))
        {
            const char c = line[i];
            if (c == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\'))
            {
                w.text += line[i + 1];
                i += 2;
                continue;
            }
            if (c == '"')
            {
                inQuote = !inQuote;
                w.quoted = true;
                ++i;
                continue;
            }
            w.text += c;
            ++i;
        }
        if (inQuote)
        {
            err = "unterminated quote (the one at column " + std::to_string(start + 1) + ")";
            return false;
        }
        words.push_back(std::move(w));
    }
}

bool isCommentOrBlank(std::string_view line)
{
    const std::size_t i = line.find_first_not_of(" \t\r");
    if (i == std::string_view::npos)
        return true;
    return line[i] == '#' && (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t' || line[i + 1] == '\r');
}

namespace
{
/// A script that freezes the world and then waits on game time would never end.
constexpr int kFrozenFrameLimit = 10000;
/// A scene load completes at the end of the frame it was asked for; this only guards a load the
/// game keeps postponing.
constexpr int kLoadFrameLimit = 10000;
constexpr double kDefaultTolerance = 0.0001;
/// `walk` ends this close to its target (m, on the ground plane) unless the script says `within`.
constexpr double kWalkRadius = 1.0;
/// `walk` gives up after this many real seconds unless the script says `timeout`.
constexpr double kWalkTimeout = 30.0;

std::string inQuotes(const std::string& s)
{
    return "\"" + s + "\"";
}

/// A word as the script wrote it, for messages.
std::string asWritten(const ScriptWord& w)
{
    return w.quoted ? inQuotes(w.text) : w.text;
}

bool isNothing(const Value& v)
{
    return v.isNull() || (v.isObject() && !v.asObject()) || (v.isComponent() && !v.asComponent());
}

bool isNumeric(const Value& v)
{
    return v.isNumber() || v.isEnum();
}

/// Float fields read back as doubles of a float: 0.1 written to a float field is 0.100000001.
bool numbersEqual(double a, double b)
{
    return a == b || static_cast<float>(a) == static_cast<float>(b);
}

bool valuesEqual(const Value& actual, const Value& expected)
{
    if (expected.isNull())
        return isNothing(actual);
    if (isNothing(actual))
        return false;
    if (expected.isBool())
        return actual.isBool() && actual.asBool() == expected.asBool();
    if (expected.isNumber())
        return isNumeric(actual) && numbersEqual(actual.asNumber(), expected.asNumber());
    if (expected.isText())
    {
        if (actual.isText())
            return actual.asText() == expected.asText();
        Value v;
        if ((actual.isVec3() || actual.isVec4()) && parseVectorText(expected.asText(), v))
            return valuesEqual(actual, v);
        // Enumerations compare by name, objects by path, layers by name.
        return actual.toString() == expected.asText();
    }
    if (expected.isVec3())
    {
        if (!actual.isVec3())
            return false;
        const glm::vec3 a = actual.asVec3(), e = expected.asVec3();
        return numbersEqual(a.x, e.x) && numbersEqual(a.y, e.y) && numbersEqual(a.z, e.z);
    }
    if (expected.isVec4())
    {
        if (!actual.isVec4())
            return false;
        const glm::vec4 a = actual.asVec4(), e = expected.asVec4();
        return numbersEqual(a.x, e.x) && numbersEqual(a.y, e.y) && numbersEqual(a.z, e.z) && numbersEqual(a.w, e.w);
    }
    if (expected.isComponent() && actual.isComponent())
        return actual.asComponent() == expected.asComponent();
    if ((expected.isObject() || expected.isComponent()) && (actual.isObject() || actual.isComponent()))
        return actual.asObject() == expected.asObject();
    return actual.toString() == expected.toString();
}

bool within(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance + 1e-9;
}

bool valuesNear(const Value& actual, const Value& expected, double tolerance)
{
    if (expected.isNumber())
        return isNumeric(actual) && within(actual.asNumber(), expected.asNumber(), tolerance);
    if (expected.isVec3() && actual.isVec3())
    {
        const glm::vec3 a = actual.asVec3(), e = expected.asVec3();
        return within(a.x, e.x, tolerance) && within(a.y, e.y, tolerance) && within(a.z, e.z, tolerance);
    }
    if (expected.isVec4() && actual.isVec4())
    {
        const glm::vec4 a = actual.asVec4(), e = expected.asVec4();
        return within(a.x, e.x, tolerance) && within(a.y, e.y, tolerance) && within(a.z, e.z, tolerance) &&
               within(a.w, e.w, tolerance);
    }
    return false;
}

struct Line
{
    int number = 0;
    std::vector<ScriptWord> words; ///< the whole line split in words (the command first)
    std::string rest;              ///< the raw text after the command word, for commands that take JSON
};

/// Runs one script: reads a line, runs its command to completion, and goes on until the end, a
/// script error or quit.
class Driver
{
public:
    Driver(std::string name, std::ostream& out) : m_name(std::move(name)), m_out(out) {}

    int run(std::istream& in)
    {
        std::string text;
        int number = 0;
        while (!m_quit && std::getline(in, text))
        {
            ++number;
            if (number == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0)
                text.erase(0, 3); // a byte-order mark some editors write
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            if (isCommentOrBlank(text))
                continue;
            if (!runLine(number, text))
            {
                print(m_name + ":" + std::to_string(number) + ": " + m_error);
                m_scriptError = true;
                break;
            }
            // The game's own quit button ends the run as the quit command does.
            if (!m_quit && AppServices::quitRequested())
                quitNow();
        }
        print(std::to_string(m_passed) + " passed, " + std::to_string(m_failed) + " failed");
        return m_scriptError ? 2 : m_failed > 0 ? 1 : 0;
    }

private:
    using Handler = bool (Driver::*)(const Line&);
    struct Command
    {
        const char* name;
        Handler run;
        /// Takes the raw rest of the line (JSON would not survive being split in words).
        bool rawRest;
    };

    static const std::vector<Command>& commands()
    {
        static const std::vector<Command> table = {
            {"frame-dt", &Driver::frameDt, false},
            {"frames", &Driver::frames, false},
            {"seconds", &Driver::seconds, false},
            {"game-seconds", &Driver::gameSeconds, false},
            {"steps", &Driver::steps, false},
            {"load", &Driver::load, false},
            {"spawn", &Driver::spawn, true},
            {"spawn-file", &Driver::spawnFile, false},
            {"clear-scene", &Driver::clearScene, false},
            {"use-scenes", &Driver::useScenes, false},
            {"destroy", &Driver::destroy, false},
            {"quit", &Driver::quit, false},
            {"get", &Driver::get, false},
            {"set", &Driver::set, false},
            {"call", &Driver::call, false},
            {"press", &Driver::press, false},
            {"anim-state", &Driver::animState, false},
            {"input", &Driver::input, false},
            {"walk", &Driver::walk, false},
            {"random-seed", &Driver::randomSeed, false},
            {"store", &Driver::store, false},
            {"log", &Driver::logLines, false},
            {"log-clear", &Driver::logClear, false},
            {"expect-log", &Driver::expectLog, false},
            {"expect-no-log", &Driver::expectLog, false},
            {"expect", &Driver::expect, false},
            {"remote", &Driver::remote, true},
            {"ads", &Driver::services, false},
            {"expect-ad", &Driver::expectService, false},
            {"expect-no-ad", &Driver::expectService, false},
            {"expect-ad-call", &Driver::expectService, false},
            {"screenshot", &Driver::screenshot, false},
        };
        return table;
    }

    bool runLine(int number, const std::string& text)
    {
        const std::size_t b = text.find_first_not_of(" \t");
        const std::size_t e = std::min(text.find_first_of(" \t", b), text.size());
        const std::string name = text.substr(b, e - b);
        const Command* cmd = nullptr;
        for (const Command& c : commands())
            if (name == c.name)
                cmd = &c;
        if (!cmd)
            return fail("unknown command " + inQuotes(name));
        Line line;
        line.number = number;
        if (cmd->rawRest)
        {
            const std::size_t r = text.find_first_not_of(" \t", e);
            const std::size_t last = text.find_last_not_of(" \t");
            if (r != std::string::npos)
                line.rest = text.substr(r, last - r + 1);
            line.words.push_back({name, false});
        }
        else
        {
            std::string err;
            if (!splitScriptLine(text, line.words, err))
                return fail(err);
        }
        const bool ok = (this->*cmd->run)(line);
        // What the command destroyed is gone before the next one looks.
        World::get().flushDestroyed();
        return ok;
    }

    // ------------------------------------------------------------------ helpers

    bool fail(std::string what)
    {
        m_error = std::move(what);
        return false;
    }

    void print(const std::string& s)
    {
        m_out << s << '\n';
        m_out.flush();
    }

    bool usage(const Line& l, std::size_t minWords, std::size_t maxWords, const char* form)
    {
        if (l.words.size() >= minWords && l.words.size() <= maxWords)
            return true;
        return fail(std::string("usage: ") + form);
    }

    bool numberArg(const ScriptWord& w, const char* what, double& out)
    {
        Value v;
        if (!parseNumberText(w.text, v))
            return fail(std::string(what) + " must be a number, got " + asWritten(w));
        out = v.asNumber();
        return true;
    }

    bool countArg(const ScriptWord& w, const char* what, std::int64_t& out)
    {
        Value v;
        if (!parseNumberText(w.text, v) || !v.isInt() || v.asInt() < 0)
            return fail(std::string(what) + " must be a whole number of at least 0, got " + asWritten(w));
        out = v.asInt();
        return true;
    }

    bool resolve(const ScriptWord& w, ExprPlace& p)
    {
        std::string err;
        if (!evaluateExpr(w.text, p, err))
            return fail(err);
        return true;
    }

    bool resolveObject(const ScriptWord& w, GameObject*& o)
    {
        ExprPlace p;
        if (!resolve(w, p))
            return false;
        o = p.value.asObject();
        if (!o)
            return fail(w.text + " is " + describeKind(p.value) + ", not an object");
        return true;
    }

    /// A value written in the script, read to fit the place it goes to: a quoted "(1, 2, 3)" is a
    /// vector where a vector is wanted and a text elsewhere.
    bool literal(const ScriptWord& w, const std::string& kind, const Value* current, Value& out)
    {
        const bool wantsVector =
            kind == "vector" || kind == "colour" || (current && (current->isVec3() || current->isVec4()));
        if (w.quoted)
        {
            if (!(wantsVector && parseVectorText(w.text, out)))
                out = Value(w.text);
            return true;
        }
        if (w.text == "null")
            out = Value();
        else if (w.text == "true" || w.text == "false")
            out = Value(w.text == "true");
        else if (parseNumberText(w.text, out) || parseVectorText(w.text, out))
            return true;
        else if (looksLikeExpr(w.text))
        {
            ExprPlace p;
            if (!resolve(w, p))
                return false;
            out = p.value;
        }
        else
            return fail(inQuotes(w.text) +
                        " is not a value (null, true, false, a number, a quoted text or an object expression)");
        return true;
    }

    void runFrame()
    {
        World::get().frame(m_dt);
        if (Hooks::afterFrame)
            Hooks::afterFrame();
    }

    void record(const Line& l, bool pass, const std::string& failure)
    {
        if (pass)
        {
            ++m_passed;
            print("ok " + std::to_string(l.number));
        }
        else
        {
            ++m_failed;
            print("FAIL " + std::to_string(l.number) + ": " + failure);
        }
    }

    std::vector<std::string> argTexts(const Line& l, std::size_t from) const
    {
        std::vector<std::string> out;
        for (std::size_t i = from; i < l.words.size(); ++i)
            out.push_back(l.words[i].text);
        return out;
    }

    // ------------------------------------------------------------------ time

    bool frameDt(const Line& l)
    {
        double s = 0;
        if (!usage(l, 2, 2, "frame-dt SECONDS") || !numberArg(l.words[1], "frame-dt", s))
            return false;
        if (!(s > 0.0) || !std::isfinite(s))
            return fail("frame-dt must be more than 0 seconds, got " + l.words[1].text);
        m_dt = static_cast<float>(s);
        return true;
    }

    bool frames(const Line& l)
    {
        std::int64_t n = 0;
        if (!usage(l, 2, 2, "frames N") || !countArg(l.words[1], "frames", n))
            return false;
        for (std::int64_t i = 0; i < n; ++i)
            runFrame();
        return true;
    }

    bool seconds(const Line& l)
    {
        double s = 0;
        if (!usage(l, 2, 2, "seconds S") || !numberArg(l.words[1], "seconds", s))
            return false;
        if (s < 0.0)
            return fail("seconds must be at least 0, got " + l.words[1].text);
        // Whole frames, rounded up; the slack keeps 2 s at 1/60 s from becoming 121 frames.
        const double exact = s / static_cast<double>(m_dt);
        const auto n = static_cast<std::int64_t>(std::ceil(exact - 1e-6));
        for (std::int64_t i = 0; i < n; ++i)
            runFrame();
        return true;
    }

    /// Runs frames until done() holds; a world frozen for kFrozenFrameLimit frames in a row ends it.
    template <class Done> bool runUntil(const Line& l, Done done)
    {
        int frozen = 0;
        while (!done())
        {
            const double before = Time::time;
            runFrame();
            frozen = Time::time > before ? 0 : frozen + 1;
            if (frozen >= kFrozenFrameLimit)
                return fail(l.words[0].text + " " + l.words[1].text + ": game time stood still for " +
                            std::to_string(kFrozenFrameLimit) + " frames (the time scale stays " +
                            formatFloat(Time::timeScale) + ")");
        }
        return true;
    }

    bool gameSeconds(const Line& l)
    {
        double s = 0;
        if (!usage(l, 2, 2, "game-seconds S") || !numberArg(l.words[1], "game-seconds", s))
            return false;
        if (s < 0.0)
            return fail("game-seconds must be at least 0, got " + l.words[1].text);
        const double target = Time::time + s;
        return runUntil(l, [&] { return Time::time >= target - 1e-9; });
    }

    bool steps(const Line& l)
    {
        std::int64_t n = 0;
        if (!usage(l, 2, 2, "steps N") || !countArg(l.words[1], "steps", n))
            return false;
        const std::int64_t target = Time::physicsSteps + n;
        return runUntil(l, [&] { return Time::physicsSteps >= target; });
    }

    // ------------------------------------------------------------------ scenes and objects

    bool load(const Line& l)
    {
        if (!usage(l, 2, 2, "load NAME|INDEX"))
            return false;
        Scenes& scenes = Scenes::get();
        const std::string& what = l.words[1].text;
        Value index;
        std::string name;
        if (!l.words[1].quoted && parseNumberText(what, index) && index.isInt())
        {
            const auto count = static_cast<std::int64_t>(scenes.buildList().size());
            if (index.asInt() < 0 || index.asInt() >= count)
                return fail("no scene at build index " + what + " (the build list holds " + std::to_string(count) +
                            ")");
            name = scenes.buildList()[static_cast<std::size_t>(index.asInt())];
        }
        else
        {
            name = what;
            if (scenes.buildIndexOf(name) < 0)
                return fail("scene " + inQuotes(name) + " is not in the build list");
        }
        const std::uint64_t before = scenes.loadCount();
        scenes.loadScene(name);
        for (int i = 0; i < kLoadFrameLimit; ++i)
        {
            runFrame();
            if (scenes.loadCount() > before)
                return true;
            if (!scenes.loadPending())
                return fail("cannot load scene " + inQuotes(name) + ": " +
                            (scenes.lastError().empty() ? std::string("the load was dropped") : scenes.lastError()));
        }
        return fail("scene " + inQuotes(name) + " was still not loaded after " + std::to_string(kLoadFrameLimit) +
                    " frames");
    }

    bool spawn(const Line& l)
    {
        if (l.rest.empty())
            return fail("usage: spawn JSON (one object of the scene file format)");
        Json j;
        try
        {
            j = Json::parse(l.rest);
        }
        catch (const std::exception& first)
        {
            // Also take the JSON as one quoted word, as a shell would pass it.
            std::vector<ScriptWord> words;
            std::string err;
            bool parsed = false;
            if (splitScriptLine(l.rest, words, err) && words.size() == 1)
            {
                try
                {
                    j = Json::parse(words[0].text);
                    parsed = true;
                }
                catch (const std::exception&)
                {
                }
            }
            if (!parsed)
                return fail(std::string("spawn: not valid JSON (") + first.what() + ")");
        }
        std::string err;
        if (!Scenes::get().spawn(j, err))
            return fail(err);
        return true;
    }

    /// `spawn-file PATH`: one object tree from a JSON file, the path taken from the script's folder,
    /// so several scripts can share a fixture.
    bool spawnFile(const Line& l)
    {
        if (!usage(l, 2, 2, "spawn-file PATH"))
            return false;
        const std::filesystem::path file = std::filesystem::path(m_name).parent_path() / l.words[1].text;
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return fail("spawn-file: cannot read " + file.string());
        std::stringstream ss;
        ss << in.rdbuf();
        Json j;
        try
        {
            j = Json::parse(ss.str());
        }
        catch (const std::exception& e)
        {
            return fail("spawn-file: " + file.string() + " is not valid JSON (" + e.what() + ")");
        }
        std::string err;
        if (!Scenes::get().spawn(j, err))
            return fail(file.string() + ": " + err);
        return true;
    }

    /// `clear-scene`: every object of the active scene goes (the kept ones stay), so a fixture can
    /// be tried in a scene by name and build index without that scene's own content.
    bool clearScene(const Line& l)
    {
        if (!usage(l, 1, 1, "clear-scene"))
            return false;
        World& w = World::get();
        for (GameObject* r : w.roots())
            if (r->sceneHandle() == w.activeScene())
                w.destroy(r);
        w.flushDestroyed();
        return true;
    }

    /// `use-scenes DIR`: scene files and the build list from DIR (taken from the script's folder),
    /// so a test of one screen's flow loads small stand-in scenes instead of the game's content.
    bool useScenes(const Line& l)
    {
        if (!usage(l, 2, 2, "use-scenes DIR"))
            return false;
        const std::filesystem::path dir = std::filesystem::path(m_name).parent_path() / l.words[1].text;
        std::string err;
        if (!Scenes::get().useSceneDir(dir, err))
            return fail("use-scenes: " + err);
        return true;
    }

    bool destroy(const Line& l)
    {
        GameObject* o = nullptr;
        if (!usage(l, 2, 2, "destroy EXPR") || !resolveObject(l.words[1], o))
            return false;
        World::get().destroy(o);
        return true;
    }

    bool quit(const Line& l)
    {
        if (!usage(l, 1, 1, "quit"))
            return false;
        quitNow();
        return true;
    }

    void quitNow()
    {
        World::get().applicationQuit();
        if (Store* s = Store::current())
            s->commit();
        m_quit = true;
    }

    // ------------------------------------------------------------------ values

    bool get(const Line& l)
    {
        ExprPlace p;
        if (!usage(l, 2, 2, "get EXPR") || !resolve(l.words[1], p))
            return false;
        print(l.words[1].text + " = " + p.value.toString());
        return true;
    }

    bool set(const Line& l)
    {
        ExprPlace p;
        if (!usage(l, 3, 3, "set EXPR VALUE") || !resolve(l.words[1], p))
            return false;
        if (!p.write)
            return fail("cannot set " + l.words[1].text + ": " + p.readOnly);
        Value v;
        if (!literal(l.words[2], p.kind, &p.value, v))
            return false;
        std::string err;
        if (!p.write(v, err))
            return fail("cannot set " + l.words[1].text + " to " + asWritten(l.words[2]) + ": " + err);
        return true;
    }

    bool call(const Line& l)
    {
        ExprPlace p;
        if (!usage(l, 3, 64, "call EXPR OPERATION [ARGS...]") || !resolve(l.words[1], p))
            return false;
        const std::string& opName = l.words[2].text;
        Component* target = p.value.asComponent();
        const OperationInfo* op = nullptr;
        if (target)
            op = target->type().operation(opName);
        else if (GameObject* o = p.value.asObject())
        {
            // On an object, the first of its components that has the operation answers.
            for (const auto& c : o->components())
                if (!c->isDestroyed())
                    if ((op = c->type().operation(opName)))
                    {
                        target = c.get();
                        break;
                    }
            if (!op)
                return fail("no component of " + inQuotes(o->path()) + " has an operation " + inQuotes(opName));
        }
        else
            return fail(l.words[1].text + " is " + describeKind(p.value) + ", not a component");
        if (!op)
            return fail(target->type().name + " has no operation " + inQuotes(opName));
        std::vector<Value> args;
        for (std::size_t i = 3; i < l.words.size(); ++i)
        {
            const std::size_t a = i - 3;
            const std::string kind = a < op->argKinds.size() ? op->argKinds[a] : std::string();
            Value v;
            if (!literal(l.words[i], kind, nullptr, v))
                return false;
            args.push_back(std::move(v));
        }
        std::string err;
        if (!op->call(target, args, err))
            return fail("call " + target->type().name + "." + opName + ": " + err);
        return true;
    }

    bool press(const Line& l)
    {
        GameObject* o = nullptr;
        if (!usage(l, 2, 2, "press EXPR") || !resolveObject(l.words[1], o))
            return false;
        if (!Hooks::pressButton)
            return fail("press is not available in this build");
        bool clicked = false;
        std::string err;
        if (!Hooks::pressButton(o, clicked, err))
            return fail("press " + l.words[1].text + ": " + err);
        return true;
    }

    bool animState(const Line& l)
    {
        ExprPlace p;
        if (!usage(l, 3, 3, "anim-state EXPR STATE") || !resolve(l.words[1], p))
            return false;
        if (!Hooks::animState)
            return fail("anim-state is not available in this build");
        Component* animator = p.value.asComponent();
        if (!animator)
        {
            GameObject* o = p.value.asObject();
            if (!o)
                return fail(l.words[1].text + " is null, not an animator");
            const TypeInfo* t = Registry::find("Animator");
            std::string err;
            if (!t || !(animator = detail::componentOn(o, *t, err)))
                return fail(t ? err : "anim-state is not available in this build");
        }
        std::string err;
        if (!Hooks::animState(animator, l.words[2].text, err))
            return fail("anim-state " + l.words[1].text + " " + l.words[2].text + ": " + err);
        return true;
    }

    bool input(const Line& l)
    {
        if (!usage(l, 2, 64,
                   "input axis NAME V | input button NAME down|up|tap | input key K down|up | "
                   "input joystick H V"))
            return false;
        if (!Hooks::input)
            return fail("input is not available in this build");
        std::string err;
        if (!Hooks::input(argTexts(l, 1), err))
            return fail(err);
        return true;
    }

    // ------------------------------------------------------------------ walking

    /// Where a walk heads: a point written in the script, or an expression read again every frame
    /// (an object, or a vector such as an agent's destination), so a target that moves is chased.
    struct WalkTarget
    {
        bool fixed = false;
        glm::vec3 point{0.0f}; ///< m, world; the fixed point
        std::string expr;
    };

    /// The world position an expression leads to now: an object's (also through one of its
    /// components) or, where `vectorsToo`, a vector's. `role` names the end of the walk in messages.
    /// `shown`, when asked for, tells whether it is an object active in the world (a position never is).
    bool positionNow(const char* role, const std::string& expr, bool vectorsToo, glm::vec3& out, std::string& err,
                     bool* shown = nullptr)
    {
        ExprPlace p;
        if (!evaluateExpr(expr, p, err))
            return false;
        if (shown)
            *shown = false;
        if (vectorsToo && p.value.isVec3())
        {
            out = p.value.asVec3();
            return true;
        }
        if (GameObject* o = p.value.asObject())
        {
            out = o->position();
            if (shown)
                *shown = o->activeInHierarchy();
            return true;
        }
        err = std::string(role) + " " + expr + " is " + describeKind(p.value) +
              (vectorsToo ? ", not an object or a position" : ", not an object");
        return false;
    }

    /// The stick push a player gives to go along `dir` (unit, on the ground plane): through the main
    /// camera, up the stick is where the camera looks and right is its right, both laid flat on the
    /// ground, the way a third-person hero is steered. Without a camera the stick's axes are the
    /// world's x (right) and z (up). Always a full push: unit length.
    static glm::vec2 stickToward(glm::vec3 dir)
    {
        constexpr float kFlat = 1e-4f;
        auto flat = [](glm::vec3 v) { return glm::vec3(v.x, 0.0f, v.z); };
        glm::vec3 ahead(0.0f, 0.0f, 1.0f);
        glm::vec3 right(1.0f, 0.0f, 0.0f);
        const Camera* cam = Camera::main();
        if (!cam)
            cam = Camera::current();
        if (cam && cam->gameObject())
        {
            const GameObject* eye = cam->gameObject();
            glm::vec3 f = flat(eye->forward());
            // A camera looking straight down has the top of the screen ahead.
            if (glm::length(f) < kFlat)
                f = flat(eye->up());
            const glm::vec3 r = flat(eye->right());
            if (glm::length(f) >= kFlat && glm::length(r) >= kFlat)
            {
                ahead = glm::normalize(f);
                right = glm::normalize(r);
            }
        }
        glm::vec2 stick(glm::dot(dir, right), glm::dot(dir, ahead));
        if (glm::length(stick) < kFlat)
            stick = glm::vec2(dir.x, dir.z);
        return glm::normalize(stick);
    }

    /// Sets the on-screen stick through the same words `input joystick H V` takes.
    bool pushStick(glm::vec2 stick, std::string& err)
    {
        // A hair off zero would print as a denormal the number reader refuses.
        auto word = [](float v)
        {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.9g", std::fabs(v) < 1e-6f ? 0.0 : static_cast<double>(v));
            return std::string(buf);
        };
        return Hooks::input({"joystick", word(stick.x), word(stick.y)}, err);
    }

    /// `walk EXPR to TARGET [within R] [timeout S]`: the hero goes there as a player would take it,
    /// by the on-screen stick, steered again every frame.
    bool walk(const Line& l)
    {
        const char* form = "usage: walk EXPR to TARGET [within R] [timeout S]";
        if (l.words.size() < 4 || l.words.size() % 2 != 0 || l.words[2].quoted || l.words[2].text != "to")
            return fail(form);
        double radius = kWalkRadius;
        double timeout = kWalkTimeout;
        bool sawRadius = false, sawTimeout = false;
        for (std::size_t i = 4; i + 1 < l.words.size(); i += 2)
        {
            const ScriptWord& key = l.words[i];
            const bool isRadius = key.text == "within";
            if (key.quoted || (!isRadius && key.text != "timeout"))
                return fail(std::string(form) + " (got " + asWritten(key) + ")");
            bool& seen = isRadius ? sawRadius : sawTimeout;
            if (seen)
                return fail("walk: " + key.text + " is given twice");
            seen = true;
            double& value = isRadius ? radius : timeout;
            if (!numberArg(l.words[i + 1], isRadius ? "walk's within" : "walk's timeout", value))
                return false;
            if (!(value > 0.0) || !std::isfinite(value))
                return fail("walk's " + key.text + " must be more than 0 " + (isRadius ? "m" : "s") + ", got " +
                            asWritten(l.words[i + 1]));
        }
        if (!Hooks::input)
            return fail("walk is not available in this build");

        const std::string& walker = l.words[1].text;
        const ScriptWord& targetWord = l.words[3];
        WalkTarget target;
        Value point;
        if (parseVectorText(targetWord.text, point) && point.isVec3())
        {
            target.fixed = true;
            target.point = point.asVec3();
        }
        else if (!targetWord.text.empty() && targetWord.text.front() == '(')
            return fail("walk: " + asWritten(targetWord) + " is not a position \"(x, y, z)\"");
        else if (targetWord.quoted || looksLikeExpr(targetWord.text))
            target.expr = targetWord.text;
        else
            return fail("walk: " + asWritten(targetWord) +
                        " is not a target (an object expression or a quoted position \"(x, y, z)\")");

        // Whole frames, rounded up as `seconds` rounds them.
        const auto lastFrame = static_cast<std::int64_t>(std::ceil(timeout / static_cast<double>(m_dt) - 1e-6));
        const std::string what = "walk " + walker;
        std::string err;
        auto stopWith = [&](std::string why)
        {
            std::string ignored;
            pushStick(glm::vec2(0.0f), ignored);
            return fail(std::move(why));
        };
        bool targetWasShown = false;
        for (std::int64_t frame = 0;; ++frame)
        {
            // Read both ends afresh each frame: either may move, or be gone.
            glm::vec3 from(0.0f), to = target.point;
            bool targetShown = false;
            if (!positionNow("the walker", walker, false, from, err) ||
                (!target.fixed && !positionNow("the target", target.expr, true, to, err, &targetShown)))
                return stopWith(what + ": " + err +
                                (frame == 0
                                     ? std::string()
                                     : " (" + formatFloat(static_cast<double>(frame) * m_dt) + " s into the walk)"));
            glm::vec3 toward(to.x - from.x, 0.0f, to.z - from.z);
            const double distance = glm::length(toward);
            // A goal that goes out while it is walked to (a checkpoint or a pickup put out when
            // touched) has been reached, wherever the walker stands now.
            if (frame == 0)
                targetWasShown = targetShown;
            const bool targetWentOut = targetWasShown && !targetShown;
            if (distance <= radius || targetWentOut || frame >= lastFrame)
            {
                if (!pushStick(glm::vec2(0.0f), err))
                    return fail(what + ": " + err);
                record(l, distance <= radius || targetWentOut,
                       what + ": still " + formatFloat(std::round(distance * 100.0) / 100.0) + " m from " +
                           asWritten(targetWord) + " after " + formatFloat(timeout) + " s");
                return true;
            }
            if (!pushStick(stickToward(toward / static_cast<float>(distance)), err))
                return stopWith(what + ": " + err);
            runFrame();
        }
    }

    bool randomSeed(const Line& l)
    {
        std::int64_t n = 0;
        if (!usage(l, 2, 2, "random-seed N") || !countArg(l.words[1], "random-seed", n))
            return false;
        if (n > std::numeric_limits<std::uint32_t>::max())
            return fail("random-seed must be below 4294967296, got " + l.words[1].text);
        Random::seed(static_cast<std::uint32_t>(n));
        return true;
    }

    // ------------------------------------------------------------------ store

    bool store(const Line& l)
    {
        if (!usage(l, 2, 4, "store set-int KEY V | set-text KEY TEXT | int KEY | text KEY | has KEY | clear"))
            return false;
        Store* s = Store::current();
        if (!s)
            return fail("no saved settings store is open");
        const std::string& sub = l.words[1].text;
        if (sub == "clear")
        {
            if (!usage(l, 2, 2, "store clear"))
                return false;
            s->clear();
            return true;
        }
        if (sub == "set-int" || sub == "set-text")
        {
            if (!usage(l, 4, 4, sub == "set-int" ? "store set-int KEY V" : "store set-text KEY TEXT"))
                return false;
            const std::string& key = l.words[2].text;
            if (sub == "set-text")
            {
                s->setText(key, l.words[3].text);
                return true;
            }
            Value v;
            if (!parseNumberText(l.words[3].text, v) || !v.isInt() ||
                v.asInt() < std::numeric_limits<std::int32_t>::min() ||
                v.asInt() > std::numeric_limits<std::int32_t>::max())
                return fail("store set-int takes a 32-bit whole number, got " + asWritten(l.words[3]));
            s->setInt(key, static_cast<int>(v.asInt()));
            return true;
        }
        if (sub == "int" || sub == "text" || sub == "has")
        {
            if (!usage(l, 3, 3, "store int|text|has KEY"))
                return false;
            const std::string& key = l.words[2].text;
            const std::string v = sub == "int"    ? std::to_string(s->getInt(key))
                                  : sub == "text" ? s->getText(key)
                                                  : (s->has(key) ? "true" : "false");
            print(key + " = " + v);
            return true;
        }
        return fail("unknown store command " + inQuotes(sub) + " (set-int, set-text, int, text, has, clear)");
    }

    // ------------------------------------------------------------------ log

    bool logLines(const Line& l)
    {
        if (!usage(l, 1, 1, "log"))
            return false;
        const auto& lines = Log::captured();
        // Someone else may have taken the captured lines; then everything left is new.
        if (m_logCursor > lines.size())
            m_logCursor = 0;
        for (std::size_t i = m_logCursor; i < lines.size(); ++i)
            print(lines[i]);
        m_logCursor = lines.size();
        return true;
    }

    bool logClear(const Line& l)
    {
        if (!usage(l, 1, 1, "log-clear"))
            return false;
        Log::clearCaptured();
        m_logCursor = 0;
        return true;
    }

    bool expectLog(const Line& l)
    {
        const bool wantIt = l.words[0].text == "expect-log";
        if (!usage(l, 2, 64, wantIt ? "expect-log TEXT" : "expect-no-log TEXT"))
            return false;
        std::string text;
        for (std::size_t i = 1; i < l.words.size(); ++i)
            text += (i > 1 ? " " : "") + l.words[i].text;
        bool seen = false;
        for (const std::string& captured : Log::captured())
            seen = seen || captured == text;
        record(
            l, seen == wantIt,
            l.words[0].text + " " + inQuotes(text) +
                (wantIt ? ": no line since the last log-clear equals it" : ": a line since the last log-clear is it"));
        return true;
    }

    // ------------------------------------------------------------------ assertions

    bool expect(const Line& l)
    {
        if (!usage(l, 4, 5, "expect EXPR OP VALUE [TOLERANCE]"))
            return false;
        const std::string& op = l.words[2].text;
        static const char* const ops[] = {"==", "!=", "<", "<=", ">", ">=", "~="};
        bool known = false;
        for (const char* o : ops)
            known = known || op == o;
        if (!known || l.words[2].quoted)
            return fail("unknown comparison " + asWritten(l.words[2]) + " (==, !=, <, <=, >, >=, ~=)");
        if (l.words.size() == 5 && op != "~=")
            return fail("only ~= takes a tolerance after the value");
        ExprPlace p;
        if (!resolve(l.words[1], p))
            return false;
        Value expected;
        if (!literal(l.words[3], p.kind, &p.value, expected))
            return false;
        const Value& actual = p.value;
        bool pass = false;
        std::string written = asWritten(l.words[3]);
        if (op == "==" || op == "!=")
            pass = valuesEqual(actual, expected) == (op == "==");
        else if (op == "~=")
        {
            Value v;
            if (expected.isText() && parseVectorText(expected.asText(), v))
                expected = v;
            if (!expected.isNumber() && !expected.isVec3() && !expected.isVec4())
                return fail("~= compares numbers or vectors, got " + written);
            double tolerance = kDefaultTolerance;
            if (l.words.size() == 5)
            {
                if (!numberArg(l.words[4], "the tolerance", tolerance))
                    return false;
                if (tolerance < 0.0)
                    return fail("the tolerance must be at least 0, got " + l.words[4].text);
                written += " " + l.words[4].text;
            }
            pass = valuesNear(actual, expected, tolerance);
        }
        else
        {
            if (!expected.isNumber())
                return fail(op + " compares numbers, got " + written);
            if (isNumeric(actual))
            {
                const double a = actual.asNumber(), e = expected.asNumber();
                pass = op == "<" ? a < e : op == "<=" ? a <= e : op == ">" ? a > e : a >= e;
            }
        }
        record(l, pass, l.words[1].text + " = " + actual.toString() + ", expected " + op + " " + written);
        return true;
    }

    // ------------------------------------------------------------------ outside services

    bool callServices(const std::vector<std::string>& words, std::string& output)
    {
        if (!Hooks::services)
            return fail(words[0] + " is not available in this build");
        std::string err;
        if (!Hooks::services(words, output, err))
            return fail(err.empty() ? words[0] + " failed" : err);
        return true;
    }

    void printOutput(std::string output)
    {
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
            output.pop_back();
        if (!output.empty())
            print(output);
    }

    bool remote(const Line& l)
    {
        // remote ORIGIN JSON: the JSON is passed as written, in one piece.
        const std::size_t cut = l.rest.find_first_of(" \t");
        if (l.rest.empty() || cut == std::string::npos)
            return fail("usage: remote default|cached|remote JSON");
        const std::size_t json = l.rest.find_first_not_of(" \t", cut);
        std::string output;
        if (!callServices({"remote", l.rest.substr(0, cut), l.rest.substr(json)}, output))
            return false;
        printOutput(output);
        return true;
    }

    bool services(const Line& l)
    {
        if (!usage(l, 2, 64, "ads fill|latency|ready|shown|close|result|calls ..."))
            return false;
        std::string output;
        if (!callServices(argTexts(l, 0), output))
            return false;
        printOutput(output);
        return true;
    }

    /// The services hook judges these itself; its answer starts with "ok" or "fail" (see Hooks.h).
    bool expectService(const Line& l)
    {
        if (!usage(l, 2, 64, "expect-ad|expect-no-ad|expect-ad-call WORDS..."))
            return false;
        std::string output;
        if (!callServices(argTexts(l, 0), output))
            return false;
        std::istringstream answer(output);
        std::string verdict;
        answer >> verdict;
        std::string reason;
        std::getline(answer, reason);
        const std::size_t r = reason.find_first_not_of(" \t");
        reason = r == std::string::npos ? std::string() : reason.substr(r);
        if (verdict != "ok" && verdict != "fail")
            return fail(l.words[0].text + ": the services answered " + inQuotes(output) + " instead of ok or fail");
        std::string what;
        for (std::size_t i = 0; i < l.words.size(); ++i)
            what += (i ? " " : "") + l.words[i].text;
        record(l, verdict == "ok", what + (reason.empty() ? "" : ": " + reason));
        return true;
    }

    bool screenshot(const Line& l)
    {
        if (!usage(l, 2, 2, "screenshot PATH"))
            return false;
        if (!Hooks::screenshot)
            return fail("screenshot is not available in this build");
        std::string err;
        if (!Hooks::screenshot(l.words[1].text, err))
            return fail("screenshot " + l.words[1].text + ": " + err);
        return true;
    }

    std::string m_name;
    std::ostream& m_out;
    std::string m_error;
    float m_dt = 1.0f / 60.0f; ///< real seconds per frame
    int m_passed = 0;
    int m_failed = 0;
    bool m_scriptError = false;
    bool m_quit = false;
    std::size_t m_logCursor = 0; ///< captured lines already printed by `log`
};
} // namespace

int runScript(std::istream& in, const std::string& name, std::ostream& out)
{
    Driver d(name, out);
    return d.run(in);
}

int runScript(const std::filesystem::path& script, std::ostream& out)
{
    std::error_code ec;
    std::ifstream in(script, std::ios::binary);
    if (!in || std::filesystem::is_directory(script, ec))
    {
        out << script.string() << ": cannot be read\n0 passed, 0 failed\n";
        out.flush();
        return 2;
    }
    return runScript(in, script.string(), out);
}
} // namespace zorvel
