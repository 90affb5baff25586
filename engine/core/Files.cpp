/*
 * Reads one whole regular file into a string under a byte limit, or fails with a message that
 * names the file. Checks run from cheap to costly: the file's type, opening it, its reported size,
 * then a chunked read that enforces the limit itself. A failure after opening leaves the output
 * empty, never partly filled.
 */
#include "engine/core/Files.h"

#include <algorithm>
#include <fstream>

namespace zorvel
{
namespace
{
std::string sizeText(std::size_t bytes)
{
    // Whole mebibytes print short: 64u << 20 gives "64 MB", while 1000 stays "1000 bytes".
    if (bytes % (1u << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}
} // namespace

bool readWholeFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::string& err)
{
    out.clear();
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(st))
    {
        err = file.string() + ": cannot be read";
        return false;
    }
    if (!std::filesystem::is_regular_file(st))
    {
        err = file.string() + ": cannot be read (" +
              (std::filesystem::is_directory(st) ? std::string("a folder") : std::string("not a regular file")) + ")";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        err = file.string() + ": cannot be read";
        return false;
    }
    // A size read up front may be out of date (a file still being written), so the read itself is
    // bounded: one byte past the limit is enough to know the file is too large.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > maxBytes)
    {
        err = file.string() + ": larger than " + sizeText(maxBytes) + " (" + std::to_string(size) + " bytes)";
        return false;
    }
    // With no size to go by, the buffer starts empty and the loop grows it.
    out.resize(ec ? 0 : static_cast<std::size_t>(size));
    std::size_t have = 0;
    constexpr std::size_t kChunk = 1u << 16;
    while (true)
    {
        // Growth stops at maxBytes + 1, so once that extra byte is read the buffer cannot grow and
        // the next check ends the loop. A file of exactly maxBytes gets one more read, which hits
        // the end.
        if (out.size() < have + kChunk)
            out.resize(std::min(maxBytes + 1, have + kChunk));
        if (have >= out.size())
            break;
        in.read(out.data() + have, static_cast<std::streamsize>(out.size() - have));
        have += static_cast<std::size_t>(in.gcount());
        if (!in)
            break;
    }
    // Stopping short of the end is a failure, except past the limit, which gets its own message
    // below.
    if (in.bad() || (!in.eof() && have <= maxBytes))
    {
        out.clear();
        err = file.string() + ": cannot be read to its end";
        return false;
    }
    if (have > maxBytes)
    {
        out.clear();
        err = file.string() + ": larger than " + sizeText(maxBytes);
        return false;
    }
    out.resize(have);
    return true;
}
} // namespace zorvel
