#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Services.h"

namespace zorvel
{
/// Where a script runs. A window draws after every frame the driver runs, writes the pictures and
/// takes `input window ...` events; without one, the program may still make pictures off screen.
class ScriptHost
{
public:
    virtual ~ScriptHost() = default;
    /// After every frame the driver runs.
    virtual void afterFrame() {}
    /// Writes the current frame as a PNG; false with err when no picture can be made.
    virtual bool screenshot(const std::string& path, std::string& err) = 0;
    /// `input window ...`: args start with "window". False with err when there is no window.
    virtual bool windowInput(const std::vector<std::string>& args, std::string& err) = 0;
};

/// Runs an automation script against the headless (or windowed) game: one command a line, see
/// docs/automation.md. `services` are what its commands reach beyond the world (a missing one makes
/// its commands say they are not built); `host`, when given, is the window or the off-screen
/// picture maker. Returns the process exit code: 0 all expectations held, 1 some failed, 2 script
/// error. Prints "N passed, M failed" as its last line.
int runScript(const std::filesystem::path& script, std::ostream& out, const DriverServices& services,
              ScriptHost* host = nullptr);

/// The same, reading the script from `in`; `name` is what error messages call the file.
int runScript(std::istream& in, const std::string& name, std::ostream& out, const DriverServices& services,
              ScriptHost* host = nullptr);

/// One word of a script line. A quoted word stays a text where an unquoted one may be a number,
/// a bool or an expression, so `"5"` and `5` differ.
struct ScriptWord
{
    std::string text;
    bool quoted = false;
    bool operator==(const ScriptWord&) const = default;
};

/// Splits a line as a shell splits words: blanks separate, double quotes group, `\"` and `\\`
/// escape. False with err on an unterminated quote.
bool splitScriptLine(std::string_view line, std::vector<ScriptWord>& words, std::string& err);

/// A blank line, or one whose first non-blank character is `#` followed by a blank or nothing.
/// `#Player ...` is not a comment: it starts with an expression.
bool isCommentOrBlank(std::string_view line);
} // namespace zorvel
