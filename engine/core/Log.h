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
};

inline void log(std::string_view line)
{
    Log::write(line);
}
} // namespace zorvel
