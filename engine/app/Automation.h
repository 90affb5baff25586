#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel
{
struct AppOptions;

/// Runs an automation script against the headless (or windowed) game: one command a line, see
/// docs/automation.md. Returns the process exit code: 0 all expectations held, 1 some failed,
/// 2 script error. Prints "N passed, M failed" as its last line.
int runScript(const std::filesystem::path& script, std::ostream& out);

/// The same, reading the script from `in`; `name` is what error messages call the file.
int runScript(std::istream& in, const std::string& name, std::ostream& out);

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
