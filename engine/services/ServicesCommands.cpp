/*
 * Parses and runs text commands that drive the simulated ad networks and the remote settings, and
 * checks what the ads did. runServicesCommand picks a handler by the first word; the handler
 * validates the remaining words before it touches SimulatedAds or RemoteSettings, so a line with
 * the wrong word count changes nothing. Both services are reached through their get() singletons,
 * and nothing is kept here between commands. A malformed command returns false with err set, while
 * a failed expectation returns true and carries its verdict in output.
 */
#include "engine/services/ServicesCommands.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/services/RemoteSettings.h"
#include "engine/services/SimulatedAds.h"

namespace zorvel
{
namespace
{
// Splits on whitespace, so a run of spaces counts as one separator and no returned word is empty.
// lineBeginsWith depends on that when it stands `""` in for an empty word.
std::vector<std::string> splitLine(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

// Joins the words from index `from` on for a failure message, writing an empty word as `""` so
// that it stays visible: {"expect-ad", "fan", ""} from 1 gives `fan ""`.
std::string joinWords(const std::vector<std::string>& words, std::size_t from)
{
    std::string out;
    for (std::size_t i = from; i < words.size(); ++i)
        out += (i > from ? " " : "") + (words[i].empty() ? std::string("\"\"") : words[i]);
    return out;
}

bool onOff(const std::string& w, bool& out, std::string& err)
{
    if (w == "on" || w == "off")
    {
        out = w == "on";
        return true;
    }
    err = "expected on or off, got \"" + w + "\"";
    return false;
}

bool network(const std::string& w, SimulatedAds::Network& out, std::string& err)
{
    if (SimulatedAds::networkFromName(w, out))
        return true;
    err = "unknown ad network \"" + w + "\" (admob, fan or vexlo)";
    return false;
}

// `count` is the exact size of the whole line, command word included: "ads fill fan on" is 4.
// Callers test this first in a || or && chain, so short-circuiting keeps the later words[i] reads
// in range.
bool usage(const std::vector<std::string>& words, std::size_t count, const char* text, std::string& err)
{
    if (words.size() == count)
        return true;
    err = std::string("usage: ") + text;
    return false;
}

bool remoteCommand(const std::vector<std::string>& words, std::string& err)
{
    // A JSON argument is required for every origin, "default" included.
    if (words.size() < 3)
    {
        err = "usage: remote default|cached|remote JSON";
        return false;
    }
    ConfigOrigin origin;
    if (words[1] == "default")
        origin = ConfigOrigin::Default;
    else if (words[1] == "cached")
        origin = ConfigOrigin::Cached;
    else if (words[1] == "remote")
        origin = ConfigOrigin::Remote;
    else
    {
        err = "remote: unknown origin \"" + words[1] + "\" (default, cached or remote)";
        return false;
    }
    // JSON that contains spaces arrives as several words, so they are put back together with one
    // space between each: `{"a":` and `1}` become `{"a": 1}`.
    std::string json = words[2];
    for (std::size_t i = 3; i < words.size(); ++i)
        json += " " + words[i];
    return RemoteSettings::get().deliver(origin, json, err);
}

bool adsCommand(const std::vector<std::string>& words, std::string& output, std::string& err)
{
    SimulatedAds& sim = SimulatedAds::get();
    // A bare "ads" gives an empty subcommand, which matches no branch and ends in the error that
    // lists the valid ones.
    const std::string sub = words.size() > 1 ? words[1] : "";
    if (sub == "fill")
    {
        SimulatedAds::Network n;
        bool on = false;
        if (!usage(words, 4, "ads fill admob|fan|vexlo on|off", err) || !network(words[2], n, err) ||
            !onOff(words[3], on, err))
            return false;
        sim.setFill(n, on);
        return true;
    }
    if (sub == "latency")
    {
        SimulatedAds::Network n;
        if (!usage(words, 4, "ads latency admob|fan|vexlo SECONDS", err) || !network(words[2], n, err))
            return false;
        char* end = nullptr;
        const double s = std::strtod(words[3].c_str(), &end);
        // strtod leaves `end` at the first character it couldn't use, so "1.5s" fails on the "s".
        // An empty word needs its own test because `end` then points at the terminator, just as
        // after a full parse. The isfinite test turns away "inf" and "nan", which strtod accepts.
        if (words[3].empty() || !end || *end || !std::isfinite(s) || s < 0.0)
        {
            err = "ads latency: expected seconds (0 or more), got \"" + words[3] + "\"";
            return false;
        }
        sim.setLatency(n, s);
        return true;
    }
    if (sub == "ready")
    {
        bool on = false;
        if (!usage(words, 5, "ads ready vexlo default|rewardedVideo on|off", err) || !onOff(words[4], on, err))
            return false;
        if (words[2] != "vexlo")
        {
            err = "ads ready: only the video network (vexlo) has placements to make ready";
            return false;
        }
        if (!sim.setVideoReady(words[3], on))
        {
            err = "ads ready: unknown video placement \"" + words[3] + "\" (default or rewardedVideo)";
            return false;
        }
        return true;
    }
    if (sub == "shown")
    {
        if (!usage(words, 2, "ads shown", err))
            return false;
        output = joinLines(sim.shown());
        return true;
    }
    if (sub == "calls")
    {
        if (!usage(words, 2, "ads calls", err))
            return false;
        output = joinLines(sim.takeCalls());
        return true;
    }
    if (sub == "close")
        return usage(words, 2, "ads close", err) && sim.close(err);
    // The && means the click happens only when the word count is right; after that, err and the
    // result come from the simulator.
    if (sub == "click")
        return usage(words, 2, "ads click", err) && sim.click(err);
    if (sub == "activity-destroyed")
        return usage(words, 2, "ads activity-destroyed", err) && sim.destroyActivity(err);
    if (sub == "result")
    {
        if (!usage(words, 3, "ads result failed|skipped|finished", err))
            return false;
        ShowResult r;
        if (words[2] == "failed")
            r = ShowResult::Failed;
        else if (words[2] == "skipped")
            r = ShowResult::Skipped;
        else if (words[2] == "finished")
            r = ShowResult::Finished;
        else
        {
            err = "ads result: expected failed, skipped or finished, got \"" + words[2] + "\"";
            return false;
        }
        return sim.result(r, err);
    }
    err = "unknown ads command \"" + sub +
          "\" (fill, latency, ready, shown, close, click, activity-destroyed, "
          "result, calls)";
    return false;
}

bool anyBeginsWith(const std::vector<std::string>& lines, const std::vector<std::string>& words)
{
    for (const auto& l : lines)
        if (lineBeginsWith(l, words))
            return true;
    return false;
}
} // namespace

// Compares whole words, not characters: "fan show" begins with {"fan"} but not with {"fa"}. An
// empty `words` matches every line, and a wanted word that itself contains a space can't match,
// since the line is split at spaces.
bool lineBeginsWith(const std::string& line, const std::vector<std::string>& words)
{
    const auto have = splitLine(line);
    if (words.size() > have.size())
        return false;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (have[i] != (words[i].empty() ? std::string("\"\"") : words[i]))
            return false;
    return true;
}

bool runServicesCommand(const std::vector<std::string>& words, std::string& output, std::string& err)
{
    // Commands that print nothing, such as "ads fill", rely on this to leave no text from an
    // earlier call.
    output.clear();
    if (words.empty())
    {
        err = "no command";
        return false;
    }
    const std::string& cmd = words[0];
    if (cmd == "remote")
        return remoteCommand(words, err);
    if (cmd == "ads")
        return adsCommand(words, output, err);
    if (cmd == "expect-ad" || cmd == "expect-no-ad" || cmd == "expect-ad-call")
    {
        // At least one wanted word is required, because an empty list would match any line and
        // make the expectation meaningless.
        if (words.size() < 2)
        {
            err = "usage: " + cmd + " WORDS...";
            return false;
        }
        const std::vector<std::string> wanted(words.begin() + 1, words.end());
        const std::string what = joinWords(words, 1);
        if (cmd == "expect-ad-call")
        {
            // Reads the calls with calls(), whereas "ads calls" goes through takeCalls(); the
            // failure text counts from that last "ads calls".
            const bool found = anyBeginsWith(SimulatedAds::get().calls(), wanted);
            output = found ? "ok" : "fail no call since the last ads calls begins with: " + what;
            return true;
        }
        // Takes the list once, so the verdict and the on-screen text in the message describe the
        // same state.
        const auto shown = SimulatedAds::get().shown();
        const bool found = anyBeginsWith(shown, wanted);
        std::string onScreen;
        for (const auto& l : shown)
            onScreen += (onScreen.empty() ? "" : "; ") + l;
        onScreen = " (on screen: " + (onScreen.empty() ? std::string("nothing") : onScreen) + ")";
        if (cmd == "expect-ad")
            output = found ? "ok" : "fail no ad on screen begins with: " + what + onScreen;
        else
            output = found ? "fail an ad on screen begins with: " + what + onScreen : "ok";
        // True even when the text is "fail ...": the command itself was well formed, so a caller
        // has to read output to learn the verdict.
        return true;
    }
    err = "not an outside-service command: \"" + cmd + "\"";
    return false;
}
} // namespace zorvel
