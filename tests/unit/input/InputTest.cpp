// Axes, buttons and keys as the game reads them each frame, and the on-screen joystick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "main/Program.h"

using namespace zorvel;

namespace
{
/// One frame of a button as a component saw it in its per-frame call.
struct Seen
{
    bool held, down, up;
    // Lets a whole list of frames be compared with the expected one in a single check.
    bool operator==(const Seen&) const = default;
};
// One entry per frame for each, added by the probe's update, so an index is a frame number counted
// from the last clear.
std::vector<Seen> g_jump;
std::vector<Seen> g_space;

// Samples the button and the key inside update, at the moment game code would read them, so the
// lists show which frame each edge is visible in.
class InputProbe : public Component
{
    ZV_COMPONENT(InputProbe)
public:
    void update() override
    {
        g_jump.push_back({Input::getButton("Jump"), Input::getButtonDown("Jump"), Input::getButtonUp("Jump")});
        g_space.push_back({Input::getKey("space"), Input::getKeyDown("space"), Input::getKeyUp("space")});
    }
};
ZV_DEFINE_TYPE(InputProbe)

void InputProbe::registerType(TypeBuilder<InputProbe>&) {}

// GoogleTest finds this by argument type and uses it to print the frames of a failed comparison in
// words instead of raw bytes.
void PrintTo(const Seen& s, std::ostream* os)
{
    *os << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

constexpr Seen kIdle{false, false, false};
constexpr Seen kPressed{true, true, false};
constexpr Seen kHeld{true, false, false};
constexpr Seen kReleased{false, false, true};

class InputTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        registerAllTypes();
        if (!Registry::find("InputProbe"))
            Registry::add<InputProbe>("InputProbe");
    }
    void SetUp() override
    {
        World::get().clear();
        Time::reset();
        // Input state is static and does not belong to the world, so clearing the world does not
        // release keys or buttons. It is reset on its own, here and in TearDown.
        Input::reset();
        g_jump.clear();
        g_space.clear();
    }
    void TearDown() override
    {
        World::get().clear();
        Input::reset();
    }

    static GameObject* spawn(const std::string& json)
    {
        std::string err;
        GameObject* o = Scenes::get().spawn(Json::parse(json), err);
        EXPECT_NE(o, nullptr) << err;
        return o;
    }
    static void probe()
    {
        spawn(R"({"name": "Probe", "components": [{"type": "InputProbe"}]})");
        World::get().frame(1.0f / 60.0f); // the probe's first frame, before anything is pressed
        // Drops what the first frame recorded, so that entry 0 is the first frame after the test's
        // own input.
        g_jump.clear();
        g_space.clear();
    }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            World::get().frame(1.0f / 60.0f);
    }
    // Sends words through the command interface and not the direct setters. The result is also
    // returned, so a caller can wrap it in ASSERT_TRUE and stop there.
    static bool drive(std::vector<std::string> words)
    {
        std::string err;
        const bool ok = inputService().command(words, err);
        EXPECT_TRUE(ok) << err;
        return ok;
    }
};
} // namespace

TEST_F(InputTest, a_press_and_a_release_are_each_seen_for_exactly_one_frame)
{
    probe();
    ASSERT_TRUE(drive({"button", "Jump", "down"}));
    frames(3);
    ASSERT_TRUE(drive({"button", "Jump", "up"}));
    frames(2);
    // The three frames after the press read pressed, held, held. The two after the release read
    // released, then idle, so neither edge lasts a second frame.
    EXPECT_EQ(g_jump, (std::vector<Seen>{kPressed, kHeld, kHeld, kReleased, kIdle}));
}

TEST_F(InputTest, a_tap_is_down_on_the_next_frame_and_released_on_the_one_after)
{
    probe();
    ASSERT_TRUE(drive({"button", "Jump", "tap"}));
    frames(3);
    // One command gives two edges on two separate frames. If both fell in the same frame, the list
    // would start with a state that is down and up at once.
    EXPECT_EQ(g_jump, (std::vector<Seen>{kPressed, kReleased, kIdle}));
}

TEST_F(InputTest, a_key_has_its_own_edges_and_presses_the_button_behind_it)
{
    probe();
    ASSERT_TRUE(drive({"key", "space", "down"}));
    frames(2);
    ASSERT_TRUE(drive({"key", "space", "up"}));
    frames(2);
    EXPECT_EQ(g_space, (std::vector<Seen>{kPressed, kHeld, kReleased, kIdle}));
    EXPECT_EQ(g_jump, g_space) << "space is the jump key";

    // Held as a button and as a key at once, the button goes up only when both let go.
    g_jump.clear();
    // The button and the key go down together and give one press. Letting go of the key leaves the
    // button held, and only the last release makes the up edge.
    Input::setButton("Jump", true);
    Input::setKey("space", true);
    frames(1);
    Input::setKey("space", false);
    frames(1);
    Input::setButton("Jump", false);
    frames(1);
    EXPECT_EQ(g_jump, (std::vector<Seen>{kPressed, kHeld, kReleased}));
}

TEST_F(InputTest, axes_follow_their_keys_and_set_values)
{
    // Opposite keys cancel to 0, a set value of 3 is limited to 1, and a held key wins over a set
    // value: "a" with 0.5 set reads -1.
    const struct
    {
        std::vector<const char*> keys;
        float setHorizontal;
        float horizontal, vertical;
    } cases[] = {
        {{}, 0.0f, 0.0f, 0.0f},         {{"d"}, 0.0f, 1.0f, 0.0f}, {{"left"}, 0.0f, -1.0f, 0.0f},
        {{"a", "d"}, 0.0f, 0.0f, 0.0f}, {{"w"}, 0.0f, 0.0f, 1.0f}, {{"down", "a"}, 0.0f, -1.0f, -1.0f},
        {{}, 0.81f, 0.81f, 0.0f},       {{}, 3.0f, 1.0f, 0.0f},    {{"a"}, 0.5f, -1.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.keys.size()) + " keys, set " + std::to_string(c.setHorizontal));
        // Without this, keys held in one case would still be down in the next.
        Input::reset();
        for (const char* k : c.keys)
            Input::setKey(k, true);
        Input::setAxis("Horizontal", c.setHorizontal);
        EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), c.horizontal);
        // The raw reading equals the plain one straight after the change, so no smoothing lies
        // between them.
        EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), c.vertical);
    }

    // A value set stays over frames; mouse motion lasts its frame.
    Input::reset();
    ASSERT_TRUE(drive({"axis", "Vertical", "0.8"}));
    Input::addMouseMotion(12.0f, -3.0f);
    // Read before any frame has run, while the motion is still there. After the two frames below
    // it is back to 0, but the set axis keeps its 0.8.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 12.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -3.0f);
    frames(2);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0.8f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Nonsense"), 0.0f) << "an unknown axis reads as rest";
}

TEST_F(InputTest, the_driver_words_that_cannot_be_understood_are_refused_naming_the_word)
{
    // Each entry is a command with one thing wrong and the part of the error that must name it.
    // The last one is well formed and fails only because this test's world holds no joystick.
    const struct
    {
        std::vector<std::string> words;
        const char* mustMention;
    } cases[] = {
        {{}, "axis, button, key or joystick"},
        {{"wiggle", "x"}, "unknown kind \"wiggle\""},
        {{"axis", "Sideways", "1"}, "unknown axis \"Sideways\""},
        {{"axis", "Horizontal", "lots"}, "\"lots\" is not a number"},
        {{"axis", "Horizontal"}, "takes 2 words"},
        {{"button", "Punch", "down"}, "unknown button \"Punch\""},
        {{"button", "Jump", "sideways"}, "\"sideways\" is not down, up or tap"},
        {{"key", "hyperspace", "down"}, "unknown key \"hyperspace\""},
        {{"key", "a", "tap"}, "\"tap\" is not down or up"},
        {{"joystick", "1", "north"}, "are not two numbers"},
        {{"joystick", "1", "0"}, "no Joystick is loaded"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mustMention);
        std::string err;
        EXPECT_FALSE(inputService().command(c.words, err));
        EXPECT_NE(err.find(c.mustMention), std::string::npos) << "error was: " << err;
    }
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f) << "a refused command changes nothing";
}

TEST_F(InputTest, the_joystick_is_driven_by_name_and_re_centres_both_axes)
{
    GameObject* o = spawn(R"({"name": "sj", "components": [{"type": "Joystick", "radius": 100}]})");
    auto* j = o->getComponent<Joystick>();
    // The joystick counts as the current one as soon as it is spawned, without waiting for a
    // frame.
    ASSERT_EQ(Joystick::current(), j);

    ASSERT_TRUE(drive({"input", "joystick", "0.5", "-2"}));
    EXPECT_FLOAT_EQ(j->Horizontal, 0.5f);
    EXPECT_FLOAT_EQ(j->Vertical, -1.0f) << "kept within -1..1";
    // The stick's sideways value answers to both "Mouse X" and "Horizontal", while its vertical
    // value answers to "Vertical" and not to "Mouse Y".
    EXPECT_FLOAT_EQ(Joystick::axis("Mouse X"), 0.5f);
    EXPECT_FLOAT_EQ(Joystick::axis("Vertical"), -1.0f);
    EXPECT_FLOAT_EQ(Joystick::axis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Joystick::axis("Mouse Y"), 0.0f);

    // The cut-scenes re-centre it through its operation name.
    const OperationInfo* op = typeOf<Joystick>().operation("Joystickintialposition");
    // The operation is found by its exact text, so the spelling in the lookup must stay the same
    // as the registered one.
    ASSERT_NE(op, nullptr);
    std::string err;
    ASSERT_TRUE(op->call(j, {}, err)) << err;
    EXPECT_FLOAT_EQ(j->Horizontal, 0.0f);
    EXPECT_FLOAT_EQ(j->Vertical, 0.0f);

    // A finger past the rim pushes fully in its direction; screen y is down, the axis up.
    j->drag(300.0f, -400.0f);
    // The drag is 500 long against a radius of 100, so it is scaled by 0.2 to (60, -80). Dividing
    // by the radius and turning y over gives 0.6 and 0.8, while the handle keeps the screen's
    // sign.
    EXPECT_NEAR(j->Horizontal, 0.6f, 1e-5);
    EXPECT_NEAR(j->Vertical, 0.8f, 1e-5);
    EXPECT_NEAR(j->handleX(), 60.0f, 1e-3);
    EXPECT_NEAR(j->handleY(), -80.0f, 1e-3);
    // About 56 long, so inside the rim and not scaled: 25 / 100 is 0.25, and 50 downward becomes
    // -0.5.
    j->drag(25.0f, 50.0f);
    EXPECT_NEAR(j->Horizontal, 0.25f, 1e-5);
    EXPECT_NEAR(j->Vertical, -0.5f, 1e-5);

    // Hidden controls let go of the stick, and still answer as the loaded joystick.
    o->setActive(false);
    EXPECT_FLOAT_EQ(j->Horizontal, 0.0f);
    EXPECT_FLOAT_EQ(j->Vertical, 0.0f);
    EXPECT_EQ(Joystick::current(), j);
}
