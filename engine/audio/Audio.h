#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
/// A sound: 16-bit PCM from a WAV file under assets/sounds.
struct AudioClip
{
    static constexpr const char* folder = "sounds";
    static constexpr const char* extension = ".wav";
    static std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& path, std::string& err);

    std::string name;
    int rate = 22050;
    int channels = 1;
    std::vector<std::int16_t> samples; ///< interleaved
    float length() const { return samples.empty() ? 0.0f : float(samples.size()) / float(channels) / float(rate); }
};

/// A sound source on an object: play, play once, stop, loop. Sound runs in real time, so a frozen
/// world (time scale 0) does not stop music.
class AudioSource : public Component
{
    ZV_COMPONENT(AudioSource)
public:
    AssetRef<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    bool playOnAwake = false;
    bool mute = false;

    void play();
    void playOneShot(const AudioClip* c, float volumeScale = 1.0f);
    void playOneShot(const AssetRef<AudioClip>& c, float volumeScale = 1.0f) { playOneShot(c.get(), volumeScale); }
    void stop();
    void pause();
    bool isPlaying() const;
    /// Plays and one-shots since creation.
    int playCount() const { return m_playCount; }

    void awake() override;
    void onDisable() override;

private:
    double m_startedAt = -1.0; ///< unscaled s, -1 when stopped
    int m_playCount = 0;
    int m_channel = -1;
};

/// The sound device: SDL_mixer when a window runs, otherwise a silent one that still counts.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;
    /// Returns a channel id (or -1).
    virtual int play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(int channel) = 0;
};

struct Audio
{
    /// A one-shot sound at a point in the world.
    static void playClipAtPoint(const AudioClip* clip, glm::vec3 position, float volume = 1.0f);
    static void playClipAtPoint(const AssetRef<AudioClip>& clip, glm::vec3 position, float volume = 1.0f)
    {
        playClipAtPoint(clip.get(), position, volume);
    }
    static void setBackend(AudioBackend* b);
    static AudioBackend* backend();
    /// Clip names played at points since start (scripts and tests read it).
    static std::vector<std::string>& playedAtPoint();
};
} // namespace zorvel
