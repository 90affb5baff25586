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
    std::filesystem::path assets;  ///< empty: ./assets, or ZORVEL_ASSETS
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

int runApplication(int argc, char** argv);
} // namespace zorvel
