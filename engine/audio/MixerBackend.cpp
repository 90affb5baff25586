#include "engine/audio/MixerBackend.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace zorvel
{
namespace
{
constexpr int kChannels = 32; ///< sounds at once; the game rarely has more than a handful
constexpr int kDeviceRate = 44100;
constexpr int kBufferFrames = 1024; ///< about 23 ms of latency at 44.1 kHz

#if defined(__linux__)
/// The sound library of Linux writes its complaints straight to stderr (eight lines on a machine
/// without a sound card). They go to the debug log instead, where a missing device is an expected
/// condition.
void soundLibraryMessage(const char* file, int line, const char* function, int err, const char* fmt, ...)
{
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Log::debug(std::string("sound device: ") + text + " (" + (function ? function : "?") + ", " + (file ? file : "?") +
               ":" + std::to_string(line) + (err ? ", error " + std::to_string(err) : "") + ")");
}

/// Routes the sound library's messages to the log, when that library is on this machine: SDL loads
/// the same library by the same name, so the handler set here is the one it uses.
void quietSoundLibrary()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!lib)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler")))
        set(&soundLibraryMessage);
}
#else
void quietSoundLibrary() {}
#endif
} // namespace

struct MixerBackend::Impl
{
    struct Chunk
    {
        const std::int16_t* source = nullptr; ///< the clip's samples when converted, to notice a different clip
        std::size_t sourceCount = 0;
        std::vector<Uint8> pcm; ///< in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    int rate = kDeviceRate;
    Uint16 format = AUDIO_S16SYS;
    int channels = 2;
    int nextId = 1;
    std::vector<int> idOnChannel = std::vector<int>(kChannels, 0); ///< id of the sound each channel plays
    std::unordered_map<const AudioClip*, Chunk> chunks;
    bool warnedFull = false;

    ~Impl()
    {
        Mix_HaltChannel(-1);
        for (auto& [clip, c] : chunks)
            if (c.chunk)
                Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Mix_Chunk* chunkFor(const AudioClip& clip)
    {
        Chunk& c = chunks[&clip];
        if (c.chunk && c.source == clip.samples.data() && c.sourceCount == clip.samples.size())
            return c.chunk;
        if (c.chunk)
        {
            // Another clip now lives at this address: nothing may still play the old chunk.
            for (int ch = 0; ch < kChannels; ++ch)
                if (Mix_GetChunk(ch) == c.chunk)
                    Mix_HaltChannel(ch);
            Mix_FreeChunk(c.chunk);
            c.chunk = nullptr;
        }
        if (clip.samples.empty())
            return nullptr;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.rate, format,
                              static_cast<Uint8>(channels), rate) < 0)
        {
            log("sound " + clip.name + ": cannot convert for the device: " + SDL_GetError());
            return nullptr;
        }
        const std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
        c.pcm.assign(bytes * static_cast<std::size_t>(cvt.len_mult), 0);
        std::memcpy(c.pcm.data(), clip.samples.data(), bytes);
        cvt.buf = c.pcm.data();
        cvt.len = static_cast<int>(bytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
        {
            log("sound " + clip.name + ": conversion failed: " + SDL_GetError());
            return nullptr;
        }
        const Uint32 len = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
        c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), len);
        c.source = clip.samples.data();
        c.sourceCount = clip.samples.size();
        return c.chunk;
    }

    int channelOf(int id) const
    {
        if (id <= 0)
            return -1;
        for (int ch = 0; ch < kChannels; ++ch)
            if (idOnChannel[static_cast<std::size_t>(ch)] == id)
                return ch;
        return -1;
    }
};

std::unique_ptr<MixerBackend> MixerBackend::open(std::string& err)
{
    quietSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        err = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, kBufferFrames) != 0)
    {
        err = std::string("cannot open the sound device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    Mix_QuerySpec(&impl->rate, &impl->format, &impl->channels);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerBackend>(new MixerBackend(std::move(impl)));
}

MixerBackend::MixerBackend(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

MixerBackend::~MixerBackend()
{
    if (Audio::backend() == this)
        Audio::setBackend(nullptr);
}

int MixerBackend::play(const AudioClip& clip, float volume, bool loop)
{
    Mix_Chunk* chunk = m_impl->chunkFor(clip);
    if (!chunk)
        return -1;
    const int ch = Mix_GroupAvailable(-1);
    if (ch < 0 || ch >= kChannels)
    {
        if (!m_impl->warnedFull)
            log("sound " + clip.name + ": every channel is busy, sound dropped");
        m_impl->warnedFull = true;
        return -1;
    }
    // The volume goes on before the sound starts, so a quiet sound never begins with a loud burst.
    Mix_Volume(ch, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0)
    {
        log("sound " + clip.name + ": " + Mix_GetError());
        return -1;
    }
    const int id = m_impl->nextId++;
    m_impl->idOnChannel[static_cast<std::size_t>(ch)] = id;
    return id;
}

void MixerBackend::stop(int channel)
{
    if (const int ch = m_impl->channelOf(channel); ch >= 0)
    {
        Mix_HaltChannel(ch);
        m_impl->idOnChannel[static_cast<std::size_t>(ch)] = 0;
    }
}

void MixerBackend::pause(int channel)
{
    if (const int ch = m_impl->channelOf(channel); ch >= 0)
        Mix_Pause(ch);
}

void MixerBackend::resume(int channel)
{
    if (const int ch = m_impl->channelOf(channel); ch >= 0)
        Mix_Resume(ch);
}

int MixerBackend::playingCount() const
{
    return Mix_Playing(-1);
}
} // namespace zorvel
