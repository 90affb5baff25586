/*
 * Turns 16-bit PCM WAV data into clips held in memory. loadFile checks the size, reads the whole
 * file and hands the bytes to parseWav, which walks the chunk list to find the format and the
 * sound, checks the format, and only then copies samples. Each refusal returns null with a reason
 * in err. The small byte readers do no bounds checks, so the length tests must stay ahead of the
 * reads they cover.
 */
#include <cstring>
#include <fstream>

#include "engine/audio/Audio.h"

namespace zorvel
{
namespace
{
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
/// Larger than any sound the game ships by far; a bigger file is taken for a mistake.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

// Built byte by byte, so host byte order and odd addresses do not matter: 0x44 0xAC gives 0xAC44,
// which is 44100.
std::uint16_t u16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t u32(const std::uint8_t* p)
{
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would shift into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool tagIs(const std::uint8_t* p, const char* tag)
{
    return std::memcmp(p, tag, 4) == 0;
}

// Unprintable bytes become '?', so a tag from a damaged file cannot garble the message.
std::string tagText(const std::uint8_t* p)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += (p[i] >= 32 && p[i] < 127) ? static_cast<char>(p[i]) : '?';
    return s;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::parseWav(const std::uint8_t* data, std::size_t size, std::string& err)
{
    if (!data || size < 12)
    {
        err = "too short to be a WAV file (" + std::to_string(size) + " bytes)";
        return nullptr;
    }
    if (tagIs(data, "RIFX"))
    {
        err = "big-endian WAV (RIFX) is not supported";
        return nullptr;
    }
    if (!tagIs(data, "RIFF"))
    {
        err = "not a WAV file (no RIFF header)";
        return nullptr;
    }
    if (!tagIs(data + 8, "WAVE"))
    {
        err = "a RIFF file of type \"" + tagText(data + 8) + "\", not WAVE";
        return nullptr;
    }

    const std::uint8_t* fmt = nullptr;
    std::uint32_t fmtSize = 0;
    const std::uint8_t* pcm = nullptr;
    std::uint32_t pcmSize = 0;
    // The RIFF size field is often wrong in files written by tools; the chunks themselves are checked instead.
    std::size_t at = 12;
    // With a 16-byte "fmt " chunk first, the walk goes from 12 to 12 + 8 + 16 = 36, where the next
    // header starts.
    while (at < size)
    {
        if (size - at < 8)
        {
            if (fmt && pcm)
                break; // a few stray bytes after the sound do not spoil it
            err = "truncated: a chunk header at byte " + std::to_string(at) + " is cut off";
            return nullptr;
        }
        const std::uint8_t* head = data + at;
        const std::uint32_t chunkSize = u32(head + 4);
        const std::size_t bodyAt = at + 8;
        // Compared with what is left, because bodyAt + chunkSize could wrap where size_t has 32
        // bits. The subtraction cannot go below zero: at least 8 bytes were left at the header.
        if (chunkSize > size - bodyAt)
        {
            err = "truncated: the \"" + tagText(head) + "\" chunk at byte " + std::to_string(at) + " claims " +
                  std::to_string(chunkSize) + " bytes but only " + std::to_string(size - bodyAt) + " follow";
            return nullptr;
        }
        // The first chunk of each kind wins; repeats and unknown tags are skipped. The two may
        // come in either order, as nothing is interpreted until the walk ends.
        if (tagIs(head, "fmt ") && !fmt)
        {
            fmt = data + bodyAt;
            fmtSize = chunkSize;
        }
        else if (tagIs(head, "data") && !pcm)
        {
            pcm = data + bodyAt;
            pcmSize = chunkSize;
        }
        // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
        at = bodyAt + chunkSize + (chunkSize & 1u);
    }
    if (!fmt)
    {
        err = "no \"fmt \" chunk";
        return nullptr;
    }
    if (fmtSize < 16)
    {
        err = "the \"fmt \" chunk is " + std::to_string(fmtSize) + " bytes, at least 16 expected";
        return nullptr;
    }
    std::uint16_t format = u16(fmt);
    if (format == kFormatExtensible)
    {
        if (fmtSize < 40)
        {
            err = "an extensible \"fmt \" chunk of " + std::to_string(fmtSize) + " bytes, 40 expected";
            return nullptr;
        }
        format = u16(fmt + 24); // the first two bytes of the sub-format GUID are the format code
    }
    const std::uint16_t channels = u16(fmt + 2);
    const std::uint32_t rate = u32(fmt + 4);
    const std::uint16_t blockAlign = u16(fmt + 12);
    const std::uint16_t bits = u16(fmt + 14);
    // Tested after the extensible form is unwrapped, so the message names the inner encoding.
    if (format != kFormatPcm)
    {
        err = "encoding " + std::to_string(format) + (format == kFormatFloat ? " (floating point)" : "") +
              " is not supported: only 16-bit PCM is read";
        return nullptr;
    }
    if (bits != 16)
    {
        err = std::to_string(bits) + "-bit samples are not supported: only 16-bit PCM is read";
        return nullptr;
    }
    if (channels != 1 && channels != 2)
    {
        err = std::to_string(channels) + " channels: only mono and stereo are read";
        return nullptr;
    }
    if (rate < 1000 || rate > 192000)
    {
        err = "sample rate " + std::to_string(rate) + " Hz is outside 1000..192000";
        return nullptr;
    }
    // Channels are 1 or 2 by now, so this leaves blockAlign at 2 or 4 and the remainder taken
    // below never divides by zero.
    if (blockAlign != channels * 2)
    {
        err = "block size " + std::to_string(blockAlign) + " does not match " + std::to_string(channels) +
              " channel(s) of 16 bits";
        return nullptr;
    }
    if (!pcm)
    {
        err = "no \"data\" chunk";
        return nullptr;
    }
    // Ten bytes of stereo leave 2 over and are refused. Zero bytes pass and give a clip without
    // samples.
    if (pcmSize % blockAlign != 0)
    {
        err = "the data chunk holds " + std::to_string(pcmSize) + " bytes, not a whole number of " +
              std::to_string(blockAlign) + "-byte frames";
        return nullptr;
    }

    auto clip = std::make_shared<AudioClip>();
    clip->rate = static_cast<int>(rate);
    clip->channels = channels;
    // Counts single values over both channels, not frames: 400 bytes of stereo make 200 samples,
    // or 100 frames.
    clip->samples.resize(pcmSize / 2);
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = static_cast<std::int16_t>(u16(pcm + 2 * i));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::filesystem::path& path, std::string& err)
{
    std::error_code ec;
    // The error-code form reports a missing file through err where the other form would throw.
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec)
    {
        err = "cannot read (" + ec.message() + ")";
        return nullptr;
    }
    if (bytes > kMaxFileBytes)
    {
        // The text leaves out the path because Assets::load puts it in front.
        err =
            "is " + std::to_string(bytes) + " bytes, more than a sound may be (" + std::to_string(kMaxFileBytes) + ")";
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> data(static_cast<std::size_t>(bytes));
    // A file that has shrunk since it was measured fails here, as a short read sets the fail
    // state. An empty one gets through and parseWav refuses it as too short.
    if (!in || !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
    {
        err = "cannot read the file";
        return nullptr;
    }
    auto clip = parseWav(data.data(), data.size(), err);
    // parseWav sees only bytes, so the name is set here: "door.wav" gives "door".
    if (clip)
        clip->name = path.stem().string();
    return clip;
}
} // namespace zorvel
