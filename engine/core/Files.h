#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace zorvel
{
/// Most bytes of one scene file (also a `spawn-file` fixture or a build list).
constexpr std::size_t kMaxSceneFileBytes = 64u << 20;
/// Most bytes of one automation script.
constexpr std::size_t kMaxScriptFileBytes = 16u << 20;

/// Reads a whole file of at most `maxBytes`. Only a regular file is read: a folder, a device
/// (`/dev/zero` never ends), a pipe or a socket is refused, and so are a larger file and one that
/// cannot be read to its end. False with err ("FILE: cannot be read", "FILE: larger than 64 MB ...").
bool readWholeFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::string& err);
} // namespace zorvel
