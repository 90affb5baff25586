// Sound sources, the WAV reader and the sound devices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/audio/MixerBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "main/Program.h"

using namespace zorvel;

namespace
{
/// A sound device that only writes down what it was asked.
class RecordingBackend : public AudioBackend
{
public:
    struct Play
    {
        std::string clip;
        float volume;
        bool loop;
        int id;
    };
    // In the order of the calls; the tests pick a play by its index.
    std::vector<Play> plays;
    std::vector<int> stops;

    // Writes down the same id it returns, so a test can match a later stop with its play. The
    // first play gets 100, the next 101.
    int play(const AudioClip& clip, float volume, bool loop) override
    {
        plays.push_back({clip.name, volume, loop, next});
        return next++;
    }
    void stop(int channel) override { stops.push_back(channel); }

private:
    int next = 100;
};

// Makes a clip with one constant sample value, since the tests care about its length and not its
// sound. The sample count is seconds times rate: 0.1 s at 22050 gives 2205 samples.
std::shared_ptr<AudioClip> toneClip(const std::string& name, float seconds, int rate = 22050)
{
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->rate = rate;
    c->channels = 1;
    c->samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 1000);
    return c;
}

// Puts the low byte first, as WAV files need, whatever the host's byte order: 0x1234 becomes 0x34,
// 0x12.
void put16(std::vector<std::uint8_t>& b, std::uint16_t v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// Copies exactly four bytes without the terminator, so shorter tags have to be padded with spaces,
// as "fmt " is.
void putTag(std::vector<std::uint8_t>& b, const char* tag)
{
    b.insert(b.end(), tag, tag + 4);
}

// The defaults describe a valid file of 16-bit mono PCM. A test changes just the part it is about,
// so a refusal can be put down to that change.
struct WavLayout
{
    // Format 1 is PCM; 3 is floating point, which the reader must refuse.
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    // Has both ends of the 16-bit range, to catch sign errors. Six samples also divide evenly into
    // stereo frames.
    std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768, 7};
    bool withFmt = true;
    bool withData = true;
    const char* waveTag = "WAVE";
};

/// A WAV file as a tool writes one, with an odd-sized extra chunk in front to check padding.
std::vector<std::uint8_t> makeWav(const WavLayout& s)
{
    std::vector<std::uint8_t> b;
    putTag(b, "RIFF");
    put32(b, 0); // patched below
    putTag(b, s.waveTag);
    putTag(b, "LIST");
    // The chunk states its true size of 3, though four bytes follow. A reader that skipped only 3
    // would start the next tag on the pad byte and lose its place.
    put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0}); // 3 bytes and a pad byte
    if (s.withFmt)
    {
        putTag(b, "fmt ");
        put32(b, 16);
        put16(b, s.format);
        put16(b, s.channels);
        put32(b, s.rate);
        // Bytes per second, then bytes per frame below: 22050 Hz mono at 16 bits gives 44100 and
        // 2.
        put32(b, s.rate * s.channels * s.bits / 8);
        put16(b, static_cast<std::uint16_t>(s.channels * s.bits / 8));
        put16(b, s.bits);
    }
    if (s.withData)
    {
        putTag(b, "data");
        // Samples are written as two bytes each whatever the bits field says, so the 8-bit case
        // differs from a good file in its header only.
        put32(b, static_cast<std::uint32_t>(s.samples.size() * 2));
        for (std::int16_t v : s.samples)
            put16(b, static_cast<std::uint16_t>(v));
    }
    // The RIFF size leaves out the tag and the size field themselves. The default layout makes 68
    // bytes, so 60 is stored.
    const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4); // little-endian hosts only, like the game
    return b;
}

class AudioTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { registerAllTypes(); }
    void SetUp() override
    {
        World::get().clear();
        Time::reset();
        Log::clearCaptured();
        Audio::playedAtPoint().clear();
        // Puts the clips into the asset store under their names, so that scene JSON can refer to
        // them without any sound files.
        Assets::put<AudioClip>("test_one_second", toneClip("test_one_second", 1.0f));
        Assets::put<AudioClip>("test_blip", toneClip("test_blip", 0.1f));
        // The device is a member of the fixture, and the test framework builds a new fixture for
        // each test, so its lists start empty.
        Audio::setBackend(&device);
    }
    void TearDown() override
    {
        // The world goes first, while the device is still attached. The device is then detached
        // before the fixture that owns it is destroyed, so the audio code is not left with a
        // dangling pointer.
        World::get().clear();
        Audio::setBackend(nullptr);
        Time::reset();
    }

    static GameObject* spawn(const std::string& json)
    {
        std::string err;
        GameObject* o = Scenes::get().spawn(Json::parse(json), err);
        EXPECT_NE(o, nullptr) << err;
        return o;
    }
    // The extra fields follow "clip" inside the component's JSON and must start with a comma.
    // Returns null if the spawn failed.
    static AudioSource* source(const std::string& fields = "")
    {
        GameObject* o = spawn(
            R"({"name": "Speaker", "components": [{"type": "AudioSource", "clip": "test_one_second")" + fields + "}]}");
        return o ? o->getComponent<AudioSource>() : nullptr;
    }
    static void seconds(float s, float dt = 0.05f)
    {
        // The small slack keeps rounding in the running sum from adding a frame: 0.2 s in steps of
        // 0.05 s is 4 frames, not 5.
        for (float t = 0.0f; t < s - 1e-4f; t += dt)
            World::get().frame(dt);
    }
    // Reads a field by name through the type's reflection data. An unknown name fails the test and
    // gives a default Value instead of following a null pointer.
    static Value read(AudioSource* s, const char* name)
    {
        const FieldInfo* f = typeOf<AudioSource>().field(name);
        EXPECT_NE(f, nullptr) << name;
        return f ? f->get(static_cast<const Component*>(s)) : Value();
    }

    RecordingBackend device;
};
} // namespace

TEST_F(AudioTest, a_clip_plays_for_its_length_in_real_time)
{
    AudioSource* s = source();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_TRUE(s->isPlaying());
    // The clip lasts 1 s, so it must still sound at 0.9 s and be over at 1.1 s, after the second
    // wait.
    seconds(0.9f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(read(s, "isPlaying").asBool()) << "scripts read the same through reflection";
    seconds(0.2f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(read(s, "isPlaying").asBool());
}

TEST_F(AudioTest, sound_keeps_real_time_while_the_world_is_frozen)
{
    AudioSource* once = source();
    AudioSource* music = source(R"(, "loop": true)");
    // Game time stops, but each frame is still handed 0.05 s of real time, and that is what the
    // sources must count.
    Time::timeScale = 0.0f;
    once->play();
    music->play();
    seconds(0.9f);
    EXPECT_DOUBLE_EQ(Time::time, 0.0) << "the world stood still";
    EXPECT_TRUE(once->isPlaying());
    seconds(0.2f);
    EXPECT_FALSE(once->isPlaying()) << "the clip ended after its length in real seconds";
    seconds(5.0f);
    EXPECT_TRUE(music->isPlaying()) << "a looping clip plays on";
    // The music was started last, so the newest record is its play.
    EXPECT_TRUE(device.plays.back().loop);
}

TEST_F(AudioTest, stopping_disabling_deactivating_or_clearing_the_clip_silences_a_source)
{
    const struct
    {
        const char* what;
        std::function<void(AudioSource*)> silence;
    } cases[] = {
        {"stop", [](AudioSource* s) { s->stop(); }},
        {"disable", [](AudioSource* s) { s->setEnabled(false); }},
        {"deactivate", [](AudioSource* s) { s->gameObject()->setActive(false); }},
        {"pause", [](AudioSource* s) { s->pause(); }},
        {"clip cleared", [](AudioSource* s) { s->clip = {}; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without this the looping speaker of the case before would still be in the world.
        World::get().clear();
        device.stops.clear();
        // A looping clip does not end by itself, so silence can only come from the action under
        // test.
        AudioSource* s = source(R"(, "loop": true)");
        s->play();
        ASSERT_TRUE(s->isPlaying());
        c.silence(s);
        EXPECT_FALSE(s->isPlaying());
        // Runs four more frames to show that the per-frame work does not start the sound again.
        seconds(0.2f);
        EXPECT_FALSE(s->isPlaying());
    }
}

TEST_F(AudioTest, a_paused_clip_goes_on_from_where_it_was)
{
    AudioSource* s = source();
    s->play();
    seconds(0.5f);
    s->pause();
    // The pause is longer than the clip. If it counted, the clip would be over by unPause; instead
    // 0.5 s and 0.4 s add up to 0.9 s, and the last 0.2 s take it past its end.
    seconds(3.0f);
    EXPECT_FALSE(s->isPlaying());
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    seconds(0.4f);
    EXPECT_TRUE(s->isPlaying());
    seconds(0.2f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, play_count_counts_plays_and_one_shots_and_stop_silences_one_shots_too)
{
    AudioSource* s = source();
    std::string err;
    auto blip = Assets::load<AudioClip>("test_blip", err);
    ASSERT_TRUE(blip) << err;

    // The source's own clip has not been started yet, so the check on isPlaying below rests on the
    // one-shots alone.
    s->playOneShot(blip.get());
    s->playOneShot(blip.get(), 0.5f);
    EXPECT_TRUE(s->isPlaying()) << "a one-shot sounds on the source";
    s->play();
    s->playOneShot(nullptr);
    EXPECT_EQ(s->playCount(), 3) << "a one-shot without a clip plays nothing";
    EXPECT_EQ(read(s, "playCount").asInt(), 3);
    ASSERT_EQ(device.plays.size(), 3u);
    EXPECT_EQ(device.plays[0].clip, "test_blip");
    EXPECT_FLOAT_EQ(device.plays[1].volume, 0.5f);
    EXPECT_EQ(device.plays[2].clip, "test_one_second");

    s->stop();
    // The main clip is stopped first, then the one-shots in the order they began. With ids counted
    // from 100, that is 102, 100, 101.
    EXPECT_EQ(device.stops, (std::vector<int>{device.plays[2].id, device.plays[0].id, device.plays[1].id}));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->playCount(), 3) << "stopping does not undo the count";

    // A disabled source refuses to play and says so.
    s->setEnabled(false);
    // Both calls must leave the count at 3, and at least one message must reach the log.
    s->play();
    s->playOneShot(blip.get());
    EXPECT_EQ(s->playCount(), 3);
    EXPECT_FALSE(Log::captured().empty());
}

TEST_F(AudioTest, a_play_on_awake_source_starts_when_it_becomes_enabled)
{
    // The object spawns active, so the clip is already playing when spawn returns, before any
    // frame has run.
    AudioSource* now = source(R"(, "playOnAwake": true)");
    EXPECT_TRUE(now->isPlaying());
    EXPECT_EQ(now->playCount(), 1);

    // An inactive object holds the start back until setActive(true), which then starts the clip at
    // once.
    GameObject* later = spawn(R"({"name": "Later", "active": false, "components": [
        {"type": "AudioSource", "clip": "test_one_second", "playOnAwake": true}]})");
    auto* s = later->getComponent<AudioSource>();
    EXPECT_FALSE(s->isPlaying());
    later->setActive(true);
    EXPECT_TRUE(s->isPlaying());

    AudioSource* quiet = source();
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_EQ(quiet->playCount(), 0);
}

TEST_F(AudioTest, scripts_read_and_write_the_source_through_reflection)
{
    AudioSource* s = source(R"(, "loop": true, "volume": 0.5)");
    EXPECT_EQ(read(s, "clip").asText(), "test_one_second");
    EXPECT_TRUE(read(s, "loop").asBool());
    EXPECT_TRUE(read(s, "enabled").asBool());

    const FieldInfo* enabled = typeOf<AudioSource>().field("enabled");
    std::string err;
    s->play();
    // Writing the field must do the same as setEnabled(false), silencing the sound that was just
    // started, and not merely flip a flag.
    ASSERT_TRUE(enabled->set(static_cast<Component*>(s), Value(false), err)) << err;
    EXPECT_FALSE(s->enabled());
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(read(s, "isPlaying").asBool());

    const FieldInfo* isPlaying = typeOf<AudioSource>().field("isPlaying");
    EXPECT_FALSE(isPlaying->set(static_cast<Component*>(s), Value(true), err)) << "isPlaying is read-only";
}

TEST_F(AudioTest, sounds_at_a_point_are_recorded_by_clip_name)
{
    std::string err;
    auto blip = Assets::load<AudioClip>("test_blip", err);
    Audio::playClipAtPoint(blip.get(), glm::vec3(1, 2, 3), 2.0f);
    // A null clip adds nothing to the record and does not reach the device.
    Audio::playClipAtPoint(nullptr, glm::vec3(0));
    EXPECT_EQ(Audio::playedAtPoint(), (std::vector<std::string>{"test_blip"}));
    ASSERT_EQ(device.plays.size(), 1u);
    EXPECT_FLOAT_EQ(device.plays[0].volume, 1.0f) << "volume is kept within 0..1";
}

TEST_F(AudioTest, the_record_of_sounds_at_a_point_keeps_the_latest_ones_oldest_first)
{
    std::string err;
    auto blip = Assets::load<AudioClip>("test_blip", err);
    auto second = Assets::load<AudioClip>("test_one_second", err);
    const std::size_t kept = Audio::kPlayedAtPointKept;
    // Plays run from index 0 to kept + 2, blip on even and the long clip on odd ones. The first
    // three drop out, so the oldest left is index 3, which is odd.
    for (std::size_t i = 0; i < kept + 3; ++i)
        Audio::playClipAtPoint(i % 2 ? second.get() : blip.get(), glm::vec3(0));
    const auto& played = Audio::playedAtPoint();
    ASSERT_EQ(played.size(), kept);
    EXPECT_EQ(played.front(), "test_one_second") << "the three oldest (blip, one second, blip) are gone";
    EXPECT_EQ(played.back(), (kept + 2) % 2 ? "test_one_second" : "test_blip");
    // The limit applies to the record only, not to what the device is asked to play.
    EXPECT_EQ(device.plays.size(), kept + 3) << "every one was played";
}

TEST_F(AudioTest, the_silent_device_is_used_without_a_window)
{
    // Without a device of its own the audio code falls back to the silent one; the cast checks
    // that this is what it hands out.
    Audio::setBackend(nullptr);
    auto* silent = dynamic_cast<SilentBackend*>(Audio::backend());
    ASSERT_NE(silent, nullptr);
    // Compared with the count before the play, since the silent device may have counted plays
    // already.
    const int before = silent->plays();
    AudioSource* s = source();
    s->play();
    EXPECT_EQ(silent->plays(), before + 1);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, the_wav_reader_takes_16_bit_pcm_mono_and_stereo)
{
    for (std::uint16_t channels : {1, 2})
    {
        SCOPED_TRACE(channels);
        WavLayout layout;
        layout.channels = channels;
        layout.rate = 11025;
        const auto bytes = makeWav(layout);
        std::string err;
        auto clip = AudioClip::parseWav(bytes.data(), bytes.size(), err);
        ASSERT_TRUE(clip) << err;
        EXPECT_EQ(clip->channels, channels);
        EXPECT_EQ(clip->rate, 11025);
        EXPECT_EQ(clip->samples, layout.samples);
        // Length counts frames, not samples: the six samples are 6 frames in mono but 3 in stereo,
        // which halves the time.
        EXPECT_FLOAT_EQ(clip->length(), 6.0f / static_cast<float>(channels) / 11025.0f);
    }
}

TEST_F(AudioTest, the_wav_reader_refuses_bad_files_saying_what_is_wrong)
{
    // The good file is 68 bytes long. Cutting 5 leaves 7 of the 12 sample bytes; keeping 26 ends
    // two bytes into the header of the "fmt " chunk, which starts at 24.
    const auto good = makeWav({});
    auto with = [](std::function<void(WavLayout&)> change)
    {
        WavLayout s;
        change(s);
        return makeWav(s);
    };
    const struct
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* mustMention;
    } cases[] = {
        {"empty", {}, "too short"},
        {"garbage", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!'}, "no RIFF header"},
        {"truncated in the samples", std::vector<std::uint8_t>(good.begin(), good.end() - 5), "truncated"},
        {"truncated in a header", std::vector<std::uint8_t>(good.begin(), good.begin() + 26), "truncated"},
        {"not WAVE", with([](WavLayout& s) { s.waveTag = "AVI "; }), "not WAVE"},
        {"8-bit", with([](WavLayout& s) { s.bits = 8; }), "8-bit"},
        {"floating point", with([](WavLayout& s) { s.format = 3; }), "floating point"},
        {"three channels", with([](WavLayout& s) { s.channels = 3; }), "3 channels"},
        {"no rate", with([](WavLayout& s) { s.rate = 0; }), "sample rate 0"},
        {"no fmt", with([](WavLayout& s) { s.withFmt = false; }), "no \"fmt \" chunk"},
        {"no data", with([](WavLayout& s) { s.withData = false; }), "no \"data\" chunk"},
        {"half a stereo frame",
         with(
             [](WavLayout& s) {
                 // Three samples on two channels make one and a half frames.
                 s.channels = 2, s.samples = {1, 2, 3};
             }),
         "whole number"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string err;
        EXPECT_FALSE(AudioClip::parseWav(c.bytes.data(), c.bytes.size(), err));
        EXPECT_NE(err.find(c.mustMention), std::string::npos) << "error was: " << err;
    }
}

TEST_F(AudioTest, a_bad_sound_file_fails_the_scene_load_naming_the_file)
{
    // The process id keeps test runs that go on at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("zorvel_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sounds");
    const auto good = makeWav({});
    {
        // The stream lives in its own block, so the file is flushed and closed before the scene
        // load reads it. Half of 68 bytes is 34, which ends inside the body of the "fmt " chunk.
        std::ofstream out(dir / "sounds" / "broken.wav", std::ios::binary);
        out.write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size() / 2));
    }
    const auto oldRoot = Assets::root();
    Assets::setRoot(dir);
    std::string err;
    GameObject* o = Scenes::get().spawn(
        Json::parse(R"({"name": "Speaker", "components": [{"type": "AudioSource", "clip": "broken"}]})"), err);
    // The asset root is shared by the whole process, so it is put back before the results are
    // checked.
    Assets::setRoot(oldRoot);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(o, nullptr);
    EXPECT_NE(err.find("broken.wav"), std::string::npos) << err;
    EXPECT_NE(err.find("truncated"), std::string::npos) << err;
}

TEST_F(AudioTest, the_game_sounds_are_short_mono_16_bit_files)
{
    const std::filesystem::path dir = std::filesystem::path(ZORVEL_SOURCE_DIR) / "assets" / "sounds";
    const char* names[] = {"click",      "punch",     "kick", "hit",     "level_complete", "level_fail",
                           "music_loop", "explosion", "fire", "gunshot", "whoosh",         "transform"};
    for (const char* n : names)
    {
        SCOPED_TRACE(n);
        std::string err;
        auto clip = AudioClip::loadFile(dir / (std::string(n) + ".wav"), err);
        ASSERT_TRUE(clip) << err;
        EXPECT_EQ(clip->name, n);
        EXPECT_EQ(clip->channels, 1);
        // The loop is the one long sound, so it is exempt from the rate and length limits. At
        // 22050 Hz its 4 s would take about 176 KB, over the size limit below that holds for it
        // too.
        if (std::string(n) == "music_loop")
            EXPECT_NEAR(clip->length(), 4.0f, 0.01f);
        else
        {
            EXPECT_EQ(clip->rate, 22050);
            EXPECT_GT(clip->length(), 0.02f);
            EXPECT_LT(clip->length(), 1.5f);
        }
        EXPECT_LT(std::filesystem::file_size(dir / (std::string(n) + ".wav")), 100u * 1024u);
    }
}

TEST_F(AudioTest, the_mixer_device_stops_only_the_sound_it_was_asked_to)
{
    // The dummy driver mixes into nothing, so this runs on machines without a sound card.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string err;
    auto mixer = MixerBackend::open(err);
    ASSERT_TRUE(mixer) << err;
    auto longClip = toneClip("long", 5.0f);
    auto stereo = toneClip("stereo", 5.0f, 11025);
    // The same samples read as stereo last about 2.5 s, still far longer than the test. The clip
    // also differs from the first in rate and channel count.
    stereo->channels = 2;

    // Five seconds is long enough that the sound cannot end by itself before the count is read.
    const int first = mixer->play(*longClip, 1.0f, false);
    ASSERT_GT(first, 0);
    EXPECT_EQ(mixer->playingCount(), 1);
    mixer->stop(first);
    EXPECT_EQ(mixer->playingCount(), 0);

    // The next sound may take the same channel; stopping the old id again must leave it alone.
    const int second = mixer->play(*stereo, 0.5f, true);
    ASSERT_GT(second, 0);
    // A new play gets a new id even where the mixer channel is used again, and so the old id can
    // be told from it.
    EXPECT_NE(second, first);
    mixer->stop(first);
    EXPECT_EQ(mixer->playingCount(), 1);
    mixer->stop(second);
    EXPECT_EQ(mixer->playingCount(), 0);

    // A clip without samples gets -1, which no successful play can return, as those ids are above
    // zero.
    AudioClip empty;
    EXPECT_EQ(mixer->play(empty, 1.0f, false), -1) << "nothing to play";
}
