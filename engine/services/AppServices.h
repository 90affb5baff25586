#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zorvel
{
/// An opaque handle of a platform object (a Java class or object on the phone). The desktop build
/// has none, so it stays 0 there.
using PlatformHandle = std::int64_t;

/// What the game asks of the phone or desktop around it: open an address in the store or the
/// browser, and quit.
class AppServices
{
public:
    /// Bytes of an address at most: store and web pages need far fewer, and the system refuses to
    /// start a program on arguments of a few megabytes.
    static constexpr std::size_t kMaxUrlBytes = 2048;

    /// Hands the address to the system's opener as one argument, never through a shell, and only
    /// for the schemes a store or web page uses (http, https and the store's own scheme), with a
    /// host and no user name or password, at most kMaxUrlBytes long, in valid UTF-8 without
    /// control, invisible or bidirectional characters. Anything else is refused with one log line
    /// that shows the address cut short. False when refused or the opener could not start.
    static bool openUrl(const std::string& url);
    /// True when openUrl would hand `url` on; otherwise false with the reason in `why`.
    static bool isOpenable(const std::string& url, std::string& why);
    /// The game's store page (a build setting in assets/settings.json).
    static bool openStorePage();
    static std::string storePageUrl();
    /// The more-games page of the studio (a build setting).
    static std::string moreGamesUrl();
    /// The privacy text shown by the main menu (a build setting).
    static std::string privacyText();
    /// Asks the application to quit after this frame: the quit calls run and the store is committed.
    static void quit();
    static bool quitRequested();

    /// Loads assets/settings.json (called by the application at start). A bad file changes nothing
    /// and `err` names the file and the entry.
    static bool loadSettings(const std::string& file, std::string& err);
    /// Start-up in one call: the build settings, and record-only opening for runs without a window
    /// (headless and scripted runs never launch a browser).
    static bool init(const std::string& settingsFile, bool recordOnly, std::string& err);
    /// Tests and the desktop build can replace the opener (default: run xdg-open without a shell).
    /// An empty function puts the default back.
    static void setOpener(std::function<bool(const std::string& url)> opener);
    /// With the default opener: only record addresses, launch nothing. Also on when the environment
    /// has ZORVEL_NO_OPENER set or no display to open a browser on.
    static void setRecordOnly(bool recordOnly);
    static bool recordOnly();
    /// Addresses handed to the opener since start, for scripts and tests.
    static const std::vector<std::string>& openedUrls();
    /// Back to the state at start: no settings, no recorded addresses, no quit asked, default opener.
    static void reset();
};
} // namespace zorvel
