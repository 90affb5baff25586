/*
 * Turns play requests into calls on one shared backend and keeps enough state to say what is
 * sounding without asking the device. Sources and point sounds both fetch the backend at the
 * moment of use, and a silent one stands in when none is set. Each source remembers the channel
 * ids it was given, so that it can stop them later, and times its clip and one-shots against
 * unscaled time. Point sounds belong to no source and leave only their clip's name in a bounded
 * list.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace zorvel
{
ZV_DEFINE_TYPE(AudioSource)

namespace
{
AudioBackend* g_backend = nullptr;

SilentBackend& silent()
{
    static SilentBackend s;
    return s;
}

float clamp01(float v)
{
    // NaN needs its own test because both comparisons with it are false, so min and max would pass
    // it through.
    return std::isnan(v) ? 0.0f : std::min(std::max(v, 0.0f), 1.0f);
}
} // namespace

// ----------------------------------------------------------------------------- backends

int SilentBackend::play(const AudioClip&, float, bool)
{
    ++m_plays;
    // Ids start at 1, so sources treat them as real channels and run the same stop and pause paths
    // as with a device.
    return m_nextId++;
}

void SilentBackend::stop(int) {}

void Audio::setBackend(AudioBackend* b)
{
    g_backend = b;
}

AudioBackend* Audio::backend()
{
    // Never null, which is why callers use the result unchecked.
    return g_backend ? g_backend : &silent();
}

namespace
{
/// Made when the program starts, so the first sound of a fight does not make it.
std::vector<std::string> g_playedAtPoint = []
{
    std::vector<std::string> v;
    v.reserve(Audio::kPlayedAtPointKept);
    return v;
}();
} // namespace

std::vector<std::string>& Audio::playedAtPoint()
{
    return g_playedAtPoint;
}

void Audio::playClipAtPoint(const AudioClip* clip, glm::vec3 /*position*/, float volume)
{
    // The game plays its point sounds at the listener, so there is no distance falloff to compute.
    if (!clip)
    {
        log("playClipAtPoint without a clip: nothing played");
        return;
    }
    // A bounded record: the oldest name's string takes the newest, so a long fight allocates nothing.
    std::vector<std::string>& played = playedAtPoint();
    if (played.size() < kPlayedAtPointKept)
    {
        played.push_back(clip->name);
    }
    else
    {
        // Rotating moves the oldest string to the back with its buffer: A, B, C becomes B, C, A,
        // and A is then overwritten.
        std::rotate(played.begin(), played.begin() + 1, played.end());
        played.back().assign(clip->name);
    }
    backend()->play(*clip, clamp01(volume), false);
}

// ----------------------------------------------------------------------------- AudioSource

void AudioSource::registerType(TypeBuilder<AudioSource>& t)
{
    t.field("clip", &AudioSource::clip);
    t.field("loop", &AudioSource::loop);
    t.field("volume", &AudioSource::volume);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("mute", &AudioSource::mute);
    t.property("isPlaying", "bool", [](const AudioSource& s) { return Value(s.isPlaying()); });
    t.property("playCount", "int", [](const AudioSource& s) { return Value(s.playCount()); });
    t.property(
        "enabled", "bool", [](const AudioSource& s) { return Value(s.enabled()); },
        [](AudioSource& s, const Value& v, std::string& err)
        {
            bool on = false;
            if (!Codec<bool>::fromValue(v, on, err))
                return false;
            s.setEnabled(on);
            return true;
        });
    t.operation("Play", &AudioSource::play);
    t.operation("Stop", &AudioSource::stop);
    t.operation("Pause", &AudioSource::pause);
    t.operation("UnPause", &AudioSource::unPause);
}

float AudioSource::outputVolume(float scale) const
{
    // Read only when a sound starts. Volume 0.8 with scale 0.5 gives 0.4; with scale 2 it is
    // capped at 1.
    return mute ? 0.0f : clamp01(volume * scale);
}

void AudioSource::play()
{
    // Refusals return before any state changes, so a refused call neither counts nor cuts what
    // already sounds.
    if (!isActiveAndEnabled())
    {
        log("AudioSource on " + (gameObject() ? gameObject()->path() : std::string("?")) +
            ": cannot play while disabled or inactive");
        return;
    }
    if (!clip)
    {
        log("AudioSource on " + gameObject()->path() + ": play without a clip");
        return;
    }
    AudioBackend* b = Audio::backend();
    // Only the previous clip's channel is cut; one-shots play on.
    if (m_channel >= 0)
        b->stop(m_channel);
    m_channel = b->play(*clip.get(), outputVolume(1.0f), loop);
    m_playing = clip.ptr;
    m_startedAt = Time::unscaledTime;
    m_pausedElapsed = -1.0;
    ++m_playCount;
}

void AudioSource::playOneShot(const AudioClip* c, float volumeScale)
{
    if (!c)
    {
        log("AudioSource on " + (gameObject() ? gameObject()->path() : std::string("?")) +
            ": playOneShot without a clip");
        return;
    }
    if (!isActiveAndEnabled())
    {
        log("AudioSource on " + (gameObject() ? gameObject()->path() : std::string("?")) +
            ": cannot play while disabled or inactive");
        return;
    }
    const double now = Time::unscaledTime;
    // Channels of one-shots that are over need no stopping any more.
    if (m_oneShotsUntil <= now)
        m_oneShotChannels.clear();
    m_oneShotChannels.push_back(Audio::backend()->play(*c, outputVolume(volumeScale), false));
    // The maximum keeps a short sound from hiding a longer one: 3 s started at 10 ends at 13, and
    // 1 s started at 11 leaves that at 13.
    m_oneShotsUntil = std::max(m_oneShotsUntil, now + static_cast<double>(c->length()));
    ++m_playCount;
}

void AudioSource::stop()
{
    AudioBackend* b = Audio::backend();
    if (m_channel >= 0)
        b->stop(m_channel);
    for (int ch : m_oneShotChannels)
        if (ch >= 0)
            b->stop(ch);
    m_oneShotChannels.clear();
    m_channel = -1;
    m_startedAt = -1.0;
    m_pausedElapsed = -1.0;
    m_oneShotsUntil = -1.0;
    m_playing.reset();
}

void AudioSource::pause()
{
    // A second pause must not measure again, or the time spent paused would count as played.
    // One-shots are not held.
    if (m_startedAt < 0.0 || m_pausedElapsed >= 0.0)
        return;
    m_pausedElapsed = Time::unscaledTime - m_startedAt;
    if (m_channel >= 0)
        Audio::backend()->pause(m_channel);
}

void AudioSource::unPause()
{
    if (m_pausedElapsed < 0.0)
        return;
    // Moves the start forward by the time spent paused: started at 10, held at 12, resumed at 20
    // gives 18, so a 5 s clip ends at 23.
    m_startedAt = Time::unscaledTime - m_pausedElapsed;
    m_pausedElapsed = -1.0;
    if (m_channel >= 0)
        Audio::backend()->resume(m_channel);
}

bool AudioSource::isPlaying() const
{
    const double now = Time::unscaledTime;
    // One-shots count even while the main clip is paused or stopped.
    if (now < m_oneShotsUntil)
        return true;
    if (m_startedAt < 0.0 || m_pausedElapsed >= 0.0 || !m_playing || clip.ptr != m_playing)
        return false;
    return loop || now - m_startedAt < static_cast<double>(m_playing->length());
}

void AudioSource::onEnable()
{
    // Testing the clip here keeps a source without one from logging at each enable.
    if (playOnAwake && clip)
        play();
}

void AudioSource::onDisable()
{
    stop();
}

void AudioSource::onDestroy()
{
    // After an earlier stop the channel is -1 and the list empty, so repeating it sends nothing to
    // the backend.
    stop();
}
} // namespace zorvel
