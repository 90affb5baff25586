#pragma once
#include <memory>
#include <string>

#include "engine/audio/Audio.h"

namespace zorvel
{
/// The sound device through SDL_mixer: what the window switches on with Audio::setBackend.
/// Clips are converted to the device's format once and kept for the run (clips live as long).
class MixerBackend : public AudioBackend
{
public:
    /// Opens the sound device; null with err when there is none (no sound card, a server without audio).
    static std::unique_ptr<MixerBackend> open(std::string& err);
    ~MixerBackend() override;

    int play(const AudioClip& clip, float volume, bool loop) override;
    void stop(int channel) override;
    void pause(int channel) override;
    void resume(int channel) override;

    /// Sounds the device is playing now (paused ones included).
    int playingCount() const;

    struct Impl;

private:
    explicit MixerBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};
} // namespace zorvel
