#include "main/Program.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>

#include "engine/app/Automation.h"
#include "engine/app/Engine.h"
#include "engine/app/Validate.h"
#include "engine/app/Window.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/AppServices.h"
#include "engine/store/Store.h"
#include "game/GameTypes.h"

namespace zorvel
{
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
    for (const auto& e : Registry::errors())
    {
        log("type registration: " + e);
        ok = false;
    }
    return ok;
}

bool initAssets(const std::filesystem::path& assets, std::string& err)
{
    Assets::setRoot(assets);
    return Scenes::get().loadBuildList(assets / "build.json", err);
}

std::filesystem::path defaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "zorvel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "zorvel";
    return std::filesystem::current_path() / ".zorvel-data";
}

namespace
{
void usage()
{
    std::cout << "usage: zorvel [--headless] [--script FILE] [--data-dir DIR] [--seed N] [--validate]\n"
                 "              [--scene NAME] [--fullscreen] [--window WxH] [--safe-area L,T,R,B] [--no-vsync]\n"
                 "              [--screenshot PATH --after S]\n";
}

bool parseArgs(int argc, char** argv, AppOptions& o)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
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
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--window")
        {
            if (!next(v))
                return false;
            int w = 0, h = 0;
            char tail = 0;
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
            std::exit(0);
        }
        else
        {
            std::cerr << "zorvel: unknown option " << a << "\n";
            usage();
            return false;
        }
    }
    return true;
}

/// A script run without a window: a picture needs a drawing context, an off-screen one made at the
/// first screenshot, so that scripts without pictures never start a graphics driver.
class OffscreenHost final : public ScriptHost
{
public:
    explicit OffscreenHost(const WindowOptions& options) : m_options(options) { m_options.hidden = true; }

    bool screenshot(const std::string& path, std::string& err) override
    {
        if (!m_window && m_why.empty())
        {
            m_window = Window::open(m_options, m_why);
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
        std::string tmpl = (std::filesystem::temp_directory_path() / "zorvel-XXXXXX").string();
        if (char* p = mkdtemp(tmpl.data()))
            path = p;
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};
} // namespace

int runApplication(int argc, char** argv)
{
    AppOptions opt;
    if (!parseArgs(argc, argv, opt))
        return 2;
    if (opt.assets.empty())
    {
        const char* env = std::getenv("ZORVEL_ASSETS");
        opt.assets = env && *env ? std::filesystem::path(env) : std::filesystem::path("assets");
    }
    if (!registerAllTypes())
        return 2;
    std::string err;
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

    std::unique_ptr<TempDir> temp;
    if (opt.dataDir.empty())
    {
        // A check of the scenes leaves no saved settings behind.
        if (!opt.script.empty() || opt.validate)
        {
            temp = std::make_unique<TempDir>();
            opt.dataDir = temp->path;
        }
        else
            opt.dataDir = defaultDataDir();
    }
    std::unique_ptr<Store> store = Store::open(opt.dataDir, err);
    if (!store)
    {
        std::cerr << "zorvel: " << err << "\n";
        return 2;
    }
    Store::setCurrent(store.get());

    int rc = 0;
    if (opt.validate)
    {
        rc = runValidate(std::cout);
        World::get().clear();
        store->commit();
        Store::setCurrent(nullptr);
        return rc;
    }

    WindowOptions wo;
    wo.fullscreen = opt.fullscreen;
    wo.width = opt.windowWidth;
    wo.height = opt.windowHeight;
    wo.safeLeft = opt.safeArea[0];
    wo.safeTop = opt.safeArea[1];
    wo.safeRight = opt.safeArea[2];
    wo.safeBottom = opt.safeArea[3];
    wo.vsync = opt.vsync;
    wo.fontFile = opt.assets / "fonts" / "DejaVuSans.ttf";
    std::unique_ptr<Window> window;
    std::string noWindow = "--headless";
    if (!opt.headless)
        window = Window::open(wo, noWindow);

    if (!opt.script.empty())
    {
        Log::setEcho(false);
        if (!window && !opt.headless)
            std::cerr << "zorvel: " << noWindow << "; running the script without a window\n";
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
            std::cerr << "zorvel: --screenshot needs a window: " << noWindow << "; " << why << "\n";
            rc = 2;
        }
    }
    else
    {
        // Without a window the game runs its demo script and prints what happens.
        std::cout << "zorvel: " << noWindow << "; running the headless demo (assets/demo/demo.zs)\n";
        Log::setEcho(false);
        rc = runScript(opt.assets / "demo" / "demo.zs", std::cout, engineServices());
    }
    if (std::getenv("ZORVEL_FRAME_STATS"))
    {
        if (window)
            window->printFrameStats(std::cout);
        printFrameStages(std::cout);
    }
    World::get().clear();
    window.reset();
    store->commit();
    Store::setCurrent(nullptr);
    return rc;
}
} // namespace zorvel
