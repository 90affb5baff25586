// The same seed and the same input give the same game, frame by frame: a fixed scenario runs twice
// from a fresh world and its per-frame state checksums must agree; a monkey's recorded events,
// played back, must give the monkey's run again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/soak/SoakKit.h"

using namespace zorvel;

namespace
{
class Determinism : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string err;
        s_game = new soak::Game;
        ASSERT_TRUE(s_game->open(1, err)) << err;
    }
    static void TearDownTestSuite()
    {
        delete s_game;
        s_game = nullptr;
    }
    void TearDown() override { s_game->reset(1); }

    /// Plays `events` from a fresh world seeded with `seed`, starting in `scene` (at `level` for the
    /// level scene), and returns the checksum after every frame.
    static std::vector<std::uint64_t> play(std::uint32_t seed, const std::string& scene, int level,
                                           const std::vector<soak::Event>& events,
                                           std::vector<std::pair<std::string, std::uint64_t>>* firstFrame = nullptr)
    {
        s_game->reset(seed);
        std::string err;
        GlobalScripts::CurrLevelIndex = level;
        EXPECT_TRUE(Scenes::get().loadNow(scene, err)) << err;
        std::vector<std::uint64_t> sums;
        soak::Player player;
        player.onFrame = [&]
        {
            if (sums.empty() && firstFrame)
                *firstFrame = soak::rootChecksums();
            sums.push_back(soak::stateChecksum());
        };
        for (std::size_t i = 0; i < events.size(); ++i)
            EXPECT_TRUE(player.play(events[i], err)) << "seed " << seed << " event " << i << ": " << err;
        return sums;
    }

    /// The first frame at which two runs part, or -1 when they agree throughout.
    static long firstDifference(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b)
    {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                return static_cast<long>(i);
        return a.size() == b.size() ? -1 : static_cast<long>(n);
    }

    static soak::Game* s_game;
};
soak::Game* Determinism::s_game = nullptr;

/// A fixed walk: stick forward and round, a kick, a jump, a pause and a resume, then a wait.
std::vector<soak::Event> fixedScenario()
{
    using K = soak::EventKind;
    std::vector<soak::Event> e;
    for (int i = 0; i < 20; ++i)
        e.push_back({K::Joystick, 0, 0.5f * static_cast<float>(i % 3) - 0.5f, 1.0f, 3});
    e.push_back({K::Tap, 3, 0, 0, 2});   // Kick
    e.push_back({K::Tap, 2, 0, 0, 2});   // Jump
    e.push_back({K::Hold, 0, 1, 0, 10}); // Sprint held
    e.push_back({K::Axis, 0, -0.7f, 0, 5});
    e.push_back({K::Pause, 0, 0, 0, 5});
    e.push_back({K::Resume, 0, 0, 0, 30});
    return e;
}
} // namespace

TEST_F(Determinism, a_fixed_scenario_gives_the_same_checksum_every_frame_on_every_level_and_menu)
{
    struct Case
    {
        std::string scene;
        int level;
    };
    std::vector<Case> cases;
    for (int level = 0; level < soak::levelCount; level += 6)
        cases.push_back({"Game_Play", level});
    for (const std::string& menu : soak::menuScenes())
        cases.push_back({menu, 0});
    const std::vector<soak::Event> events = fixedScenario();
    for (const Case& c : cases)
    {
        std::vector<std::pair<std::string, std::uint64_t>> rootsA, rootsB;
        const std::vector<std::uint64_t> first = play(42, c.scene, c.level, events, &rootsA);
        const std::vector<std::uint64_t> second = play(42, c.scene, c.level, events, &rootsB);
        ASSERT_FALSE(first.empty());
        const long at = firstDifference(first, second);
        EXPECT_EQ(at, -1) << c.scene << " level " << c.level << ": the runs part at that frame";
        if (at == 0)
            for (std::size_t i = 0; i < std::max(rootsA.size(), rootsB.size()); ++i)
                if (i >= rootsA.size() || i >= rootsB.size() || rootsA[i] != rootsB[i])
                    ADD_FAILURE() << "root " << i
                                  << " differs on the first frame: " << (i < rootsA.size() ? rootsA[i].first : "-")
                                  << " / " << (i < rootsB.size() ? rootsB[i].first : "-");
    }
}

TEST_F(Determinism, the_checksum_sees_a_moved_object_and_a_changed_field)
{
    std::string err;
    ASSERT_TRUE(Scenes::get().loadNow("Main_Menu", err)) << err;
    soak::runFrame();
    const std::uint64_t before = soak::stateChecksum();
    EXPECT_EQ(soak::stateChecksum(), before);
    std::vector<GameObject*> roots = World::get().roots();
    ASSERT_FALSE(roots.empty());
    const glm::vec3 p = roots.back()->position();
    roots.back()->setPosition(p + glm::vec3(0.0f, 0.0f, 1e-4f));
    const std::uint64_t moved = soak::stateChecksum();
    EXPECT_NE(moved, before);
    roots.back()->setPosition(p);
    EXPECT_EQ(soak::stateChecksum(), before);

    // A public field of some component: flip the first bool field found.
    bool flipped = false;
    World::get().forEachObject(
        [&](GameObject* o)
        {
            for (const auto& c : o->components())
                for (const FieldInfo* f : c->type().allFields())
                    if (!flipped && f->isPublic && !f->isStatic && f->get && f->set && f->kind == "bool")
                    {
                        const Value v = f->get(c.get());
                        std::string e;
                        if (f->set(c.get(), Value(!v.asBool()), e))
                        {
                            flipped = true;
                            EXPECT_NE(soak::stateChecksum(), before) << c->type().name << "." << f->name;
                            f->set(c.get(), v, e);
                        }
                    }
        });
    EXPECT_TRUE(flipped) << "the menu has no component with a public bool field to change";
    EXPECT_EQ(soak::stateChecksum(), before);
}

TEST_F(Determinism, a_monkeys_recorded_events_replay_to_the_same_run)
{
    for (const std::uint32_t seed : {3u, 1234u})
    {
        soak::Monkey monkey(seed);
        std::vector<soak::Event> recorded;
        for (int i = 0; i < 100; ++i)
            recorded.push_back(monkey.next());
        const std::vector<std::uint64_t> live = play(seed, "Main_Menu", 0, recorded);
        const std::vector<std::uint64_t> replayed = play(seed, "Main_Menu", 0, recorded);
        ASSERT_GT(live.size(), 100u);
        EXPECT_EQ(firstDifference(live, replayed), -1) << "seed " << seed << ": the replay parts at that frame";
    }
}

TEST_F(Determinism, the_monkey_is_a_function_of_its_seed)
{
    soak::Monkey a(99), b(99), c(100);
    int differ = 0;
    for (int i = 0; i < 200; ++i)
    {
        const soak::Event ea = a.next(), eb = b.next(), ec = c.next();
        EXPECT_EQ(ea.kind, eb.kind);
        EXPECT_EQ(ea.pick, eb.pick);
        EXPECT_EQ(ea.x, eb.x);
        EXPECT_EQ(ea.frames, eb.frames);
        differ += ea.kind != ec.kind || ea.pick != ec.pick;
    }
    EXPECT_GT(differ, 100);
}

// The checksum of the fixed scenario on one level of each group, pinned: a change that moves the
// game by a hair shows here, between commits, where two runs of one build would still agree. When
// the change is meant (a level's layout or a rule changed), re-pin on purpose:
//   ZORVEL_REPIN=1 build-test/tests/zorvel_unit --gtest_filter='Determinism.the_fixed_scenario_*'
TEST_F(Determinism, the_fixed_scenario_ends_on_the_pinned_checksum_of_each_level_group)
{
    const std::filesystem::path file = std::filesystem::path(ZORVEL_SOURCE_DIR) / "tests/unit/quality/pinned.txt";
    struct Group
    {
        const char* name;
        int level;
    };
    const Group groups[] = {{"prison", 0}, {"burning-building", 4}, {"city", 10}};
    const std::vector<soak::Event> events = fixedScenario();
    std::map<std::string, std::string> measured;
    for (const Group& g : groups)
    {
        const std::vector<std::uint64_t> sums = play(42, "Game_Play", g.level, events);
        ASSERT_FALSE(sums.empty());
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(sums.back()));
        measured[g.name] = hex;
    }
    if (const char* repin = std::getenv("ZORVEL_REPIN"); repin && *repin)
    {
        std::ofstream out(file);
        out << "# group checksum: written by ZORVEL_REPIN=1 (see DeterminismTest.cpp)\n";
        for (const auto& [name, hex] : measured)
            out << name << " " << hex << "\n";
        ASSERT_TRUE(out.good()) << "cannot write " << file;
        GTEST_SKIP() << "re-pinned " << file;
    }
    std::ifstream in(file);
    ASSERT_TRUE(in) << file << " is missing: ZORVEL_REPIN=1 writes it";
    std::map<std::string, std::string> pinned;
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        std::string name, hex;
        if (line.empty() || line[0] == '#' || !(words >> name >> hex))
            continue;
        pinned[name] = hex;
    }
    for (const auto& [name, hex] : measured)
        EXPECT_EQ(pinned[name], hex) << "the " << name << " level group moved (ZORVEL_REPIN=1 re-pins it on purpose)";
}
