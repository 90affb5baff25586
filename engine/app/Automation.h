#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

namespace zorvel
{
struct AppOptions;

/// Runs an automation script against the headless (or windowed) game: one command a line, see
/// docs/automation.md. Returns the process exit code: 0 all expectations held, 1 some failed,
/// 2 script error. Prints "N passed, M failed" as its last line.
int runScript(const std::filesystem::path& script, std::ostream& out);
} // namespace zorvel
