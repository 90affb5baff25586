// What the soak, the quality tests and the level benchmarks share: a headless game set up as the
// application sets it up, a per-frame state checksum through reflection, and a seeded monkey whose
// events depend on nothing but its seed, so any run can be replayed from the seed alone.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/ui/Ui.h"
#include "game/state/GlobalScripts.h"
#include "game/world/MovementToX.h"
#include "game/world/MovementToX1.h"
#include "game/world/MovementToX2.h"
#include "game/world/MovementToX3.h"
#include "game/world/MovementToZ.h"
#include "game/world/MovementToZ1.h"
#include "game/world/MovementToZ2.h"
#include "main/Program.h"

namespace zorvel::soak
{
/// The game runs twelve levels, every one a level index of the "Game_Play" scene.
inline constexpr int levelCount = 12;
/// Real seconds per headless frame, as the driver's default.
inline constexpr float frameDt = 1.0f / 60.0f;

inline std::filesystem::path assetsDir()
{
    const char* env = std::getenv("ZORVEL_ASSETS");
    if (env && *env)
        return env;
#ifdef ZORVEL_SOURCE_DIR
    return std::filesystem::path(ZORVEL_SOURCE_DIR) / "assets";
#else
    return "assets";
#endif
}

/// Every scene of the build list but the level scene: the menus the player walks through.
inline std::vector<std::string> menuScenes()
{
    std::vector<std::string> out;
    for (const std::string& s : Scenes::get().buildList())
        if (s != "Game_Play")
            out.push_back(s);
    return out;
}

/// The game set up headless as engine/app/Application.cpp sets it up, with its saved settings in a
/// fresh temporary dir that goes with it.
class Game
{
public:
    bool open(std::uint32_t seed, std::string& err)
    {
        if (!registerAllTypes())
        {
            err = "type registration failed";
            return false;
        }
        if (!initAssets(assetsDir(), err))
            return false;
        std::string tmpl = (std::filesystem::temp_directory_path() / "zorvel-soak-XXXXXX").string();
        if (!mkdtemp(tmpl.data()))
        {
            err = "cannot make a temporary dir";
            return false;
        }
        m_root = tmpl;
        Log::setEcho(false);
        return reset(seed, err);
    }
    /// Back to a fresh launch: no objects, no saved settings, the clock at zero, the generator seeded,
    /// input at rest.
    bool reset(std::uint32_t seed, std::string& err)
    {
        World::get().clear();
        Store::setCurrent(nullptr);
        m_store.reset();
        m_dir = m_root / ("launch-" + std::to_string(++m_launches));
        m_store = Store::open(m_dir, err);
        if (!m_store)
            return false;
        Store::setCurrent(m_store.get());
        Time::reset();
        Time::timeScale = 1.0f;
        Input::reset();
        Random::seed(seed);
        GlobalScripts::CurrLevelIndex = 0;
        // The sweep movers' phases live for the process; a fresh game starts them at 0.
        MovementToX::t = MovementToX1::t = MovementToX2::t = MovementToX3::t = 0.0f;
        MovementToZ::t = MovementToZ1::t = MovementToZ2::t = 0.0f;
        return true;
    }
    void reset(std::uint32_t seed)
    {
        std::string err;
        if (!reset(seed, err))
            log("soak: cannot open a fresh store: " + err);
    }
    ~Game()
    {
        World::get().clear();
        if (m_store)
            m_store->commit();
        Store::setCurrent(nullptr);
        m_store.reset();
        std::error_code ec;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ec);
    }

private:
    std::filesystem::path m_root; ///< every launch's saved settings under it, removed with it
    std::filesystem::path m_dir;
    std::unique_ptr<Store> m_store;
    int m_launches = 0;
};

/// Loads level `index` (zero-based) the way the level buttons do.
inline bool loadLevel(int index, std::string& err)
{
    GlobalScripts::CurrLevelIndex = index;
    return Scenes::get().loadNow("Game_Play", err);
}

/// Runs one headless frame and drops the log lines it wrote, so a long run holds no growing log.
inline void runFrame()
{
    World::get().frame(frameDt);
    Log::clearCaptured();
}

// ---------------------------------------------------------------------------------------------
// The state checksum.

class Hasher
{
public:
    void bytes(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i)
        {
            m_h ^= b[i];
            m_h *= 1099511628211ull;
        }
    }
    void text(std::string_view s)
    {
        const std::uint64_t n = s.size();
        bytes(&n, sizeof n);
        bytes(s.data(), s.size());
    }
    template <class T> void pod(const T& v) { bytes(&v, sizeof v); }
    void value(const Value& v)
    {
        // Numbers by their bits, so a difference in the last place shows; a reference by the name of
        // what it names (slot numbers differ from run to run); lists and records element by element.
        const std::uint8_t tag = v.isNull() ? 0 : v.isBool() ? 1 : v.isInt() ? 2 : v.isFloat() ? 3 : v.isText() ? 4 : 5;
        pod(tag);
        if (v.isNull())
            return;
        if (v.isBool())
            pod(v.asBool());
        else if (v.isInt())
            pod(v.asInt());
        else if (v.isFloat())
            pod(v.asNumber());
        else if (v.isText())
            text(v.asText());
        else if (v.isVec3())
            pod(v.asVec3());
        else if (v.isVec4())
            pod(v.asVec4());
        else if (v.isEnum())
            pod(v.asEnum().value);
        else if (v.isObject() || v.isComponent())
        {
            const GameObject* o = v.asObject();
            text(o ? std::string_view(o->name()) : std::string_view("<none>"));
        }
        else if (v.isList())
        {
            for (const Value& item : v.asList().items)
                value(item);
            pod(v.asList().items.size());
        }
        else if (v.isRecord())
        {
            for (const Value& field : v.asRecord().fields)
                value(field);
        }
    }
    std::uint64_t result() const { return m_h; }

private:
    std::uint64_t m_h = 14695981039346656037ull;
};

inline void hashObject(Hasher& h, const GameObject* o)
{
    h.text(o->name());
    h.pod(o->activeSelf());
    h.pod(o->position());
    h.pod(o->rotation());
    for (const auto& c : o->components())
    {
        const TypeInfo& t = c->type();
        h.text(t.name);
        for (const FieldInfo* f : t.allFields())
            if (f->isPublic && !f->isStatic && f->get)
            {
                h.text(f->name);
                h.value(f->get(c.get()));
            }
    }
    for (const GameObject* ch : o->children())
        hashObject(h, ch);
}

/// Every object's name, activity, place and turn and every component's public field values, in
/// hierarchy order, with the clock and the active scene.
inline std::uint64_t stateChecksum()
{
    Hasher h;
    h.text(Scenes::get().activeName());
    h.pod(Time::frameCount);
    h.pod(Time::time);
    h.pod(Time::timeScale);
    for (const GameObject* root : World::get().roots())
        hashObject(h, root);
    return h.result();
}

/// The same, one figure a root with its name: to tell which part of the world two runs differ in.
inline std::vector<std::pair<std::string, std::uint64_t>> rootChecksums()
{
    std::vector<std::pair<std::string, std::uint64_t>> out;
    for (const GameObject* root : World::get().roots())
    {
        Hasher h;
        hashObject(h, root);
        out.emplace_back(root->name(), h.result());
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The monkey.

enum class EventKind : std::uint8_t
{
    Joystick, ///< the on-screen stick to (x, y)
    Axis,     ///< an input axis to x
    Tap,      ///< an input button tapped
    Hold,     ///< an input button held (x > 0) or let go
    Press,    ///< a click on one of the active interactable buttons (pick modulo their number)
    Pause,
    Resume,
    Restart,
    LoadLevel, ///< level index `pick` modulo the level count
    LoadMenu,  ///< menu scene `pick` modulo their number
    Count
};

inline const char* kindName(EventKind k)
{
    static const char* names[] = {"joystick", "axis",   "tap",     "hold",       "press",
                                  "pause",    "resume", "restart", "load-level", "load-menu"};
    return names[static_cast<int>(k)];
}

/// One step of the monkey: an act, then `frames` frames. Nothing in it depends on the game's state,
/// so a list of events replays exactly.
struct Event
{
    EventKind kind = EventKind::Joystick;
    std::uint32_t pick = 0;
    float x = 0.0f;
    float y = 0.0f;
    int frames = 1;
};

inline const char* const axisNames[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
inline const char* const buttonNames[] = {"Sprint", "Run", "Jump", "Kick", "Aim", "Fire3", "Fly"};

/// A generator of events from a seed, weighted toward playing: mostly stick and buttons, now and
/// then a pause, a resume, a restart or a new scene.
class Monkey
{
public:
    explicit Monkey(std::uint32_t seed) : m_rng(seed) {}
    Event next()
    {
        Event e;
        const std::uint32_t roll = m_rng() % 1000;
        if (roll < 300)
            e.kind = EventKind::Joystick;
        else if (roll < 450)
            e.kind = EventKind::Axis;
        else if (roll < 600)
            e.kind = EventKind::Tap;
        else if (roll < 680)
            e.kind = EventKind::Hold;
        else if (roll < 900)
            e.kind = EventKind::Press;
        else if (roll < 930)
            e.kind = EventKind::Pause;
        else if (roll < 960)
            e.kind = EventKind::Resume;
        else if (roll < 970)
            e.kind = EventKind::Restart;
        else if (roll < 990)
            e.kind = EventKind::LoadLevel;
        else
            e.kind = EventKind::LoadMenu;
        e.pick = m_rng();
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        e.x = unit(m_rng);
        e.y = unit(m_rng);
        e.frames = 1 + static_cast<int>(m_rng() % 6);
        return e;
    }

private:
    std::mt19937 m_rng;
};

/// Every button a player could click now: active in the hierarchy, enabled and interactable.
inline std::vector<Button*> pressableButtons()
{
    std::vector<Button*> out;
    for (Component* c : World::get().componentsOfType(typeOf<Button>(), false))
    {
        auto* b = static_cast<Button*>(c);
        if (b->enabled() && b->interactable && b->gameObject()->activeInHierarchy())
            out.push_back(b);
    }
    return out;
}

/// Calls an operation of the level's script by name when the scene has one; false when it has not.
inline bool callLevelOperation(const char* op)
{
    const TypeInfo* t = Registry::find("Game_PlayScript");
    if (!t)
        return false;
    const OperationInfo* info = t->operation(op);
    if (!info)
        return false;
    for (Component* c : World::get().componentsOfType(*t, false))
    {
        std::string err;
        info->call(c, {}, err);
        return true;
    }
    return false;
}

/// Plays one event: the act, then its frames. A run stays in one scene for at most
/// `maxFramesPerScene` frames before the monkey moves on, so no run can stall on one screen.
class Player
{
public:
    int maxFramesPerScene = 3600;

    /// False with err when a scene does not load.
    bool play(const Event& e, std::string& err)
    {
        switch (e.kind)
        {
        case EventKind::Joystick:
            if (Joystick* j = Joystick::current())
                j->setAxes(e.x, e.y);
            else
                Input::setAxis("Mouse X", e.x);
            break;
        case EventKind::Axis:
            Input::setAxis(axisNames[e.pick % 4], e.x);
            break;
        case EventKind::Tap:
            Input::tapButton(buttonNames[e.pick % 7]);
            break;
        case EventKind::Hold:
            Input::setButton(buttonNames[e.pick % 7], e.x > 0.0f);
            break;
        case EventKind::Press:
        {
            const std::vector<Button*> buttons = pressableButtons();
            if (!buttons.empty())
                buttons[e.pick % buttons.size()]->press();
            break;
        }
        case EventKind::Pause:
            if (!callLevelOperation("OnTapPause"))
                Time::timeScale = 0.0f;
            break;
        case EventKind::Resume:
            if (!callLevelOperation("OnTapResume"))
                Time::timeScale = 1.0f;
            break;
        case EventKind::Restart:
            if (!callLevelOperation("OnTapRestart") && !load(Scenes::get().activeName(), -1, err))
                return false;
            break;
        case EventKind::LoadLevel:
            if (!load("Game_Play", static_cast<int>(e.pick % levelCount), err))
                return false;
            break;
        case EventKind::LoadMenu:
        {
            const std::vector<std::string> menus = menuScenes();
            if (!menus.empty() && !load(menus[e.pick % menus.size()], -1, err))
                return false;
            break;
        }
        default:
            break;
        }
        for (int i = 0; i < e.frames; ++i)
        {
            if (m_loads != Scenes::get().loadCount())
            {
                m_loads = Scenes::get().loadCount();
                m_framesInScene = 0;
            }
            if (++m_framesInScene > maxFramesPerScene)
            {
                // Too long on one screen: on to the next level, as a player giving up would.
                Time::timeScale = 1.0f;
                if (!load("Game_Play", static_cast<int>(m_moves++ % levelCount), err))
                    return false;
            }
            runFrame();
            if (onFrame)
                onFrame();
        }
        return true;
    }
    /// Called after every frame (the checksum recorders).
    std::function<void()> onFrame;

private:
    bool load(const std::string& scene, int level, std::string& err)
    {
        if (level >= 0)
            GlobalScripts::CurrLevelIndex = level;
        Time::timeScale = 1.0f;
        if (!Scenes::get().loadNow(scene, err))
        {
            err = "cannot load " + scene + ": " + err;
            return false;
        }
        return true;
    }
    std::uint64_t m_loads = 0;
    int m_framesInScene = 0;
    std::uint32_t m_moves = 0;
};

// ---------------------------------------------------------------------------------------------
// The process's memory, from /proc.

/// Resident memory in bytes (/proc/self/statm), 0 where there is none.
inline std::size_t residentBytes()
{
    std::ifstream in("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    if (!(in >> size >> resident))
        return 0;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

/// Peak resident memory in bytes (VmHWM of /proc/self/status), 0 where there is none.
inline std::size_t peakResidentBytes()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return static_cast<std::size_t>(std::strtoull(line.c_str() + 6, nullptr, 10)) * 1024;
    return 0;
}
} // namespace zorvel::soak
