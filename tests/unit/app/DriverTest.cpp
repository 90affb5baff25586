// The automation driver: what scripts print, how they fail, and what they leave for the next launch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Automation.h"
#include "engine/app/Engine.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/SimulatedAds.h"
#include "engine/store/Store.h"
#include "main/Program.h"

using namespace zorvel;

namespace
{
// The values skip 1 on purpose: Angry is 2 but stands second, at index 1, in the name list. A
// script that sets "Angry" and then expects the field to equal 2 therefore tells the enumerator's
// value from its position.
enum class Mood
{
    Calm = 0,
    Angry = 2
};
} // namespace

// A specialization of a zorvel template cannot be declared inside the unnamed namespace, so that
// namespace closes before this and opens again after it. It also has to stand before the first
// code that would instantiate the template for Mood, which the field registration below may do.
template <> struct zorvel::EnumNames<Mood>
{
    // Each pair must match an enumerator's value. A text missing here, such as "Sad", is what the
    // error test uses to make a set command fail with "unknown value".
    static std::vector<std::pair<int, const char*>> entries() { return {{0, "Calm"}, {2, "Angry"}}; }
};

namespace
{
/// A component with one field of each kind the driver reads and writes.
class DriverProbe : public Component
{
    ZV_COMPONENT(DriverProbe)
public:
    int count = 0;
    // 1.5 has an exact binary form, so it prints as written. It also lies 0.1 away from 1.4, well
    // outside the tolerance of 0.01 in the first test, so that expectation must fail.
    float speed = 1.5f;
    std::string label = "probe";
    bool armed = false;
    glm::vec3 offset{0.0f, 1.0f, 0.0f};
    std::vector<int> numbers;
    // Starts null, which the error test needs: reading other.name on a probe spawned without it
    // stops the script. After its target is destroyed, a script must read it as null again.
    Ref<GameObject> other;
    Mood mood = Mood::Calm;
    int secret = 7;

    void Add(int n) { count += n; }
    void Rename(std::string s) { label = std::move(s); }
    // Takes a raw pointer, so a call from a script works only if the driver turns a path such as
    // /Q into the object itself.
    void Aim(GameObject* target) { other = target; }
    // What the game saves as it quits must reach the next launch.
    void onApplicationQuit() override
    {
        // The key is read back by the next launch, so this has to run while the store is still
        // current. With no current store nothing is saved and the quit goes on.
        if (Store* s = Store::current())
            s->setInt("QuitSeen", 1);
    }
};
ZV_DEFINE_TYPE(DriverProbe)

void DriverProbe::registerType(TypeBuilder<DriverProbe>& t)
{
    // The strings given here are the names scripts use after @DriverProbe and the keys a spawn's
    // JSON uses. Renaming one breaks the scripts below, though the C++ still compiles.
    t.field("count", &DriverProbe::count);
    t.field("speed", &DriverProbe::speed);
    t.field("label", &DriverProbe::label);
    t.field("armed", &DriverProbe::armed);
    t.field("offset", &DriverProbe::offset);
    t.field("numbers", &DriverProbe::numbers);
    t.field("other", &DriverProbe::other);
    t.field("mood", &DriverProbe::mood);
    // Marked private, yet the tests expect a script to read 7 from it and to write 9 to it: the
    // flag must not hide a field from the driver.
    t.field("secret", &DriverProbe::secret, Field::Private);
    t.operation("Add", &DriverProbe::Add);
    t.operation("Rename", &DriverProbe::Rename);
    t.operation("Aim", &DriverProbe::Aim);
}

const char* const kProbeTree =
    R"(spawn {"name": "P", "tag": "Thing", "position": [1, 2, 3], "components": [{"type": "DriverProbe", )"
    R"("numbers": [4, 5, 6], "other": "P/Child"}], "children": [{"name": "Child"}]})";

struct Result
{
    // Starts at a code that none of the tests expects (they use 0, 1 and 2), so a result that was
    // never filled in cannot pass for a real one.
    int code = -1;
    std::string out;
};

// Gives each test an empty world, a restarted clock, an empty log capture and a store in its own
// temporary directory. World, clock, log and current store are shared by the whole process, so
// anything left behind would reach the next test. Several calls to run() within one test do share
// that state, and some tests rely on it.
class DriverTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        registerAllTypes();
        // The registry outlives the suite, and this setup can run more than once in a process when
        // the tests are repeated. The check keeps the probe from being added twice.
        if (!Registry::find("DriverProbe"))
            Registry::add<DriverProbe>("DriverProbe");
        std::string err;
        // The asset root is set once for the suite, not before each test. A test that points it
        // elsewhere must put it back before it ends.
        EXPECT_TRUE(initAssets(std::filesystem::path(ZORVEL_SOURCE_DIR) / "assets", err)) << err;
    }

    void SetUp() override
    {
        World::get().clear();
        Time::reset();
        Log::clearCaptured();
        Log::setEcho(false);
        std::string tmpl = (std::filesystem::temp_directory_path() / "zorvel-driver-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer. After the call tmpl holds the real directory name, which is why it is stored
        // only then.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        m_dataDir = tmpl;
        openStore();
    }

    void TearDown() override
    {
        // The order matters: the world goes first, while components can still reach a store, then
        // the current pointer is dropped, and only then is the store freed. Freeing it earlier
        // would leave Store::current() pointing at a dead object.
        World::get().clear();
        Store::setCurrent(nullptr);
        m_store.reset();
        Log::setEcho(true);
        std::error_code ec;
        // The overload with an error code does not throw on a filesystem error, so a directory
        // that cannot be removed does not fail the test.
        std::filesystem::remove_all(m_dataDir, ec);
    }

    void openStore()
    {
        std::string err;
        m_store = Store::open(m_dataDir, err);
        ASSERT_NE(m_store, nullptr) << err;
        Store::setCurrent(m_store.get());
    }

    /// A fresh launch on the same data dir: the store is closed and opened again, the world emptied.
    void relaunch()
    {
        // The old store must be released before openStore() runs. Assigning the new one straight
        // to m_store would open the directory while the old store still held it, since the right
        // side is evaluated before the old object is destroyed. The data directory stays, so only
        // what reached the disk survives.
        World::get().clear();
        Time::reset();
        Store::setCurrent(nullptr);
        m_store.reset();
        openStore();
    }

    // Feeds the text to the driver through string streams and returns the exit code with all that
    // was printed. The world and clock are left alone before and after, so a second run sees the
    // objects of the first. "t.zs" is only the name that error messages carry before the line
    // number.
    static Result run(const std::string& script, const DriverServices& services = engineServices(),
                      ScriptHost* host = nullptr)
    {
        std::istringstream in(script);
        std::ostringstream out;
        Result r;
        r.code = runScript(in, "t.zs", out, services, host);
        r.out = out.str();
        return r;
    }

    static DriverProbe* probe()
    {
        // With more than one probe loaded this takes the first one found, and with none it gives
        // null, so callers check before they read. The cast relies on the lookup returning objects
        // of the type asked for.
        auto found = World::get().componentsOfType(typeOf<DriverProbe>());
        return found.empty() ? nullptr : static_cast<DriverProbe*>(found[0]);
    }

    std::filesystem::path m_dataDir;
    std::unique_ptr<Store> m_store;
};
} // namespace

TEST_F(DriverTest, values_print_as_written_and_each_expectation_prints_its_verdict)
{
    const Result r = run(std::string(kProbeTree) + R"zs(
get @DriverProbe.count
get @DriverProbe.speed
get @DriverProbe.label
get @DriverProbe.armed
get @DriverProbe.offset
get @DriverProbe.other
get @DriverProbe.numbers
get @DriverProbe.numbers.length
get @DriverProbe.mood
get @DriverProbe.secret
get #Thing.parent
expect @DriverProbe.count == 0
expect @DriverProbe.label == "other"
expect @DriverProbe.speed ~= 1.4 0.01
expect #Thing.position == "(1, 2, 3)"
)zs");
    EXPECT_EQ(r.out, "@DriverProbe.count = 0\n"
                     "@DriverProbe.speed = 1.5\n"
                     "@DriverProbe.label = probe\n"
                     "@DriverProbe.armed = false\n"
                     "@DriverProbe.offset = (0, 1, 0)\n"
                     "@DriverProbe.other = /P/Child\n"
                     "@DriverProbe.numbers = [4, 5, 6]\n"
                     "@DriverProbe.numbers.length = 3\n"
                     "@DriverProbe.mood = Calm\n"
                     "@DriverProbe.secret = 7\n"
                     "#Thing.parent = null\n"
                     "ok 13\n"
                     "FAIL 14: @DriverProbe.label = probe, expected == \"other\"\n"
                     "FAIL 15: @DriverProbe.speed = 1.5, expected ~= 1.4 0.01\n"
                     "ok 16\n"
                     "2 passed, 2 failed\n");
    // Code 1 means the script ran to its end with failed expectations. A script that could not go
    // on gives 2 instead.
    EXPECT_EQ(r.code, 1);
}

TEST_F(DriverTest, writes_reach_the_component_through_its_setters_and_calls_convert_their_arguments)
{
    const Result r = run(std::string(kProbeTree) + R"zs(
spawn {"name": "Q"}
set @DriverProbe.numbers[1] 50
set @DriverProbe.mood "Angry"
expect @DriverProbe.mood == 2
set @DriverProbe.offset "(1, 2, 3)"
set @DriverProbe.offset.y 5
set @DriverProbe.other /Q
expect @DriverProbe.other.name == "Q"
call @DriverProbe Add 5
call /P Add 2
call @DriverProbe Rename "a b"
set @DriverProbe.speed 3
set @DriverProbe.secret 9
)zs");
    // Stops here if the script failed, since the checks below describe the state after its last
    // line.
    ASSERT_EQ(r.code, 0) << r.out;
    DriverProbe* p = probe();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->numbers, (std::vector<int>{4, 50, 6}));
    EXPECT_EQ(p->mood, Mood::Angry);
    // The text set all three parts to (1, 2, 3), then the write to .y changed only the middle one
    // to 5.
    EXPECT_EQ(p->offset, glm::vec3(1.0f, 5.0f, 3.0f));
    // Must be fatal, because the next line follows the reference.
    ASSERT_NE(p->other.get(), nullptr);
    EXPECT_EQ(p->other->name(), "Q");
    // The sum of both calls, 5 + 2. The second call names only the object /P, so the driver has to
    // find the component that offers Add.
    EXPECT_EQ(p->count, 7);
    EXPECT_EQ(p->label, "a b");
    EXPECT_FLOAT_EQ(p->speed, 3.0f);
    EXPECT_EQ(p->secret, 9);

    // An object argument, a destroyed reference and an inactive parent, seen from the script.
    const Result again = run(R"zs(
call @DriverProbe Aim /Q
expect @DriverProbe.other == /Q
destroy /Q
expect @DriverProbe.other == null
set @DriverProbe.other /P/Child
expect @DriverProbe.other != null
set /P.active false
expect /P:DriverProbe.enabled == true
expect /P/Child.activeInHierarchy == false
)zs");
    // This run works on the P and Q left by the first one. Disabling P leaves its component's own
    // enabled flag true, while the child, itself untouched, stops being active in the hierarchy.
    EXPECT_EQ(again.code, 0) << again.out;
    EXPECT_NE(again.out.find("5 passed, 0 failed"), std::string::npos) << again.out;
}

TEST_F(DriverTest, a_script_error_names_file_and_line_and_stops_the_script)
{
    struct Case
    {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\nwait 3", "t.zs:2: unknown command \"wait\""},
        {"get @Camera.fieldOfView", "t.zs:1: no loaded object carries Camera"},
        {"get @Weather", "t.zs:1: unknown component type \"Weather\""},
        {"get /Nowhere/Thing.active", "t.zs:1: no object at /Nowhere/Thing"},
        {"get #Enemy", "t.zs:1: no loaded object is tagged Enemy"},
        {"# fine\n\nget \"unterminated", "t.zs:3: unterminated quote"},
        {"set Time::timeScale 0\ngame-seconds 1", "t.zs:2: game-seconds 1: game time stood still for 10000 frames"},
        {"set Time::timeScale 0\nsteps 1", "t.zs:2: steps 1: game time stood still for 10000 frames"},
        {"expect Time::frameCount == ture", "t.zs:1: \"ture\" is not a value"},
        {"expect Time::frameCount =~ 1", "t.zs:1: unknown comparison =~"},
        {"expect Time::frameCount < \"a\"", "t.zs:1: < compares numbers"},
        {"spawn {\"name\": \"A\", \"components\": [{\"type\": \"Nope\"}]}", "unknown component type \"Nope\""},
        {"spawn {not json", "t.zs:1: spawn: not valid JSON"},
        {"frames -1", "t.zs:1: frames must be a whole number of at least 0, got -1"},
        {"get Time::frameCount.x", "t.zs:1: Time::frameCount is an int (0), so it has no .x"},
        {"set Time::frameCount 3", "t.zs:1: cannot set Time::frameCount: the driver owns the clock"},
        {"get Store::int", "t.zs:1: Store::int: a key must follow"},
        {"load Nowhere", "t.zs:1: scene \"Nowhere\" is not in the build list"},
        {"load 99", "t.zs:1: no scene at build index 99"},
        {"spawn {\"name\": \"P\", \"components\": [{\"type\": \"DriverProbe\", \"numbers\": [1]}]}\n"
         "get @DriverProbe.numbers[1]",
         "t.zs:2: @DriverProbe.numbers has 1 item, so [1] is past its end"},
        {"spawn {\"name\": \"P\", \"components\": [{\"type\": \"DriverProbe\"}]}\ncall @DriverProbe Jump",
         "t.zs:2: DriverProbe has no operation \"Jump\""},
        {"spawn {\"name\": \"P\", \"components\": [{\"type\": \"DriverProbe\"}]}\ncall @DriverProbe Add \"x\"",
         "t.zs:2: call DriverProbe.Add: expected an int, got text"},
        {"spawn {\"name\": \"P\", \"components\": [{\"type\": \"DriverProbe\"}]}\nget /P:Camera",
         "t.zs:2: object \"/P\" has no Camera"},
        {"spawn {\"name\": \"P\", \"components\": [{\"type\": \"DriverProbe\"}]}\nget @DriverProbe.other.name",
         "t.zs:2: @DriverProbe.other is null"},
        {"spawn {\"name\": \"P\", \"components\": [{\"type\": \"DriverProbe\"}]}\nset @DriverProbe.mood \"Sad\"",
         "t.zs:2: cannot set @DriverProbe.mood to \"Sad\": unknown value \"Sad\""},
    };
    for (const Case& c : cases)
    {
        // Earlier cases leave objects and a zero time scale behind. A case that expects no Camera
        // or no tagged object needs an empty world, and one that waits needs a clock that starts
        // over.
        World::get().clear();
        Time::reset();
        // Whatever follows the error must not run: it would pass and be counted.
        const Result r = run(std::string(c.script) + "\nexpect Time::frameCount >= 0\n");
        EXPECT_EQ(r.code, 2) << c.script << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.script << "\n" << r.out;
        const std::string closing = "0 passed, 0 failed\n";
        // The size is checked first because the subtraction is unsigned: on output shorter than
        // the closing line it would wrap to a huge position, and compare would throw. Had the
        // appended expectation run, the ending would read "1 passed".
        EXPECT_TRUE(r.out.size() >= closing.size() &&
                    r.out.compare(r.out.size() - closing.size(), closing.size(), closing) == 0)
            << c.script << "\n"
            << r.out;
    }
}

TEST_F(DriverTest, lines_split_like_a_shell_and_only_hash_space_starts_a_comment)
{
    struct Case
    {
        const char* line;
        std::vector<ScriptWord> words;
    };
    // The flag beside each word tells whether any part of it was quoted. It keeps an empty quoted
    // word distinct from no word at all, and a quoted part joined to plain text, as in "/Main
    // Camera".position, gives one word marked as quoted.
    const Case cases[] = {
        {"get  @A.b", {{"get", false}, {"@A.b", false}}},
        {"set /X.text \"two words\"", {{"set", false}, {"/X.text", false}, {"two words", true}}},
        {"set /X.text \"say \\\"hi\\\"\"", {{"set", false}, {"/X.text", false}, {"say \"hi\"", true}}},
        {"expect /X.text == \"\"", {{"expect", false}, {"/X.text", false}, {"==", false}, {"", true}}},
        {"\tget \"/Main Camera\".position", {{"get", false}, {"/Main Camera.position", true}}},
    };
    for (const Case& c : cases)
    {
        std::vector<ScriptWord> words;
        std::string err;
        ASSERT_TRUE(splitScriptLine(c.line, words, err)) << c.line << ": " << err;
        EXPECT_EQ(words, c.words) << c.line;
    }

    struct CommentCase
    {
        const char* line;
        bool comment;
    };
    // A hash opens a comment only when a blank, a tab or the end of the line follows it, whatever
    // blanks come before. Otherwise it begins a tag selector, so "#Player" is content.
    const CommentCase comments[] = {
        {"# a comment", true}, {"#", true},        {"   #\tindented", true}, {"", true},
        {"   ", true},         {"#Player", false}, {"get #Player", false},   {"#Enemy[2].active", false},
    };
    for (const CommentCase& c : comments)
        EXPECT_EQ(isCommentOrBlank(c.line), c.comment) << "\"" << c.line << "\"";
}

TEST_F(DriverTest, a_missing_or_broken_scene_file_fails_the_load_with_the_file_and_the_problem)
{
    const std::filesystem::path fixtures = std::filesystem::path(ZORVEL_SOURCE_DIR) / "tests/driver/fixtures/assets";
    std::string err;
    // Switches the asset root for the whole process, so the last line of this test has to restore
    // the usual one for the tests that load shipped scenes.
    ASSERT_TRUE(initAssets(fixtures, err)) << err;
    struct Case
    {
        const char* scene;
        std::vector<std::string> message;
    };
    // Each message is a list of parts because the text between them, such as the directory or the
    // column, is not pinned down. "Missing" and "Absent" are different failures: the first is a
    // listed scene whose file cannot be read, the second is not in the list at all.
    const std::vector<Case> cases = {
        {"Missing", {"t.zs:1: cannot load scene \"Missing\": ", "Missing.json: cannot be read"}},
        {"Broken", {"t.zs:1: cannot load scene \"Broken\": ", "Broken.json: line 3, column", "not valid JSON"}},
        {"Unknown_Component",
         {"Unknown_Component.json: objects[0] \"Floor\" components[0]: unknown component type \"Carpet\""}},
        {"Bad_Field", {"Bad_Field.json: ", "Camera.fieldOfView: expected a number, got a text"}},
        {"Absent", {"t.zs:1: scene \"Absent\" is not in the build list"}},
    };
    for (const Case& c : cases)
    {
        // The world is not cleared between cases, so a load that failed halfway could disturb the
        // good scene loaded after the loop.
        const Result r = run(std::string("load ") + c.scene + "\n");
        EXPECT_EQ(r.code, 2) << c.scene << "\n" << r.out;
        for (const std::string& part : c.message)
            EXPECT_NE(r.out.find(part), std::string::npos) << c.scene << ": no \"" << part << "\" in\n" << r.out;
    }
    // A good scene still loads after the failures, and the failures left nothing behind.
    const Result fine = run("load Fine\nexpect Scene::name == \"Fine\"\nexpect /Floor.name == \"Floor\"\n");
    EXPECT_EQ(fine.code, 0) << fine.out;
    ASSERT_TRUE(initAssets(std::filesystem::path(ZORVEL_SOURCE_DIR) / "assets", err)) << err;
}

TEST_F(DriverTest, the_store_keeps_what_a_script_wrote_and_quit_saved_for_the_next_launch)
{
    const Result first = run(std::string(R"zs(
spawn {"name": "P", "components": [{"type": "DriverProbe"}]}
store set-int Tank1 3
store set-text Name "Red Fox"
store int Tank1
store text Name
store has Missing
quit
store set-int Tank1 99
)zs"));
    EXPECT_EQ(first.code, 0) << first.out;
    // Nothing may follow the line for Missing except the summary. Quitting ends the script with
    // code 0, and the set-int to 99 after it must not run, which the next launch confirms by
    // reading 3.
    EXPECT_EQ(first.out, "Tank1 = 3\nName = Red Fox\nMissing = false\n0 passed, 0 failed\n");

    relaunch();
    const Result second = run(R"zs(
expect Store::int.Tank1 == 3
expect Store::text.Name == "Red Fox"
expect Store::int.QuitSeen == 1
store clear
expect Store::has.Tank1 == false
)zs");
    EXPECT_EQ(second.code, 0) << second.out;
    EXPECT_NE(second.out.find("4 passed, 0 failed"), std::string::npos) << second.out;

    relaunch();
    // Asks the reopened store itself. The script's own check came before the relaunch and would
    // pass even if the clear had only changed memory.
    EXPECT_FALSE(m_store->has("Tank1")) << "store clear must reach the disk";
}

TEST_F(DriverTest, log_prints_each_captured_line_once_and_expect_log_looks_back_to_the_last_clear)
{
    // A host that writes a log line after every frame the driver runs.
    struct LoggingHost final : ScriptHost
    {
        // Logs after the frame is done, so the first frame the driver runs writes "frame 1" and
        // the number goes on rising across separate frames commands.
        void afterFrame() override { log("frame " + std::to_string(Time::frameCount)); }
        bool screenshot(const std::string&, std::string&) override { return false; }
        bool windowInput(const std::vector<std::string>&, std::string&) override { return false; }
    } host;
    const Result r = run(R"zs(
frames 2
log
frames 1
log
expect-log "frame 1"
expect-log frame 3
log-clear
expect-no-log "frame 1"
expect-log "frame 1"
frames 1
log
)zs",
                         engineServices(), &host);
    EXPECT_EQ(r.out, "frame 1\nframe 2\nframe 3\n"
                     "ok 6\nok 7\nok 9\n"
                     "FAIL 10: expect-log \"frame 1\": no line since the last log-clear equals it\n"
                     "frame 4\n"
                     "3 passed, 1 failed\n");
    EXPECT_EQ(r.code, 1);
}

TEST_F(DriverTest, outside_service_commands_go_to_the_service_given_which_judges_the_ad_expectations)
{
    std::vector<std::vector<std::string>> seen;
    struct Recorder final : OutsideService
    {
        // Held as a function so the behaviour can be assigned after the object exists, with a
        // lambda that records into the test's own variables.
        std::function<bool(const std::vector<std::string>&, std::string&, std::string&)> answer;
        bool command(const std::vector<std::string>& words, std::string& output, std::string& err) override
        {
            return answer(words, output, err);
        }
    } services;
    // Answers in the form the driver reads: "ok" or "fail" with a reason for an expectation, plain
    // text to print for other commands, and false with err filled when the command itself is
    // wrong.
    services.answer = [&](const std::vector<std::string>& words, std::string& output, std::string& err)
    {
        seen.push_back(words);
        if (words[0] == "ads" && words.size() == 2 && words[1] == "shown")
            output = "admob interstitial ca-app-1 fullscreen\nfan banner 123 0 0 320 50\n";
        else if (words[0] == "expect-ad")
            output = words.size() > 1 && words[1] == "fan" ? "ok" : "fail no ad on screen begins with those words";
        else if (words[0] == "remote")
            output = "";
        else
        {
            err = "unknown ads command " + words[1];
            return false;
        }
        return true;
    };
    // The outside services given to the driver are these, and no user interface.
    DriverServices given = engineServices();
    // The change is made to this local copy, so runs that use the default services are not
    // affected.
    given.outside = &services;
    given.ui = nullptr;
    const Result r = run(R"zs(
remote remote {"Show_Ads": "yes", "n": 2}
ads shown
expect-ad fan banner
expect-ad vexlo video
ads explode
)zs",
                         given);
    const Result pressed = run("spawn {\"name\": \"B\"}\npress /B\n", given);

    // Fatal, since the next line reads the first entry.
    ASSERT_GE(seen.size(), 1u);
    // The JSON must arrive as one word with its inner blanks and quotes intact. The word remote
    // appears twice because the first is the command and the second is the origin.
    EXPECT_EQ(seen[0], (std::vector<std::string>{"remote", "remote", "{\"Show_Ads\": \"yes\", \"n\": 2}"}));
    EXPECT_EQ(r.out, "admob interstitial ca-app-1 fullscreen\n"
                     "fan banner 123 0 0 320 50\n"
                     "ok 4\n"
                     "FAIL 5: expect-ad vexlo video: no ad on screen begins with those words\n"
                     "t.zs:6: unknown ads command explode\n"
                     "1 passed, 1 failed\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(pressed.out.find("t.zs:2: press is not available in this build"), std::string::npos) << pressed.out;
    EXPECT_EQ(pressed.code, 2);
}

TEST_F(DriverTest, the_forms_an_outside_script_writes_against_the_contract_run_as_it_says)
{
    // Each script checks itself: it exits 0 when the form works, or fails as the case says.
    struct Case
    {
        const char* what;
        std::string script;
        int code;
        std::vector<std::string> output;
    };
    // The cases cover both ways to write JSON, as one quoted word with escapes or bare with its
    // blanks. In the level case hp goes 100 - 40 = 60, then 60 - 10 = 50, and a call with no
    // arguments takes it to 0 and marks the hero dead. The ad case sets readiness before the scene
    // loads, so the later fetch must not overwrite it.
    const std::vector<Case> cases = {
        {"a spawn quoted as one word, as a shell passes it",
         R"zs(spawn "{\"name\":\"A\",\"components\":[{\"type\":\"DriverProbe\",\"count\":3,\"label\":\"two words\"}]}"
expect /A:DriverProbe.count == 3
expect /A:DriverProbe.label == "two words"
)zs",
         0,
         {"2 passed, 0 failed"}},
        {"a spawn written as it is, blanks and all",
         R"zs(spawn {"name": "B C", "components": [{"type": "DriverProbe", "count": 4}]}
expect "/B C:DriverProbe.count" == 4
)zs",
         0,
         {"1 passed, 0 failed"}},
        {"a quoted word that holds no object",
         "spawn \"[1, 2]\"\n",
         2,
         {"t.zs:1: spawn: expected a JSON object, got a list"}},
        {"the remote settings quoted as one word, the origin quoted too",
         R"zs(remote "remote" "{\"PrioritySetting\": 2, \"AdsOnSetting\": true}"
)zs",
         0,
         {"0 passed, 0 failed"}},
        {"OnHit with 1, 4 and 0 arguments on the hero of the shipped level",
         R"zs(load Game_Play
frames 2
set #Player:Health_Bar.hp 100
call #Player:Health_Bar OnHit 40
expect #Player:Health_Bar.hp == 60
call #Player:Health_Bar OnHit 10 null "(1, 2, 3)" "(0, 90, 0)"
expect #Player:Health_Bar.hp == 50
expect #Player:Health_Bar.died == false
call #Player:Health_Bar OnHit
expect #Player:Health_Bar.hp == 0
expect #Player:Health_Bar.died == true
)zs",
         0,
         {"5 passed, 0 failed"}},
        {"OnHit with a count no form takes",
         "load Game_Play\ncall #Player:Health_Bar OnHit 1 2\n",
         2,
         {"t.zs:2: call Health_Bar.OnHit: OnHit takes 0, 1 or 4 argument(s), got 2"}},
        {"a video readiness set before the network starts holds after it has fetched",
         R"zs(ads ready vexlo default off
load 0
seconds 2
expect @VexloAdLoad.CheckVexloAd == false
expect @VexloAdLoad.RewardedReady == true
ads ready vexlo default on
expect @VexloAdLoad.CheckVexloAd == true
)zs",
         0,
         {"3 passed, 0 failed"}},
        {"anim-state while a trigger is pending: the forced state is the one every reader sees",
         R"zs(spawn {"name": "Hero", "tag": "Player", "components": [{"type": "Animator", "controller": "player_locomotion"}, {"type": "BasicBehaviour"}]}
frames 1
call @BasicBehaviour onfirethrow
expect #Player:Animator.param.Firethrow == true
anim-state #Player Idle
expect #Player:Animator.state == "Idle"
steps 1
frames 2
expect #Player:Animator.state == "Idle"
expect #Player:Animator.param.Firethrow == false
)zs",
         0,
         {"4 passed, 0 failed"}},
    };
    for (const Case& c : cases)
    {
        // The simulated ads and the remote settings are shared objects that clearing the world
        // does not own, so they are reset as well. Otherwise the readiness set in one case would
        // carry over to the next.
        World::get().clear();
        Time::reset();
        SimulatedAds::get().reset();
        RemoteSettings::get().reset();
        const Result r = run(c.script);
        EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.out;
        for (const std::string& part : c.output)
            EXPECT_NE(r.out.find(part), std::string::npos) << c.what << ": no \"" << part << "\" in\n" << r.out;
    }
    // The quoted remote reply reaches the settings whole, as the form written as it is does.
    for (const char* line : {R"(remote "remote" "{\"PrioritySetting\": 2, \"AdsOnSetting\": true}")",
                             R"(remote remote {"PrioritySetting": 2, "AdsOnSetting": true})"})
    {
        // Without this reset the second form could pass on the values the first had stored.
        RemoteSettings::get().reset();
        const Result r = run(std::string(line) + "\n");
        EXPECT_EQ(r.code, 0) << line << "\n" << r.out;
        EXPECT_EQ(RemoteSettings::get().origin(), ConfigOrigin::Remote) << line;
        // The fallback of 0, like false below, differs from the value sent, so a setting that
        // never arrived fails the check.
        EXPECT_EQ(RemoteSettings::get().getInt("PrioritySetting", 0), 2) << line;
        EXPECT_TRUE(RemoteSettings::get().getBool("AdsOnSetting", false)) << line;
    }
    // Leaves no remote values for tests that run later in this process.
    RemoteSettings::get().reset();
}
