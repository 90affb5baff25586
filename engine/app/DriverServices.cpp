/*
 * Runs the script commands that work beside the scene: the saved settings store, the captured log
 * and the outside services. A handler checks its words first, then acts, and a false result means
 * the command itself could not run. The expect commands pass their verdict to record() and still
 * return true, so a missed expectation does not count as a broken command. The log commands share
 * m_logCursor, which marks how many captured lines have been printed. The service commands go
 * through callServices(), which fills an output text or fails with the services' reason.
 */
#include "engine/app/Driver.h"

#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace zorvel::driver
{
bool Driver::store(const Line& l)
{
    // Bounds the word count loosely for all forms; the branches below check their exact count
    // again before they index words[2] or words[3].
    if (!usage(l, 2, 4, "store set-int KEY V | set-text KEY TEXT | int KEY | text KEY | has KEY | clear"))
        return false;
    Store* s = Store::current();
    if (!s)
        return fail("no saved settings store is open");
    const std::string& sub = l.words[1].text;
    if (sub == "clear")
    {
        if (!usage(l, 2, 2, "store clear"))
            return false;
        s->clear();
        return true;
    }
    if (sub == "set-int" || sub == "set-text")
    {
        if (!usage(l, 4, 4, sub == "set-int" ? "store set-int KEY V" : "store set-text KEY TEXT"))
            return false;
        const std::string& key = l.words[2].text;
        if (sub == "set-text")
        {
            s->setText(key, l.words[3].text);
            return true;
        }
        Value v;
        // The order matters: asInt() is read once the text is known to be a whole number. "3.0"
        // parses as a double and is refused, and 2147483648 is refused by the upper limit, so the
        // narrowing cast below keeps the value.
        if (!parseNumberText(l.words[3].text, v) || !v.isInt() ||
            v.asInt() < std::numeric_limits<std::int32_t>::min() ||
            v.asInt() > std::numeric_limits<std::int32_t>::max())
            return fail("store set-int takes a 32-bit whole number, got " + asWritten(l.words[3]));
        s->setInt(key, static_cast<int>(v.asInt()));
        return true;
    }
    if (sub == "int" || sub == "text" || sub == "has")
    {
        if (!usage(l, 3, 3, "store int|text|has KEY"))
            return false;
        const std::string& key = l.words[2].text;
        const std::string v = sub == "int"    ? std::to_string(s->getInt(key))
                              : sub == "text" ? s->getText(key)
                                              : (s->has(key) ? "true" : "false");
        print(key + " = " + v);
        return true;
    }
    return fail("unknown store command " + inQuotes(sub) + " (set-int, set-text, int, text, has, clear)");
}

bool Driver::logLines(const Line& l)
{
    if (!usage(l, 1, 1, "log"))
        return false;
    const auto& lines = Log::captured();
    // Someone else may have taken the captured lines; then everything left is new.
    if (m_logCursor > lines.size())
        m_logCursor = 0;
    for (std::size_t i = m_logCursor; i < lines.size(); ++i)
        print(lines[i]);
    m_logCursor = lines.size();
    return true;
}

bool Driver::logClear(const Line& l)
{
    if (!usage(l, 1, 1, "log-clear"))
        return false;
    Log::clearCaptured();
    // Must go back together with the list. A cursor left at 5 would hide the first five new lines
    // once more than five are captured, since logLines() resets it by itself only when the list is
    // shorter.
    m_logCursor = 0;
    return true;
}

// Serves expect-log and expect-no-log, told apart by the first word. The words are joined with
// single spaces and compared with whole captured lines, so a part of a line does not match.
bool Driver::expectLog(const Line& l)
{
    const bool wantIt = l.words[0].text == "expect-log";
    if (!usage(l, 2, 64, wantIt ? "expect-log TEXT" : "expect-no-log TEXT"))
        return false;
    std::string text;
    for (std::size_t i = 1; i < l.words.size(); ++i)
        text += (i > 1 ? " " : "") + l.words[i].text;
    bool seen = false;
    for (const std::string& captured : Log::captured())
        seen = seen || captured == text;
    // One comparison covers both forms: for expect-no-log, not seen (false) equals not wanted
    // (false), which passes.
    record(l, seen == wantIt,
           l.words[0].text + " " + inQuotes(text) +
               (wantIt ? ": no line since the last log-clear equals it" : ": a line since the last log-clear is it"));
    return true;
}

// Needs at least one word, because words[0] names the command in the failure texts. The services'
// own reason wins; the general text is used when they give none.
bool Driver::callServices(const std::vector<std::string>& words, std::string& output)
{
    if (!m_services.outside)
        return fail(words[0] + " is not available in this build");
    std::string err;
    if (!m_services.outside->command(words, output, err))
        return fail(err.empty() ? words[0] + " failed" : err);
    return true;
}

// Takes its own copy to trim. Output made of nothing but line ends prints nothing, not an empty
// line.
void Driver::printOutput(std::string output)
{
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    if (!output.empty())
        print(output);
}

bool Driver::remote(const Line& l)
{
    // remote ORIGIN JSON: the origin is the first word (quoted or not), the JSON the rest, as it is
    // written or as one quoted word.
    std::string origin;
    std::size_t i = 0;
    bool quoted = false;
    // Quotes switch the blank test off and are dropped; a backslash escapes a quote or another
    // backslash and is otherwise kept. So "a \"b\"" gives the origin a "b", and i stops at the
    // blank behind it.
    for (; i < l.rest.size(); ++i)
    {
        const char c = l.rest[i];
        if (!quoted && (c == ' ' || c == '\t'))
            break;
        if (c == '\\' && i + 1 < l.rest.size() && (l.rest[i + 1] == '"' || l.rest[i + 1] == '\\'))
            origin += l.rest[++i];
        else if (c == '"')
            quoted = !quoted;
        else
            origin += c;
    }
    // If the origin used up the text, the search starts at the end and finds nothing, so a missing
    // JSON part ends in the usage message.
    const std::size_t json = l.rest.find_first_not_of(" \t", i);
    if (origin.empty() || json == std::string::npos)
        return fail("usage: remote default|cached|remote JSON");
    Json object;
    std::string text = l.rest.substr(json);
    // A text that holds no object goes on as written: the services say what is wrong with it.
    const Json plain = Json::parse(text, nullptr, false);
    // Parsing without exceptions gives a discarded value for bad text, which is no object either.
    // A text that already is an object keeps its spelling; otherwise the object jsonObjectArg()
    // reads replaces it.
    if (!plain.is_object() && jsonObjectArg(text, "remote", object))
        text = object.dump();
    std::string output;
    if (!callServices({"remote", origin, text}, output))
        return false;
    printOutput(output);
    return true;
}

bool Driver::services(const Line& l)
{
    if (!usage(l, 2, 64, "ads fill|latency|ready|shown|close|result|calls ..."))
        return false;
    std::string output;
    if (!callServices(argTexts(l, 0), output))
        return false;
    printOutput(output);
    return true;
}

bool Driver::expectService(const Line& l)
{
    if (!usage(l, 2, 64, "expect-ad|expect-no-ad|expect-ad-call WORDS..."))
        return false;
    std::string output;
    if (!callServices(argTexts(l, 0), output))
        return false;
    // Splits the answer into a verdict and the rest of its line: "fail  no fill" gives "fail" and
    // "no fill". Further lines do not reach the reason.
    std::istringstream answer(output);
    std::string verdict;
    answer >> verdict;
    std::string reason;
    std::getline(answer, reason);
    const std::size_t r = reason.find_first_not_of(" \t");
    reason = r == std::string::npos ? std::string() : reason.substr(r);
    // Another first word means the question was not answered, so the command fails instead of
    // recording a failed expectation.
    if (verdict != "ok" && verdict != "fail")
        return fail(l.words[0].text + ": the services answered " + inQuotes(output) + " instead of ok or fail");
    std::string what;
    for (std::size_t i = 0; i < l.words.size(); ++i)
        what += (i ? " " : "") + l.words[i].text;
    record(l, verdict == "ok", what + (reason.empty() ? "" : ": " + reason));
    return true;
}
} // namespace zorvel::driver
