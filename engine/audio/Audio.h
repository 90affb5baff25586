#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Registry.h"

namespace zorvel
{
/// A sound: 16-bit PCM from a WAV file under assets/sounds.
struct AudioClip
{
    static constexpr const char* folder = "sounds";
    static constexpr const char* extension = ".wav";
    static std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& path, std::string& err);
    /// Reads a whole WAV file held in memory: RIFF/WAVE with 16-bit PCM, one or two channels.
    /// Anything else (truncated, another encoding, garbage) is refused with err saying what is wrong.
    static std::shared_ptr<AudioClip> parseWav(const std::uint8_t* data, std::size_t size, std::string& err);

    std::string name;                  ///< the asset name (the file name without .wav)
    int rate = 22050;                  ///< sample frames per second
    int channels = 1;                  ///< 1 mono, 2 stereo
    std::vector<std::int16_t> samples; ///< interleaved
    float length() const { return samples.empty() ? 0.0f : float(samples.size()) / float(channels) / float(rate); }
};

/// A sound source on an object: play, play once, stop, loop. Sound runs in real time, so a frozen
/// world (time scale 0) does not stop music.
class AudioSource : public Component
{
    ZV_COMPONENT(AudioSource)
public:
    AssetRef<AudioClip> clip; ///< what play() plays; one-shots bring their own clip
    bool loop = false;        ///< play() repeats the clip until stopped (music, fire)
    float volume = 1.0f;      ///< 0..1, scales every sound of this source
    bool playOnAwake = false; ///< starts on enable, so a scene's music needs no code
    bool mute = false;        ///< plays (and counts) in silence

    /// Plays `clip` from the start (restarting it when it already plays). A disabled source or
    /// one without a clip plays nothing and says so in the log.
    void play();
    /// Plays a clip once beside whatever the source plays; stop() silences it too.
    void playOneShot(const AudioClip* c, float volumeScale = 1.0f);
    void playOneShot(const AssetRef<AudioClip>& c, float volumeScale = 1.0f) { playOneShot(c.get(), volumeScale); }
    void stop();
    /// Holds the clip where it is; unPause() goes on from there, play() starts it again.
    void pause();
    void unPause();
    /// True while the clip sounds: until its length in real seconds has passed since play (always
    /// when looping), or while a one-shot lasts. Changing `clip` ends what played before.
    bool isPlaying() const;
    /// Plays and one-shots since creation.
    int playCount() const { return m_playCount; }

    /// A play-on-awake source starts whenever it becomes enabled, the first time included.
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    float outputVolume(float scale) const;

    double m_startedAt = -1.0;                  ///< unscaled s when `clip` started, -1 when stopped
    double m_pausedElapsed = -1.0;              ///< s into the clip where pause() held it, -1 when not paused
    double m_oneShotsUntil = -1.0;              ///< unscaled s when the last one-shot ends
    std::shared_ptr<const AudioClip> m_playing; ///< the clip play() started; another `clip` means stopped
    int m_playCount = 0;
    int m_channel = -1; ///< backend channel of `clip`, -1 when none
    /// So stop() silences one-shots as well; from the pool, as a source's first one-shot comes mid-level.
    std::vector<int, PoolAllocator<int>> m_oneShotChannels;
};

/// The sound device: SDL_mixer when a window runs, otherwise a silent one that still counts.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;
    /// Returns a channel id (or -1). Ids are never reused, so stopping a finished sound's id
    /// cannot cut another sound that took its place.
    virtual int play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(int channel) = 0;
    virtual void pause(int /*channel*/) {}
    virtual void resume(int /*channel*/) {}
};

/// Plays nothing: headless runs and tests. It hands out ids and counts plays so the rest of the
/// engine behaves the same with or without a sound device.
class SilentBackend : public AudioBackend
{
public:
    int play(const AudioClip& clip, float volume, bool loop) override;
    void stop(int channel) override;
    int plays() const { return m_plays; }

private:
    int m_nextId = 1;
    int m_plays = 0; ///< every play asked for since creation
};

struct Audio
{
    /// A one-shot sound at a point in the world.
    static void playClipAtPoint(const AudioClip* clip, glm::vec3 position, float volume = 1.0f);
    static void playClipAtPoint(const AssetRef<AudioClip>& clip, glm::vec3 position, float volume = 1.0f)
    {
        playClipAtPoint(clip.get(), position, volume);
    }
    /// The device that plays from now on; null goes back to the silent one. The caller owns it.
    static void setBackend(AudioBackend* b);
    static AudioBackend* backend();
    /// Clip names played at points, the last kPlayedAtPointKept of them, oldest first (scripts and
    /// tests read it).
    static std::vector<std::string>& playedAtPoint();
    static constexpr std::size_t kPlayedAtPointKept = 64;
};
} // namespace zorvel
