#pragma once
#include <functional>
#include <string>
#include <vector>

namespace zorvel
{
/// What the game asks of the phone or desktop around it: open an address in the store or the
/// browser, and quit.
class AppServices
{
public:
    /// Hands the address to the system's opener as one argument, never through a shell, and only
    /// for the schemes a store or web page uses (http, https and the store's own scheme). Anything
    /// else is refused with a log line. False when refused or the opener could not start.
    static bool openUrl(const std::string& url);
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

    /// Loads assets/settings.json (called by the application at start).
    static bool loadSettings(const std::string& file, std::string& err);
    /// Tests and the desktop build can replace the opener (default: run xdg-open without a shell).
    static void setOpener(std::function<bool(const std::string& url)> opener);
    /// Addresses handed to the opener since start, for scripts and tests.
    static const std::vector<std::string>& openedUrls();
};
} // namespace zorvel
