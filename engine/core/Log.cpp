#include "engine/core/Log.h"

#include <cstdio>
#include <set>

namespace zorvel
{
namespace
{
/// Lines a frame may log before the list grows (it keeps its storage when cleared).
constexpr std::size_t kLinesReserved = 64;
/// Most lines kept: a game that runs for hours with nobody taking them (no script driving it) must not
/// grow without end, so past this the older half goes.
constexpr std::size_t kLinesKept = 20000;

std::vector<std::string>& lines()
{
    static std::vector<std::string> s = []
    {
        std::vector<std::string> v;
        v.reserve(kLinesReserved);
        return v;
    }();
    return s;
}
bool g_echo = true;
bool g_debugEcho = false;

void keep(std::string_view line)
{
    std::vector<std::string>& kept = lines();
    if (kept.size() >= kLinesKept)
        kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(kLinesKept / 2));
    kept.emplace_back(line);
}
} // namespace

void Log::write(std::string_view line)
{
    if (g_echo)
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    keep(line);
}

std::vector<std::string> Log::take()
{
    std::vector<std::string> out;
    out.swap(lines());
    lines().reserve(kLinesReserved);
    return out;
}

const std::vector<std::string>& Log::captured()
{
    return lines();
}

void Log::clearCaptured()
{
    lines().clear();
}

void Log::setEcho(bool echo)
{
    g_echo = echo;
}

void Log::debug(std::string_view line)
{
    // Captured every time, like any line (scripts read them); shown at most once a run.
    static std::set<std::string, std::less<>> shown;
    if (g_echo && g_debugEcho && shown.emplace(line).second)
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    keep(line);
}

void Log::setDebugEcho(bool echo)
{
    g_debugEcho = echo;
}
} // namespace zorvel
