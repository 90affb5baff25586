#pragma once
// The program: the only code that sees both the engine and the game. It registers both sets of
// types, reads the command line, opens the store and picks the window or a headless run.
#include <filesystem>
#include <string>
#include <vector>

namespace zorvel
{
struct AppOptions
{
    bool headless = false;
    std::string script;            ///< automation script to run (--script)
    std::filesystem::path dataDir; ///< empty: the user's data dir (or a fresh temporary one for scripts)
    std::filesystem::path assets;  ///< empty: ZORVEL_ASSETS, else found (findAssets)
    std::uint32_t seed = 1;
    bool seedGiven = false;
    bool validate = false;
    bool fullscreen = false;
    int windowWidth = 1280; ///< window px at start (--window WxH)
    int windowHeight = 720;
    /// window px the interface keeps clear of along each edge, left, top, right, bottom (--safe-area):
    /// a phone's notch and rounded corners on the desktop.
    int safeArea[4] = {0, 0, 0, 0};
    bool vsync = true;
    int fps = 0;          ///< frames a second without vsync (--fps); 0: the display's rate
    bool testAds = false; ///< the simulated ad networks with a settings reply that turns them on
    bool verbose = false; ///< debug lines on stderr, and the demo's own lines
    std::string screenshot;
    double screenshotAfter = 1.0;
    std::string scene; ///< start in this scene instead of build index 0
};

/// Registers every component type of the engine and the game, once, and starts the engine's
/// systems. False (with the problems logged) when two registrations clash.
bool registerAllTypes();

/// Points the engine at the assets and reads the build list.
bool initAssets(const std::filesystem::path& assets, std::string& err);

/// The user's data dir: $XDG_DATA_HOME/zorvel, or ~/.local/share/zorvel.
std::filesystem::path defaultDataDir();

/// The assets folder: the one given (`--assets`, else ZORVEL_ASSETS), which must hold a build list;
/// else the first of these that does: beside the program (DIR/assets, and DIR/../assets for a build
/// folder inside the source tree), the installed data folder (DIR/../share/zorvel/assets, then the
/// one the build was made to be installed in), the current folder's assets. `program` is the
/// program's own path. Empty with err listing where it looked when there is none.
std::filesystem::path findAssets(const std::filesystem::path& given, const std::filesystem::path& program,
                                 std::string& err);

int runApplication(int argc, char** argv);
} // namespace zorvel
