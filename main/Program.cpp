/*
 * Turns a command line into one run of the program and an exit code. runApplication parses the
 * options, finds the assets folder, registers the types, loads the scene list and starts the
 * services, then opens a window if one is wanted and a store for saved state. One of five modes
 * follows: scene validation, a script, the game in a window, a single off-screen picture, or the
 * headless demo. A failed start returns 2. The store, the window and the sound device are owned by
 * runApplication, and other code reaches the store through a pointer set for the length of the
 * run.
 */
#include "main/Program.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <sstream>

#include "engine/app/Automation.h"
#include "engine/app/Engine.h"
#include "engine/app/Validate.h"
#include "engine/app/Window.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MixerBackend.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/AppServices.h"
#include "engine/services/TestAds.h"
#include "engine/store/Store.h"
#include "game/GameTypes.h"

namespace zorvel
{
// Does its work on the first call only; later calls return the remembered result, so a failed
// registration stays failed for the life of the process. The done flag is raised before the work
// starts, which keeps a nested call from registering everything twice.
bool registerAllTypes()
{
    static bool done = false;
    static bool ok = true;
    if (done)
        return ok;
    done = true;
    registerEngineTypes();
    registerGameTypes();
    Registry::finish();
    startEngineSystems();
    // The loop does not stop at the first error, so one run reports them all.
    for (const auto& e : Registry::errors())
    {
        log("type registration: " + e);
        ok = false;
    }
    return ok;
}

// The root is set before the list is read and stays set on failure; false comes with the reason in
// err.
bool initAssets(const std::filesystem::path& assets, std::string& err)
{
    Assets::setRoot(assets);
    return Scenes::get().loadBuildList(assets / "build.json", err);
}

// An empty variable counts as unset. With XDG_DATA_HOME=/x the result is /x/zorvel, otherwise a
// HOME of /h gives /h/.local/share/zorvel, and the working directory serves when neither is set.
// The folder is only named here, not created.
std::filesystem::path defaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "zorvel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "zorvel";
    return std::filesystem::current_path() / ".zorvel-data";
}

// Returns the assets folder, or an empty path with the reason in err. A folder given by the caller
// is either accepted or refused, with no search. Otherwise, for a program at /opt/z/bin/zorvel, it
// tries /opt/z/bin/assets, /opt/z/assets and /opt/z/share/zorvel/assets, then the folder set at
// build time if there is one, then assets under the working directory.
std::filesystem::path findAssets(const std::filesystem::path& given, const std::filesystem::path& program,
                                 std::string& err)
{
    auto holdsAssets = [](const std::filesystem::path& dir)
    {
        // The error_code overload makes an unreadable folder count as a plain no instead of
        // throwing.
        std::error_code ec;
        return std::filesystem::is_regular_file(dir / "build.json", ec);
    };
    if (!given.empty())
    {
        // Asked for on purpose: no guess takes its place.
        if (holdsAssets(given))
            return given;
        err = given.string() + ": not an assets folder (it has no build.json)";
        return {};
    }
    std::vector<std::filesystem::path> places;
    std::error_code ec;
    // Resolving links first makes the search start beside the real binary, not beside a link to
    // it. An empty result skips the folders next to the program.
    const std::filesystem::path exe = program.empty() ? program : std::filesystem::weakly_canonical(program, ec);
    if (!exe.empty() && exe.has_parent_path())
    {
        const std::filesystem::path dir = exe.parent_path();
        places.push_back(dir / "assets");
        places.push_back(dir.parent_path() / "assets");
        places.push_back(dir.parent_path() / "share" / "zorvel" / "assets");
    }
#ifdef ZORVEL_INSTALLED_ASSETS
    places.emplace_back(ZORVEL_INSTALLED_ASSETS);
#endif
    places.push_back(std::filesystem::current_path(ec) / "assets");
    // The first match wins, so the order of the push_back calls above is the order of preference.
    for (const std::filesystem::path& p : places)
        if (holdsAssets(p))
            return p;
    err = "no assets folder found; looked in";
    for (const std::filesystem::path& p : places)
    {
        err += ' ';
        err += p.string();
    }
    err += " (give one with --assets DIR or ZORVEL_ASSETS)";
    return {};
}

namespace
{
void usage()
{
    std::cout << "usage: zorvel [--headless] [--script FILE] [--data-dir DIR] [--assets DIR] [--seed N]\n"
                 "              [--validate [--coverage]] [--scene NAME] [--fullscreen] [--window WxH]\n"
                 "              [--safe-area L,T,R,B] [--no-vsync] [--fps N] [--test-ads] [--verbose]\n"
                 "              [--screenshot PATH --after S]\n";
}

// Fills o from the arguments. On false the message has already been printed, so the caller only
// has to return its exit code. When an option is repeated, the last value stands.
bool parseArgs(int argc, char** argv, AppOptions& o)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        // Moves the outer loop's index on, so the value is not read again as an option. Whatever
        // follows is taken, even another option: in "--seed --headless" the seed becomes
        // "--headless" and fails the number check.
        auto next = [&](std::string& out)
        {
            if (i + 1 >= argc)
            {
                std::cerr << "zorvel: " << a << " needs a value\n";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--script")
        {
            if (!next(o.script))
                return false;
        }
        else if (a == "--data-dir")
        {
            if (!next(v))
                return false;
            o.dataDir = v;
        }
        else if (a == "--assets")
        {
            if (!next(v))
                return false;
            o.assets = v;
        }
        else if (a == "--seed")
        {
            if (!next(v))
                return false;
            char* end = nullptr;
            const unsigned long s = std::strtoul(v.c_str(), &end, 10);
            if (!end || *end)
            {
                std::cerr << "zorvel: --seed needs a number, got " << v << "\n";
                return false;
            }
            o.seed = static_cast<std::uint32_t>(s);
            o.seedGiven = true;
        }
        else if (a == "--validate")
            o.validate = true;
        else if (a == "--coverage")
            o.coverage = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--window")
        {
            if (!next(v))
                return false;
            int w = 0, h = 0;
            char tail = 0;
            // The trailing %c catches leftovers: 640x480 converts two items and passes, while
            // 640x480px converts three and is refused.
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384)
            {
                std::cerr << "zorvel: --window needs a size WIDTHxHEIGHT (64 to 16384 px each), got " << v << "\n";
                return false;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        }
        else if (a == "--safe-area")
        {
            if (!next(v))
                return false;
            int e[4] = {0, 0, 0, 0};
            char tail = 0;
            // Same trick with a fifth item: 0,44,0,34 converts exactly four. The range test runs
            // only once all four numbers were read.
            if (std::sscanf(v.c_str(), "%d,%d,%d,%d%c", &e[0], &e[1], &e[2], &e[3], &tail) != 4 ||
                std::any_of(std::begin(e), std::end(e), [](int x) { return x < 0 || x > 4096; }))
            {
                std::cerr << "zorvel: --safe-area needs four window px LEFT,TOP,RIGHT,BOTTOM (0 to 4096), got " << v
                          << "\n";
                return false;
            }
            std::copy(std::begin(e), std::end(e), o.safeArea);
        }
        else if (a == "--no-vsync")
            o.vsync = false;
        else if (a == "--fps")
        {
            if (!next(v))
                return false;
            char* end = nullptr;
            const long fps = std::strtol(v.c_str(), &end, 10);
            // The range is checked while the value is still a long, so the narrowing to int below
            // cannot change it. A number too big for long is clamped by strtol and fails here as
            // well.
            if (!end || *end || fps < 1 || fps > 1000)
            {
                std::cerr << "zorvel: --fps needs a whole number from 1 to 1000, got " << v << "\n";
                return false;
            }
            o.fps = static_cast<int>(fps);
        }
        else if (a == "--test-ads")
            o.testAds = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--scene")
        {
            if (!next(o.scene))
                return false;
        }
        else if (a == "--screenshot")
        {
            if (!next(o.screenshot))
                return false;
        }
        else if (a == "--after")
        {
            if (!next(v))
                return false;
            o.screenshotAfter = std::atof(v.c_str());
        }
        else if (a == "--help" || a == "-h")
        {
            usage();
            // Ends the process at once, before assets, window or store are touched; options after
            // --help are not looked at.
            std::exit(0);
        }
        else
        {
            std::cerr << "zorvel: unknown option " << a << "\n";
            usage();
            return false;
        }
    }
    // Checked after the loop so that --coverage may come before --validate on the command line.
    if (o.coverage && !o.validate)
    {
        std::cerr << "zorvel: --coverage is a part of --validate\n";
        usage();
        return false;
    }
    return true;
}

/// A script run without a window: a picture needs a drawing context, an off-screen one made at the
/// first screenshot, so that scripts without pictures never start a graphics driver.
class OffscreenHost final : public ScriptHost
{
public:
    // Keeps a copy of the visible window's options, so pictures get the same size and safe area;
    // only the hidden flag is forced.
    explicit OffscreenHost(const WindowOptions& options) : m_options(options) { m_options.hidden = true; }

    bool screenshot(const std::string& path, std::string& err) override
    {
        // The window is tried once. Success leaves m_window set and failure leaves m_why set, and
        // either one stops a second attempt, so later screenshots in the script fail at once with
        // the same reason.
        if (!m_window && m_why.empty())
        {
            m_window = Window::open(m_options, m_why);
            // A failure without a reason still needs some text, since an empty m_why would mean
            // that no attempt had been made.
            if (!m_window && m_why.empty())
                m_why = "no off-screen drawing";
        }
        if (!m_window)
        {
            err = "screenshot needs a window (" + m_why + ")";
            return false;
        }
        return m_window->screenshot(path, err);
    }
    bool windowInput(const std::vector<std::string>&, std::string& err) override
    {
        err = "input window needs a window (run the script without --headless)";
        return false;
    }

private:
    WindowOptions m_options;
    std::unique_ptr<Window> m_window;
    std::string m_why; ///< why no off-screen window could be made, once known
};

/// A fresh data dir for one script run, removed afterwards.
struct TempDir
{
    std::filesystem::path path;
    TempDir()
    {
        // mkdtemp writes the final name over the XXXXXX in place, hence a modifiable string. If it
        // fails, path stays empty and the destructor removes nothing.
        std::string tmpl = (std::filesystem::temp_directory_path() / "zorvel-XXXXXX").string();
        if (char* p = mkdtemp(tmpl.data()))
            path = p;
    }
    ~TempDir()
    {
        std::error_code ec;
        // Errors are dropped because a destructor must not throw; at worst the folder stays
        // behind.
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};
} // namespace

// Returns the exit code: 2 when startup fails, otherwise the result of the chosen mode. The order
// of the local variables matters, as they are destroyed in reverse on every return.
int runApplication(int argc, char** argv)
{
    AppOptions opt;
    if (!parseArgs(argc, argv, opt))
        return 2;
    Log::setDebugEcho(opt.verbose);
    std::string err;
    {
        // The --assets option beats ZORVEL_ASSETS, and an empty variable counts as unset. Either
        // one is passed on as an explicit choice, which findAssets will not replace by a search.
        std::filesystem::path given = opt.assets;
        if (given.empty())
            if (const char* env = std::getenv("ZORVEL_ASSETS"); env && *env)
                given = env;
        std::error_code ec;
        // On Linux this link names the running binary however it was started; argv[0] is only what
        // the caller passed, so it serves as the fallback.
        std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec && argc > 0)
            program = argv[0];
        opt.assets = findAssets(given, program, err);
        if (opt.assets.empty())
        {
            std::cerr << "zorvel: " << err << "\n";
            return 2;
        }
    }
    if (!registerAllTypes())
        return 2;
    if (!initAssets(opt.assets, err))
    {
        std::cerr << "zorvel: " << err << "\n";
        return 2;
    }
    // Headless and scripted runs only record the addresses the game opens.
    if (!AppServices::init((opt.assets / "settings.json").string(), opt.headless || !opt.script.empty(), err))
    {
        std::cerr << "zorvel: " << err << "\n";
        return 2;
    }
    Random::seed(opt.seed);

    WindowOptions wo;
    wo.fullscreen = opt.fullscreen;
    wo.width = opt.windowWidth;
    wo.height = opt.windowHeight;
    wo.safeLeft = opt.safeArea[0];
    wo.safeTop = opt.safeArea[1];
    wo.safeRight = opt.safeArea[2];
    wo.safeBottom = opt.safeArea[3];
    wo.vsync = opt.vsync;
    wo.fps = opt.fps;
    wo.fontFile = opt.assets / "fonts" / "DejaVuSans.ttf";
    std::unique_ptr<Window> window;
    // Carries the reason for having no window into the messages below. It starts as the option's
    // name and is replaced when Window::open fails.
    std::string noWindow = "--headless";
    if (!opt.headless && !opt.validate)
        window = Window::open(wo, noWindow);
    // Without a window and without a script or a picture to take, the demo runs.
    const bool demo = !window && !opt.validate && opt.script.empty() && opt.screenshot.empty();
    // True when a window was wanted but could not be opened, as opposed to a demo asked for with
    // --headless.
    const bool fallback = demo && !opt.headless;

    // Only the player's game (a window, no script, no picture) keeps its state in the player's data dir,
    // and with test ads in a folder of their own beside it. A check of the scenes, a script or a picture
    // gets a fresh folder unless it names one; the demo always does, so it can never leave its bare ad
    // controller in a save, wherever --data-dir points.
    const bool playersGame = window && opt.script.empty() && opt.screenshot.empty();
    // Declared before the store, so the store is destroyed first and the folder is removed after
    // it.
    std::unique_ptr<TempDir> temp;
    if (demo || (opt.dataDir.empty() && !playersGame))
    {
        temp = std::make_unique<TempDir>();
        opt.dataDir = temp->path;
    }
    else if (opt.dataDir.empty())
        opt.dataDir = opt.testAds ? defaultDataDir().parent_path() / "zorvel-test-ads" : defaultDataDir();
    std::unique_ptr<Store> store = Store::open(opt.dataDir, err);
    if (!store)
    {
        std::cerr << "zorvel: " << err << "\n";
        return 2;
    }
    Store::setCurrent(store.get());

    // Declared outside the if so that, once started, it lasts until the function returns.
    TestAds testAds;
    if (opt.testAds)
    {
        if (!testAds.start(opt.assets / "test_ads.json", err))
        {
            std::cerr << "zorvel: " << err << "\n";
            return 2;
        }
        std::cerr << "zorvel: test ads: the simulated networks, turned on by the settings at " << testAds.url() << " ("
                  << (opt.assets / "test_ads.json").string() << "); saved progress in " << opt.dataDir.string() << "\n";
    }

    // The player's game plays its sounds on the sound device; checks, scripts and pictures stay silent
    // (their clips are still counted), and so does a machine without one, said at the debug level.
    std::unique_ptr<MixerBackend> sound;
    if (playersGame)
    {
        std::string why;
        sound = MixerBackend::open(why);
        if (sound)
            Audio::setBackend(sound.get());
        else
            Log::debug("no sound: " + why);
    }

    int rc = 0;
    if (opt.validate)
    {
        // Validation has neither window nor sound, so it closes down here with the shorter form of
        // the sequence at the end: clear the world, commit, drop the current store.
        rc = runValidate(std::cout, opt.coverage);
        World::get().clear();
        store->commit();
        Store::setCurrent(nullptr);
        return rc;
    }

    if (!opt.script.empty())
    {
        Log::setEcho(false);
        if (!window && !opt.headless)
            std::cerr << "zorvel: " << noWindow << "; running the script without a window\n";
        // Without a window, screenshots open a hidden one on demand and window input is refused.
        // The host is passed on as a plain pointer and outlives the call.
        std::unique_ptr<ScriptHost> host = window ? window->hostScripts() : std::make_unique<OffscreenHost>(wo);
        rc = runScript(opt.script, std::cout, engineServices(), host.get());
    }
    else if (window)
        rc = window->play(opt.scene, opt.screenshot, opt.screenshotAfter);
    else if (!opt.screenshot.empty())
    {
        // Without a display the picture is drawn off screen, where the graphics driver can.
        WindowOptions hidden = wo;
        hidden.hidden = true;
        hidden.vsync = false;
        std::string why;
        window = Window::open(hidden, why);
        if (window)
            rc = window->play(opt.scene, opt.screenshot, opt.screenshotAfter);
        else
        {
            // Gives both reasons: why there is no visible window, then why off-screen drawing
            // failed too.
            std::cerr << "zorvel: --screenshot needs a window: " << noWindow << "; " << why << "\n";
            // Sets the code without returning, so the common shutdown below still runs.
            rc = 2;
        }
    }
    else
    {
        // This path hides the bool of the same name inside the block; from here on fallback tells
        // why the demo runs.
        const std::filesystem::path demo = opt.assets / "demo" / "demo.zs";
        Log::setEcho(false);
        if (fallback && !opt.verbose)
        {
            // Someone who wanted the game gets one line saying why there is none and how to get it; the
            // demo's own lines are for those who ask for them (--headless, --verbose).
            std::cout << "zorvel: " << noWindow
                      << "; running the headless demo quietly. To play without a display, start the game "
                         "under a virtual one: xvfb-run ./run"
                      << std::endl;
            // The demo's output is held back and printed only if the script fails, so a failure
            // can still be diagnosed.
            std::ostringstream quiet;
            rc = runScript(demo, quiet, engineServices());
            if (rc != 0)
                std::cout << quiet.str();
        }
        else
        {
            std::cout << "zorvel: " << noWindow << "; running the headless demo (" << demo.string() << ")\n";
            rc = runScript(demo, std::cout, engineServices());
        }
    }
    // Only the presence of the variable counts, not its value. The figures are printed before the
    // window is destroyed, since some come from it.
    if (std::getenv("ZORVEL_FRAME_STATS"))
    {
        if (window)
            window->printFrameStats(std::cout);
        printFrameStages(std::cout);
    }
    // The world goes first, while sound, window and store still exist for components being torn
    // down. The commit comes after it, so store changes made during that teardown are included.
    World::get().clear();
    sound.reset();
    window.reset();
    store->commit();
    // Cleared while the store is still alive, so the shared pointer does not outlast it.
    Store::setCurrent(nullptr);
    return rc;
}
} // namespace zorvel
