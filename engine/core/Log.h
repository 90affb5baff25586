#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zorvel
{
/// The platform log. Every line goes to stderr (unless muted) and is also captured so the
/// automation driver can read what the game said.
class Log
{
public:
    static void write(std::string_view line);
    /// Lines captured since the last take/clear.
    static std::vector<std::string> take();
    static const std::vector<std::string>& captured();
    static void clearCaptured();
    /// Stops echoing to stderr (captured lines are kept either way).
    static void setEcho(bool echo);
    /// A line about a condition that is expected and harmless (no vsync on a virtual display, an ad
    /// network with nothing to show): captured like any other, and on stderr only when debug lines
    /// are asked for, and then once a run for each text.
    static void debug(std::string_view line);
    /// Whether debug lines go to stderr too (`--verbose`).
    static void setDebugEcho(bool echo);
};

inline void log(std::string_view line)
{
    Log::write(line);
}

inline void logDebug(std::string_view line)
{
    Log::debug(line);
}
} // namespace zorvel
