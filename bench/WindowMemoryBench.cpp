// Peak memory of the game in a window, against the same budget as headless: the game itself, built
// beside this benchmark, runs windowed (under Xvfb with Mesa's software renderer when there is no
// display) through every menu and every level, and its own high-water mark is read at the end by
// the driver (Process::peakResidentMB). The X server's memory is not the game's and is not counted.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace
{
constexpr double kPeakBudgetMb = 150.0; ///< resident memory at its highest, windowed as headless
constexpr const char* kMenus[] = {"Main_Menu", "Player_Selection", "Level_Selection"};
constexpr int kLevels = 12;

/// The tour the game plays: each menu for a second, each level for three seconds of play.
std::string tourScript()
{
    std::string s = "frame-dt 0.0166667\n";
    for (const char* menu : kMenus)
        s += std::string("load ") + menu + "\nseconds 1\n";
    for (int level = 0; level < kLevels; ++level)
        s += "set GlobalScripts::CurrLevelIndex " + std::to_string(level) +
             "\nload Game_Play\nframes 2\npress /Canvas/PlayButton\nseconds 3\n";
    s += "get Process::peakResidentMB\n";
    return s;
}

bool haveCommand(const char* name)
{
    const std::string probe = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

void BM_PeakMemoryWindowed(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("zorvel-window-memory-" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    const fs::path script = dir / "tour.zs";
    std::ofstream(script) << tourScript();

    std::string command =
        std::string("LIBGL_ALWAYS_SOFTWARE=1 ZORVEL_NO_OPENER=1 ZORVEL_ASSETS='") + ZORVEL_SOURCE_DIR + "/assets' ";
    if (!std::getenv("DISPLAY"))
    {
        if (!haveCommand("xvfb-run"))
        {
            state.SkipWithError("no display and no xvfb-run: the windowed figure needs one of them");
            fs::remove_all(dir);
            return;
        }
        command += "xvfb-run -a -s '-screen 0 1280x720x24' ";
    }
    command += std::string("'") + ZORVEL_GAME_BINARY + "' --no-vsync --data-dir '" + (dir / "data").string() +
               "' --script '" + script.string() + "' 2>/dev/null";

    double peak = -1.0;
    for (auto _ : state)
    {
        std::FILE* out = ::popen(command.c_str(), "r");
        if (!out)
            break;
        char line[512];
        while (std::fgets(line, sizeof line, out))
            std::sscanf(line, "Process::peakResidentMB = %lf", &peak);
        ::pclose(out);
    }
    fs::remove_all(dir);
    if (peak < 0.0)
    {
        state.SkipWithError("the windowed run printed no peak (did the game start in a window?)");
        return;
    }
    state.counters["peak_MB"] = peak;
    char buf[160];
    std::snprintf(buf, sizeof buf, "windowed peak resident %.1f MB; budget %.0f MB%s", peak, kPeakBudgetMb,
                  peak <= kPeakBudgetMb ? "; within budget" : "; OVER BUDGET");
    state.SetLabel(buf);
}
BENCHMARK(BM_PeakMemoryWindowed)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
