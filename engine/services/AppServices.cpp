#include "engine/services/AppServices.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/store/Store.h"

extern char** environ;

namespace zorvel
{
namespace
{
/// The build settings and what the services did since start.
struct ServicesState
{
    std::string m_storePageUrl;
    std::string m_moreGamesUrl;
    std::string m_privacyText;
    std::vector<std::string> m_openedUrls;
    std::function<bool(const std::string&)> m_opener; ///< empty: the system opener
    bool m_recordOnly = false;
    bool m_quitRequested = false;
};

ServicesState& state()
{
    static ServicesState s;
    return s;
}

/// The schemes of a web page and of the phone's store; nothing that reaches local files or network shares.
constexpr const char* kAllowedSchemes[] = {"http", "https", "market"};

/// An address as it can go into one log line, cut short: control characters would let it forge
/// further lines, and bidirectional controls or other non-ASCII text could make it read as something
/// else, so every byte outside printable ASCII shows as '?'.
std::string printable(const std::string& url)
{
    constexpr std::size_t kMaxLogged = 200;
    std::string out;
    for (char ch : url.substr(0, kMaxLogged))
    {
        const auto c = static_cast<unsigned char>(ch);
        out += (c < 0x20 || c >= 0x7f) ? '?' : ch;
    }
    if (url.size() > kMaxLogged)
        out += "... (" + std::to_string(url.size()) + " bytes)";
    return out;
}

/// Reads one UTF-8 sequence at `at`; false for a malformed, overlong or surrogate one.
bool nextCodePoint(const std::string& s, std::size_t& at, char32_t& out)
{
    const auto lead = static_cast<unsigned char>(s[at]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80)
    {
        out = lead;
        ++at;
        return true;
    }
    if (lead >= 0xc2 && lead <= 0xdf)
    {
        length = 2;
        cp = lead & 0x1f;
    }
    else if (lead >= 0xe0 && lead <= 0xef)
    {
        length = 3;
        cp = lead & 0x0f;
    }
    else if (lead >= 0xf0 && lead <= 0xf4)
    {
        length = 4;
        cp = lead & 0x07;
    }
    else
        return false;
    if (at + static_cast<std::size_t>(length) > s.size())
        return false;
    for (int i = 1; i < length; ++i)
    {
        const auto c = static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
        if ((c & 0xc0) != 0x80)
            return false;
        cp = cp << 6 | (c & 0x3f);
    }
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (cp < smallest || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
        return false;
    out = cp;
    at += static_cast<std::size_t>(length);
    return true;
}

/// Characters that are not what they look like in an address bar or a log: controls (C0, DEL, C1),
/// the marks and overrides that reverse the order text is shown in, invisible joiners and the line
/// and paragraph separators.
bool isHiddenOrControl(char32_t c)
{
    return c <= 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || (c >= 0x200b && c <= 0x200f) ||
           (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x2069) || c == 0xfeff;
}

bool isSchemeChar(char c, bool first)
{
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first)
        return letter;
    return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

std::string lowered(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool envSet(const char* name)
{
    return std::getenv(name) != nullptr;
}

bool envNonEmpty(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v;
}

/// Starts xdg-open with the address as its only argument. No shell sees the address, and the caller
/// has already refused anything starting with "-", so it cannot be read as an option either.
bool spawnSystemOpener(const std::string& url)
{
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser must not read the game's terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
    {
        log("openUrl: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    // Reaped off the main loop so a slow opener never stalls a frame and leaves no zombie behind.
    std::thread(
        [pid]
        {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
            {
            }
        })
        .detach();
    return true;
}

bool readFile(const std::string& file, std::string& text, std::string& err)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        err = file + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}
} // namespace

bool AppServices::isOpenable(const std::string& url, std::string& why)
{
    if (url.empty())
    {
        why = "the address is empty";
        return false;
    }
    if (url.front() == '-')
    {
        why = "the address starts with \"-\"";
        return false;
    }
    if (url.size() > AppServices::kMaxUrlBytes)
    {
        why = "the address is longer than " + std::to_string(AppServices::kMaxUrlBytes) + " bytes";
        return false;
    }
    for (std::size_t at = 0; at < url.size();)
    {
        char32_t c = 0;
        if (!nextCodePoint(url, at, c))
        {
            why = "the address is not valid UTF-8";
            return false;
        }
        if (isHiddenOrControl(c))
        {
            why = c == 0x20 ? "the address holds a space"
                            : "the address holds a control, invisible or bidirectional character";
            return false;
        }
    }
    const std::size_t colon = url.find(':');
    bool schemeOk = colon != std::string::npos && colon > 0;
    for (std::size_t i = 0; schemeOk && i < colon; ++i)
        schemeOk = isSchemeChar(url[i], i == 0);
    if (!schemeOk)
    {
        why = "the address has no scheme";
        return false;
    }
    const std::string scheme = lowered(url.substr(0, colon));
    bool allowed = false;
    for (const char* s : kAllowedSchemes)
        allowed = allowed || scheme == s;
    if (!allowed)
    {
        why = "the scheme \"" + scheme + "\" is not one of http, https, market";
        return false;
    }
    // Every allowed scheme names a host (or the store's page kind) after "//".
    const std::size_t rest = colon + 3;
    if (url.compare(colon, 3, "://") != 0 || rest >= url.size() || url[rest] == '/' || url[rest] == '?' ||
        url[rest] == '#')
    {
        why = "the address has no host after \"" + scheme + "://\"";
        return false;
    }
    // A user name or password in front of the host would be handed to whatever page the address
    // names, and "https://store.example@evil.example/" reads as the store while it opens the other.
    const std::size_t authorityEnd = url.find_first_of("/?#", rest);
    if (url.find('@', rest) < authorityEnd)
    {
        why = "the address carries a user name or password";
        return false;
    }
    return true;
}

bool AppServices::openUrl(const std::string& url)
{
    std::string why;
    if (!isOpenable(url, why))
    {
        log("openUrl refused \"" + printable(url) + "\": " + why);
        return false;
    }
    ServicesState& s = state();
    s.m_openedUrls.push_back(url);
    log("openUrl: " + url);
    if (s.m_opener)
        return s.m_opener(url);
    if (recordOnly())
        return true;
    return spawnSystemOpener(url);
}

bool AppServices::openStorePage()
{
    const std::string& url = state().m_storePageUrl;
    if (url.empty())
    {
        log("openUrl: the build settings give no store page address");
        return false;
    }
    return openUrl(url);
}

std::string AppServices::storePageUrl()
{
    return state().m_storePageUrl;
}

std::string AppServices::moreGamesUrl()
{
    return state().m_moreGamesUrl;
}

std::string AppServices::privacyText()
{
    return state().m_privacyText;
}

void AppServices::quit()
{
    state().m_quitRequested = true;
    // Every write so far reaches the disk now, whatever happens on the way out.
    if (Store* store = Store::current())
        store->commit();
}

bool AppServices::quitRequested()
{
    return state().m_quitRequested;
}

bool AppServices::loadSettings(const std::string& file, std::string& err)
{
    std::string text;
    if (!readFile(file, text, err))
        return false;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        err = file + ": not a JSON object";
        return false;
    }
    std::string store;
    std::string more;
    std::string privacy;
    struct Entry
    {
        const char* key;
        std::string* out;
        bool isAddress;
    };
    const Entry entries[] = {
        {"storePageUrl", &store, true},
        {"moreGamesUrl", &more, true},
        {"privacyText", &privacy, false},
    };
    for (auto it = doc.begin(); it != doc.end(); ++it)
    {
        bool known = false;
        for (const Entry& e : entries)
            known = known || it.key() == e.key;
        if (!known)
        {
            err = file + ": unknown setting \"" + it.key() + "\"";
            return false;
        }
    }
    for (const Entry& e : entries)
    {
        const auto it = doc.find(e.key);
        if (it == doc.end() || !it->is_string())
        {
            err = file + ": \"" + e.key + "\" must be a text";
            return false;
        }
        *e.out = it->get<std::string>();
        std::string why;
        if (e.isAddress && !isOpenable(*e.out, why))
        {
            err = file + ": \"" + e.key + "\": " + why;
            return false;
        }
    }
    ServicesState& s = state();
    s.m_storePageUrl = std::move(store);
    s.m_moreGamesUrl = std::move(more);
    s.m_privacyText = std::move(privacy);
    return true;
}

bool AppServices::init(const std::string& settingsFile, bool recordOnly, std::string& err)
{
    setRecordOnly(recordOnly);
    return loadSettings(settingsFile, err);
}

void AppServices::setOpener(std::function<bool(const std::string& url)> opener)
{
    state().m_opener = std::move(opener);
}

void AppServices::setRecordOnly(bool recordOnly)
{
    state().m_recordOnly = recordOnly;
}

bool AppServices::recordOnly()
{
    const bool display = envNonEmpty("DISPLAY") || envNonEmpty("WAYLAND_DISPLAY");
    return state().m_recordOnly || envSet("ZORVEL_NO_OPENER") || !display;
}

const std::vector<std::string>& AppServices::openedUrls()
{
    return state().m_openedUrls;
}

void AppServices::reset()
{
    state() = ServicesState{};
}
} // namespace zorvel
