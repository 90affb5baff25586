// Opening addresses, the build settings and quitting: what the menus ask of the system around the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/AppServices.h"
#include "tests/unit/TestFiles.h"

using namespace zorvel;

namespace
{
namespace fs = std::filesystem;

/// Sets or clears an environment variable for one test and puts the old value back afterwards.
class EnvVar
{
public:
    EnvVar(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar()
    {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old; ///< the value before the test, if there was one
};

struct TempDir : zorvel::test::TempDir
{
    TempDir() : zorvel::test::TempDir("zorvel-services") {}
};
using zorvel::test::readFile;

void writeFile(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

bool loggedLineStartingWith(const std::string& prefix)
{
    for (const auto& line : Log::captured())
        if (line.rfind(prefix, 0) == 0)
            return true;
    return false;
}

class AppServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::setEcho(false);
        Log::clearCaptured();
        AppServices::reset();
        AppServices::setOpener(
            [this](const std::string& url)
            {
                m_handed.push_back(url);
                return true;
            });
    }
    void TearDown() override { AppServices::reset(); }

    std::vector<std::string> m_handed; ///< what the replaced opener was given
};

TEST_F(AppServicesTest, only_web_and_store_addresses_reach_the_opener)
{
    struct Case
    {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/game", true},
        {"http://example.com/page", true},
        {"market://details?id=com.zorvel.game", true},
        {"HTTPS://Example.com/", true},
        // No shell sees the address, so shell characters inside a web address are harmless.
        {"https://example.com/?q=$(touch${IFS}x);echo|y&z=`id`'\"", true},
        {"file:///etc/passwd", false},
        {"smb://server/share", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"-https://example.com", false},
        {"--help", false},
        {"https://example.com/\nforged log line", false},
        {"https://example.com/\rx", false},
        {"https://example.com/\tx", false},
        {"https://example.com/\x7f", false},
        {"https://example.com/a b", false},
        {"", false},
        {"example.com", false},
        {":https://example.com", false},
        {"1http://example.com", false},
        {"https:", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"market:details?id=x", false},
        // A user name or password before the host; an @ further on is only part of the page.
        {"https://user:pass@example.com/", false},
        {"https://store.example.com@evil.example/", false},
        {"market://u@details?id=x", false},
        {"https://example.com/@team?who=a@b#c@d", true},
        // Text that is not what it looks like: bidirectional controls, invisible characters, C1
        // controls, line separators and bytes that are no UTF-8 at all. Other letters are fine.
        {"https://example.com/\xE2\x80\xAE"
         "exe.gpj",
         false},
        {"https://exa\xE2\x80\x8Fmple.com/", false},
        {"https://example.com/\xE2\x81\xA6x", false},
        {"https://example.com/\xD8\x9Cx", false},
        {"https://example.com/a\xE2\x80\x8B"
         "b",
         false},
        {"https://example.com/\xC2\x85", false},
        {"https://example.com/\xE2\x80\xA8x", false},
        {"https://example.com/\xEF\xBB\xBF", false},
        {"https://example.com/\xFF", false},
        {"https://example.com/\xC0\xAF", false},
        {"https://example.com/\xED\xA0\x80", false},
        {"https://example.com/\xE2\x80", false},
        {"https://example.com/caf\xC3\xA9/\xE6\x97\xA5\xF0\x9F\x8E\xAE", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        m_handed.clear();
        Log::clearCaptured();
        std::string why;
        EXPECT_EQ(AppServices::isOpenable(c.url, why), c.opens) << why;
        EXPECT_EQ(AppServices::openUrl(c.url), c.opens);
        EXPECT_EQ(m_handed, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        EXPECT_EQ(loggedLineStartingWith("openUrl refused"), !c.opens);
    }
    EXPECT_EQ(AppServices::openedUrls().size(), 7u);
}

TEST_F(AppServicesTest, a_long_address_is_refused_past_the_cap_and_logged_cut_short)
{
    const std::string head = "https://example.com/";
    struct Case
    {
        std::size_t length;
        bool opens;
    };
    const Case cases[] = {
        {AppServices::kMaxUrlBytes, true}, {AppServices::kMaxUrlBytes + 1, false}, {std::size_t{4} << 20, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        m_handed.clear();
        Log::clearCaptured();
        const std::string url = head + std::string(c.length - head.size(), 'a');
        EXPECT_EQ(AppServices::openUrl(url), c.opens);
        EXPECT_EQ(m_handed.size(), c.opens ? 1u : 0u);
        ASSERT_EQ(Log::captured().size(), 1u);
        const std::string& line = Log::captured()[0];
        if (c.opens)
            continue;
        EXPECT_EQ(line.rfind("openUrl refused", 0), 0u) << line.substr(0, 80);
        EXPECT_NE(line.find("longer than 2048 bytes"), std::string::npos) << line.substr(0, 300);
        EXPECT_NE(line.find(std::to_string(c.length) + " bytes"), std::string::npos) << line.substr(0, 300);
        EXPECT_LT(line.size(), 400u) << "a refused address is logged cut short";
    }
}

TEST_F(AppServicesTest, a_refused_address_cannot_forge_log_lines)
{
    for (const char* url : {"file:///x\nopenUrl: https://evil.example\r",
                            "https://evil.example/\xE2\x80\xAE\xE2\x80\xA8openUrl: https://store.example"})
    {
        SCOPED_TRACE(url);
        Log::clearCaptured();
        EXPECT_FALSE(AppServices::openUrl(url));
        ASSERT_EQ(Log::captured().size(), 1u);
        const std::string& line = Log::captured()[0];
        EXPECT_EQ(line.find_first_of("\n\r"), std::string::npos);
        // Only printable ASCII: no reversed text, no line separator.
        for (char c : line)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << line;
        EXPECT_FALSE(loggedLineStartingWith("openUrl: "));
    }
}

TEST_F(AppServicesTest, an_opener_that_fails_is_reported_as_a_failure)
{
    AppServices::setOpener([](const std::string&) { return false; });
    EXPECT_FALSE(AppServices::openUrl("https://example.com/"));
}

TEST_F(AppServicesTest, runs_without_a_window_only_record)
{
    AppServices::setOpener({});
    struct Case
    {
        const char* display;
        const char* wayland;
        const char* noOpener;
        bool recordOnlyAsked;
        bool recordOnly;
    };
    const Case cases[] = {
        {":0", nullptr, nullptr, false, false},   {nullptr, "wayland-0", nullptr, false, false},
        {nullptr, nullptr, nullptr, false, true}, {"", "", nullptr, false, true},
        {":0", nullptr, "1", false, true},        {":0", nullptr, "", false, true},
        {":0", nullptr, nullptr, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "DISPLAY=" << (c.display ? c.display : "(unset)")
                                        << " WAYLAND_DISPLAY=" << (c.wayland ? c.wayland : "(unset)")
                                        << " ZORVEL_NO_OPENER=" << (c.noOpener ? c.noOpener : "(unset)")
                                        << " asked=" << c.recordOnlyAsked);
        EnvVar display("DISPLAY", c.display);
        EnvVar wayland("WAYLAND_DISPLAY", c.wayland);
        EnvVar noOpener("ZORVEL_NO_OPENER", c.noOpener);
        AppServices::setRecordOnly(c.recordOnlyAsked);
        EXPECT_EQ(AppServices::recordOnly(), c.recordOnly);
    }
}

/// A stand-in xdg-open first on PATH: it appends its argument count and arguments to a file, so the
/// test sees exactly what the game handed to the system.
class SystemOpenerTest : public AppServicesTest
{
protected:
    void SetUp() override
    {
        AppServicesTest::SetUp();
        AppServices::setOpener({});
        AppServices::setRecordOnly(false);
        ASSERT_FALSE(m_dir.path().empty());
        m_out = m_dir.path() / "calls.txt";
        const fs::path opener = m_dir.path() / "xdg-open";
        writeFile(opener, "#!/bin/sh\n{ echo \"argc=$#\"; for a in \"$@\"; do echo \"arg=$a\"; done; } >> \"" +
                              m_out.string() + "\"\n");
        chmod(opener.c_str(), 0755);
        m_path.emplace("PATH", (m_dir.path().string() + ":/usr/bin:/bin").c_str());
    }
    void TearDown() override
    {
        m_path.reset();
        AppServicesTest::TearDown();
    }
    /// Waits for the stand-in to have written `lines` lines; the opener runs in a process of its own.
    std::string callsOnceWritten(std::size_t lines)
    {
        for (int i = 0; i < 2000; ++i)
        {
            const std::string text = readFile(m_out);
            if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines)
                return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return readFile(m_out);
    }

    TempDir m_dir;
    fs::path m_out;
    EnvVar m_display{"DISPLAY", ":99"};
    EnvVar m_noOpener{"ZORVEL_NO_OPENER", nullptr};
    std::optional<EnvVar> m_path;
};

TEST_F(SystemOpenerTest, the_address_arrives_as_one_argument_and_no_shell_runs_it)
{
    const fs::path pwned = m_dir.path() / "pwned";
    const std::string url = "https://example.com/?a=1&b=$(touch${IFS}" + pwned.string() + ");touch${IFS}" +
                            pwned.string() + "|`touch${IFS}" + pwned.string() + "`";
    ASSERT_TRUE(AppServices::openUrl(url));
    EXPECT_EQ(callsOnceWritten(2), "argc=1\narg=" + url + "\n");
    EXPECT_FALSE(fs::exists(pwned));
}

TEST_F(SystemOpenerTest, record_only_launches_nothing)
{
    AppServices::setRecordOnly(true);
    ASSERT_TRUE(AppServices::openUrl("https://example.com/recorded"));
    AppServices::setRecordOnly(false);
    ASSERT_TRUE(AppServices::openUrl("https://example.com/launched"));
    // Had the first address been launched, its process would have started before the second's.
    EXPECT_EQ(callsOnceWritten(2), "argc=1\narg=https://example.com/launched\n");
    EXPECT_EQ(AppServices::openedUrls(),
              (std::vector<std::string>{"https://example.com/recorded", "https://example.com/launched"}));
}

TEST_F(SystemOpenerTest, a_missing_opener_is_reported_as_a_failure)
{
    EnvVar path("PATH", m_dir.path().c_str());
    fs::remove(m_dir.path() / "xdg-open");
    EXPECT_FALSE(AppServices::openUrl("https://example.com/"));
    EXPECT_TRUE(loggedLineStartingWith("openUrl: cannot start xdg-open"));
}

TEST_F(AppServicesTest, the_store_page_and_privacy_text_come_from_the_build_settings)
{
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    writeFile(file, R"({"storePageUrl": "market://details?id=a.b", "moreGamesUrl": "https://example.com/more",
                        "privacyText": "We keep nothing."})");
    std::string err;
    ASSERT_TRUE(AppServices::loadSettings(file.string(), err)) << err;
    EXPECT_EQ(AppServices::moreGamesUrl(), "https://example.com/more");
    EXPECT_EQ(AppServices::privacyText(), "We keep nothing.");
    EXPECT_TRUE(AppServices::openStorePage());
    EXPECT_EQ(m_handed, std::vector<std::string>{"market://details?id=a.b"});
}

TEST_F(AppServicesTest, bad_build_settings_are_refused_naming_the_entry_and_change_nothing)
{
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    const std::string good =
        R"({"storePageUrl": "https://example.com/store", "moreGamesUrl": "https://example.com/more", "privacyText": "p"})";
    writeFile(file, good);
    std::string err;
    ASSERT_TRUE(AppServices::loadSettings(file.string(), err)) << err;

    struct Case
    {
        const char* text;
        const char* named; ///< what the message must name
    };
    const Case cases[] = {
        {"{not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"moreGamesUrl": "https://e.com/m", "privacyText": "p"})", "storePageUrl"},
        {R"({"storePageUrl": 7, "moreGamesUrl": "https://e.com/m", "privacyText": "p"})", "storePageUrl"},
        {R"({"storePageUrl": "file:///etc/passwd", "moreGamesUrl": "https://e.com/m", "privacyText": "p"})",
         "storePageUrl"},
        {R"({"storePageUrl": "https://e.com/s", "moreGamesUrl": "-x", "privacyText": "p"})", "moreGamesUrl"},
        {R"({"storePageUrl": "https://e.com/s", "moreGamesUrl": "https://e.com/m", "privacyText": false})",
         "privacyText"},
        {R"({"storePageUrl": "https://e.com/s", "moreGamesUrl": "https://e.com/m", "privacyText": "p", "storePageURL": "x"})",
         "storePageURL"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        writeFile(file, c.text);
        err.clear();
        EXPECT_FALSE(AppServices::loadSettings(file.string(), err));
        EXPECT_NE(err.find(file.string()), std::string::npos) << err;
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
        EXPECT_EQ(AppServices::storePageUrl(), "https://example.com/store");
        EXPECT_EQ(AppServices::privacyText(), "p");
    }
    err.clear();
    EXPECT_FALSE(AppServices::loadSettings((dir.path() / "absent.json").string(), err));
    EXPECT_NE(err.find("absent.json"), std::string::npos) << err;
}

TEST_F(AppServicesTest, the_shipped_settings_load_and_name_an_openable_store_page)
{
    std::string err;
    ASSERT_TRUE(AppServices::init(std::string(ZORVEL_SOURCE_DIR) + "/assets/settings.json", true, err)) << err;
    EXPECT_TRUE(AppServices::recordOnly());
    std::string why;
    EXPECT_TRUE(AppServices::isOpenable(AppServices::storePageUrl(), why)) << why;
    EXPECT_FALSE(AppServices::privacyText().empty());
}

TEST_F(AppServicesTest, without_a_store_page_nothing_is_opened)
{
    EXPECT_FALSE(AppServices::openStorePage());
    EXPECT_TRUE(m_handed.empty());
    EXPECT_TRUE(loggedLineStartingWith("openUrl: the build settings give no store page address"));
}

TEST_F(AppServicesTest, quit_is_asked_once_and_stays_asked)
{
    EXPECT_FALSE(AppServices::quitRequested());
    AppServices::quit();
    EXPECT_TRUE(AppServices::quitRequested());
    AppServices::reset();
    EXPECT_FALSE(AppServices::quitRequested());
}
} // namespace
