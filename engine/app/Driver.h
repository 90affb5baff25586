#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/app/Automation.h"
#include "engine/app/Expr.h"
#include "engine/core/Registry.h"
#include "engine/core/Value.h"

// The script driver's insides, shared by its sources: one per group of commands (time, scenes and
// objects, values and assertions, the player's hands and the window, store, log and outside
// services); Automation.cpp reads the lines and holds the command table.

namespace zorvel
{
class GameObject;

namespace driver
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
/// Longest time one command may ask for (s, real or game time: a day). Past it a script is
/// mistaken, and would otherwise run for ever (`game-seconds 1e300`).
constexpr double kMaxSeconds = 86400.0;
/// Most frames one command may run (`frames`, and what `seconds`, `game-seconds`, `steps` and `walk`
/// come to at the frame time in use): two days at 60 a second.
constexpr std::int64_t kMaxFrames = 10'000'000;
/// Most physics steps one `steps` may ask for: a day of 0.02 s steps.
constexpr std::int64_t kMaxSteps = 4'320'000;

std::string inQuotes(const std::string& s);
/// A word as the script wrote it, for messages.
std::string asWritten(const ScriptWord& w);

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
    Driver(std::string name, std::ostream& out, const DriverServices& services, ScriptHost* host)
        : m_name(std::move(name)), m_out(out), m_services(services), m_host(host)
    {
    }

    int run(std::istream& in);

private:
    using Handler = bool (Driver::*)(const Line&);
    struct Command
    {
        const char* name;
        Handler run;
        /// Takes the raw rest of the line (JSON would not survive being split in words).
        bool rawRest;
    };

    // ------------------------------------------------------------------ reading lines, helpers (Automation.cpp)
    static const std::vector<Command>& commands();
    bool runLine(int number, const std::string& text);
    bool fail(std::string what);
    void print(const std::string& s);
    bool usage(const Line& l, std::size_t minWords, std::size_t maxWords, const char* form);
    bool numberArg(const ScriptWord& w, const char* what, double& out);
    bool countArg(const ScriptWord& w, const char* what, std::int64_t& out);
    bool resolve(const ScriptWord& w, ExprPlace& p);
    bool resolveObject(const ScriptWord& w, GameObject*& o);
    /// A value written in the script, read to fit the place it goes to: a quoted "(1, 2, 3)" is a
    /// vector where a vector is wanted and a text elsewhere.
    bool literal(const ScriptWord& w, const std::string& kind, const Value* current, Value& out);
    void runFrame();
    void record(const Line& l, bool pass, const std::string& failure);
    std::vector<std::string> argTexts(const Line& l, std::size_t from) const;
    /// A JSON object written on a line, in either form a script may use: as it is (`{"name": "A"}`)
    /// or as one quoted word, as a shell would pass it (`"{\"name\":\"A\"}"`). False with err,
    /// naming `what`, when neither form holds an object.
    bool jsonObjectArg(const std::string& text, const std::string& what, Json& out);

    // ------------------------------------------------------------------ time (DriverTime.cpp)
    bool frameDt(const Line& l);
    bool frames(const Line& l);
    bool seconds(const Line& l);
    /// Runs frames until done() holds; a world frozen for kFrozenFrameLimit frames in a row, or
    /// kMaxFrames frames in all, end it with a script error.
    template <class Done> bool runUntil(const Line& l, Done done);
    /// A time in seconds a command takes: a number from 0 (or above 0, when `positive`) to
    /// kMaxSeconds.
    bool secondsArg(const ScriptWord& w, const char* what, bool positive, double& out);
    /// Whole frames, rounded up, that `seconds` real seconds take at the frame time in use; a script
    /// error past kMaxFrames (a tiny frame-dt), checked before any cast.
    bool framesFor(double seconds, const char* what, std::int64_t& out);
    bool gameSeconds(const Line& l);
    bool steps(const Line& l);

    // ------------------------------------------------------------------ scenes and objects (DriverScenes.cpp)
    bool load(const Line& l);
    bool spawn(const Line& l);
    /// `spawn-file PATH`: one object tree from a JSON file, the path taken from the script's folder,
    /// so several scripts can share a fixture.
    bool spawnFile(const Line& l);
    /// `clear-scene`: every object of the active scene goes (the kept ones stay), so a fixture can
    /// be tried in a scene by name and build index without that scene's own content.
    bool clearScene(const Line& l);
    /// `use-scenes DIR`: scene files and the build list from DIR (taken from the script's folder),
    /// so a test of one screen's flow loads small stand-in scenes instead of the game's content.
    bool useScenes(const Line& l);
    bool destroy(const Line& l);
    bool quit(const Line& l);
    void quitNow();
    bool randomSeed(const Line& l);

    // ------------------------------------------------------------------ values and assertions (DriverValues.cpp)
    bool get(const Line& l);
    bool set(const Line& l);
    bool call(const Line& l);
    bool expect(const Line& l);

    // ------------------------------------------------------------------ the player's hands and the window
    // (DriverPlayer.cpp)
    /// Where a walk heads: a point written in the script, or an expression read again every frame
    /// (an object, or a vector such as an agent's destination), so a target that moves is chased.
    struct WalkTarget
    {
        bool fixed = false;
        glm::vec3 point{0.0f}; ///< m, world; the fixed point
        std::string expr;
    };
    bool press(const Line& l);
    /// `hold EXPR` / `release EXPR`: a finger of the script goes down on a button and stays, and lifts.
    bool hold(const Line& l);
    bool release(const Line& l);
    bool animState(const Line& l);
    bool input(const Line& l);
    /// The world position an expression leads to now: an object's (also through one of its
    /// components) or, where `vectorsToo`, a vector's. `role` names the end of the walk in messages.
    /// `shown`, when asked for, tells whether it is an object active in the world (a position never is).
    bool positionNow(const char* role, const std::string& expr, bool vectorsToo, glm::vec3& out, std::string& err,
                     bool* shown = nullptr);
    /// The stick push a player gives to go along `dir` (unit, on the ground plane): through the main
    /// camera, up the stick is where the camera looks and right is its right, both laid flat on the
    /// ground, the way a third-person hero is steered. Without a camera the stick's axes are the
    /// world's x (right) and z (up). Always a full push: unit length.
    static glm::vec2 stickToward(glm::vec3 dir);
    /// Sets the on-screen stick through the same words `input joystick H V` takes.
    bool pushStick(glm::vec2 stick, std::string& err);
    /// `walk EXPR to TARGET [within R] [timeout S]`: the hero goes there as a player would take it,
    /// by the on-screen stick, steered again every frame.
    bool walk(const Line& l);
    bool screenshot(const Line& l);

    // ------------------------------------------------------------------ store, log and outside services
    // (DriverServices.cpp)
    bool store(const Line& l);
    bool logLines(const Line& l);
    bool logClear(const Line& l);
    bool expectLog(const Line& l);
    bool callServices(const std::vector<std::string>& words, std::string& output);
    void printOutput(std::string output);
    bool remote(const Line& l);
    bool services(const Line& l);
    /// The outside services judge these themselves; the answer starts with "ok" or "fail" (OutsideService).
    bool expectService(const Line& l);

    std::string m_name;
    std::ostream& m_out;
    DriverServices m_services;
    ScriptHost* m_host;
    std::string m_error;
    float m_dt = 1.0f / 60.0f; ///< real seconds per frame
    int m_passed = 0;
    int m_failed = 0;
    bool m_scriptError = false;
    bool m_quit = false;
    std::size_t m_logCursor = 0; ///< captured lines already printed by `log`
};
} // namespace driver
} // namespace zorvel
