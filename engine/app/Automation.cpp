/*
 * Runs text scripts against the game world: each line is split into words, matched to a handler in
 * a command table and carried out before the next is read. A line that cannot be carried out
 * stores its message through fail, and the false result travels up through runLine to run, which
 * prints it with the script's name and line number and stops. A failed check is different: record
 * counts and prints it, and the script can go on. The counts and the error flag decide the exit
 * code.
 */
#include "engine/app/Automation.h"

#include "engine/app/Driver.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/app/Expr.h"
#include "engine/core/Camera.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/AppServices.h"
#include "engine/store/Store.h"

namespace zorvel
{
// Quotes may open and close inside a word: a"b c"d is the one word ab cd, marked as quoted. A pair
// with nothing between gives an empty word, not no word.
bool splitScriptLine(std::string_view line, std::vector<ScriptWord>& words, std::string& err)
{
    words.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true)
    {
        while (i < n && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= n)
            return true;
        ScriptWord w;
        bool inQuote = false;
        const std::size_t start = i;
        while (i < n && (inQuote || (line[i] != ' ' && line[i] != '\t')))
        {
            const char c = line[i];
            // Tested before the quote below, so an escaped quote does not end the text. Escapes
            // also work outside quotes, and a backslash before any other character stays as
            // written.
            if (c == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\'))
            {
                w.text += line[i + 1];
                i += 2;
                continue;
            }
            if (c == '"')
            {
                inQuote = !inQuote;
                w.quoted = true;
                ++i;
                continue;
            }
            w.text += c;
            ++i;
        }
        if (inQuote)
        {
            err = "unterminated quote (the one at column " + std::to_string(start + 1) + ")";
            return false;
        }
        words.push_back(std::move(w));
    }
}

// The # needs a blank or the line's end after it: "# note" is a comment, while "#note" goes on to
// be read as a command.
bool isCommentOrBlank(std::string_view line)
{
    const std::size_t i = line.find_first_not_of(" \t\r");
    if (i == std::string_view::npos)
        return true;
    return line[i] == '#' && (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t' || line[i + 1] == '\r');
}

namespace driver
{
std::string inQuotes(const std::string& s)
{
    return "\"" + s + "\"";
}

/// A word as the script wrote it, for messages.
std::string asWritten(const ScriptWord& w)
{
    return w.quoted ? inQuotes(w.text) : w.text;
}

// Returns 2 if a line could not be carried out, otherwise 1 if a check failed, otherwise 0. Three
// failed checks followed by an unknown command give 2.
int Driver::run(std::istream& in)
{
    std::string text;
    int number = 0;
    while (!m_quit && std::getline(in, text))
    {
        // Counts blank lines and comments too, so messages match the line numbers an editor shows.
        ++number;
        if (number == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0)
            text.erase(0, 3); // a byte-order mark some editors write
        // getline leaves the carriage return of Windows line ends in place, and it would stick to
        // the last word.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (isCommentOrBlank(text))
            continue;
        if (!runLine(number, text))
        {
            print(m_name + ":" + std::to_string(number) + ": " + m_error);
            m_scriptError = true;
            break;
        }
        // The game's own quit button ends the run as the quit command does.
        if (!m_quit && AppServices::quitRequested())
            quitNow();
    }
    print(std::to_string(m_passed) + " passed, " + std::to_string(m_failed) + " failed");
    return m_scriptError ? 2 : m_failed > 0 ? 1 : 0;
}

// The third value marks commands that get the rest of the line unsplit. Where several names share
// a handler, words[0] tells it which one was used.
const std::vector<Driver::Command>& Driver::commands()
{
    static const std::vector<Command> table = {
        {"frame-dt", &Driver::frameDt, false},
        {"frames", &Driver::frames, false},
        {"seconds", &Driver::seconds, false},
        {"game-seconds", &Driver::gameSeconds, false},
        {"steps", &Driver::steps, false},
        {"load", &Driver::load, false},
        {"spawn", &Driver::spawn, true},
        {"spawn-file", &Driver::spawnFile, false},
        {"clear-scene", &Driver::clearScene, false},
        {"use-scenes", &Driver::useScenes, false},
        {"destroy", &Driver::destroy, false},
        {"quit", &Driver::quit, false},
        {"get", &Driver::get, false},
        {"set", &Driver::set, false},
        {"call", &Driver::call, false},
        {"press", &Driver::press, false},
        {"hold", &Driver::hold, false},
        {"release", &Driver::release, false},
        {"anim-state", &Driver::animState, false},
        {"input", &Driver::input, false},
        {"walk", &Driver::walk, false},
        {"random-seed", &Driver::randomSeed, false},
        {"store", &Driver::store, false},
        {"log", &Driver::logLines, false},
        {"log-clear", &Driver::logClear, false},
        {"expect-log", &Driver::expectLog, false},
        {"expect-no-log", &Driver::expectLog, false},
        {"expect", &Driver::expect, false},
        {"remote", &Driver::remote, true},
        {"ads", &Driver::services, false},
        {"expect-ad", &Driver::expectService, false},
        {"expect-no-ad", &Driver::expectService, false},
        {"expect-ad-call", &Driver::expectService, false},
        {"screenshot", &Driver::screenshot, false},
    };
    return table;
}

// Needs a line that is not blank, which run has checked. The name ends at the first blank whatever
// the quoting, or at the line's end for a bare command.
bool Driver::runLine(int number, const std::string& text)
{
    const std::size_t b = text.find_first_not_of(" \t");
    const std::size_t e = std::min(text.find_first_of(" \t", b), text.size());
    const std::string name = text.substr(b, e - b);
    const Command* cmd = nullptr;
    for (const Command& c : commands())
        if (name == c.name)
            cmd = &c;
    if (!cmd)
        return fail("unknown command " + inQuotes(name));
    Line line;
    line.number = number;
    // Keeps quotes, escapes and inner blanks: for spawn {"a": 1} the rest is exactly {"a": 1}.
    // With nothing after the name it stays empty.
    if (cmd->rawRest)
    {
        const std::size_t r = text.find_first_not_of(" \t", e);
        const std::size_t last = text.find_last_not_of(" \t");
        if (r != std::string::npos)
            line.rest = text.substr(r, last - r + 1);
        // Puts the name at words[0], as splitting does for the other commands.
        line.words.push_back({name, false});
    }
    else
    {
        std::string err;
        if (!splitScriptLine(text, line.words, err))
            return fail(err);
    }
    const bool ok = (this->*cmd->run)(line);
    // What the command destroyed is gone before the next one looks.
    World::get().flushDestroyed();
    return ok;
}

// The false result lets a handler store its message and stop in one return statement. The message
// has no line number; run adds it.
bool Driver::fail(std::string what)
{
    m_error = std::move(what);
    return false;
}

// Flushed line by line, so results already printed survive if a later command brings the process
// down.
void Driver::print(const std::string& s)
{
    m_out << s << '\n';
    m_out.flush();
}

// The limits include the command's own name: a command that takes exactly one argument passes 2
// and 2.
bool Driver::usage(const Line& l, std::size_t minWords, std::size_t maxWords, const char* form)
{
    if (l.words.size() >= minWords && l.words.size() <= maxWords)
        return true;
    return fail(std::string("usage: ") + form);
}

bool Driver::numberArg(const ScriptWord& w, const char* what, double& out)
{
    Value v;
    if (!parseNumberText(w.text, v))
        return fail(std::string(what) + " must be a number, got " + asWritten(w));
    out = v.asNumber();
    return true;
}

// Stricter than numberArg: the text must parse as an int, so 2.5 is refused, as is -1. On failure
// out is left alone.
bool Driver::countArg(const ScriptWord& w, const char* what, std::int64_t& out)
{
    Value v;
    if (!parseNumberText(w.text, v) || !v.isInt() || v.asInt() < 0)
        return fail(std::string(what) + " must be a whole number of at least 0, got " + asWritten(w));
    out = v.asInt();
    return true;
}

bool Driver::resolve(const ScriptWord& w, ExprPlace& p)
{
    std::string err;
    if (!evaluateExpr(w.text, p, err))
        return fail(err);
    return true;
}

// On success o is not null, so callers need no check of their own; an expression that yields null
// is an error here.
bool Driver::resolveObject(const ScriptWord& w, GameObject*& o)
{
    ExprPlace p;
    if (!resolve(w, p))
        return false;
    o = p.value.asObject();
    if (!o)
        return fail(w.text + " is " + describeKind(p.value) + ", not an object");
    return true;
}

bool Driver::literal(const ScriptWord& w, const std::string& kind, const Value* current, Value& out)
{
    // Either the declared kind or the value now held can ask for a vector; current may be null.
    const bool wantsVector =
        kind == "vector" || kind == "colour" || (current && (current->isVec3() || current->isVec4()));
    // Quoting keeps a word a text, so "5" stays a text. The exception is a vector target, where
    // quotes may be needed to hold the blanks between the parts.
    if (w.quoted)
    {
        if (!(wantsVector && parseVectorText(w.text, out)))
            out = Value(w.text);
        return true;
    }
    // Plain values are tried before expressions, so a word that reads as a number is never
    // evaluated. A bare word that fits nothing is an error, which stops a misspelt true from being
    // stored as text.
    if (w.text == "null")
        out = Value();
    else if (w.text == "true" || w.text == "false")
        out = Value(w.text == "true");
    else if (parseNumberText(w.text, out) || parseVectorText(w.text, out))
        return true;
    else if (looksLikeExpr(w.text))
    {
        ExprPlace p;
        if (!resolve(w, p))
            return false;
        out = p.value;
    }
    else
        return fail(inQuotes(w.text) +
                    " is not a value (null, true, false, a number, a quoted text or an object expression)");
    return true;
}

// The host is optional and is called once the world has finished the frame.
void Driver::runFrame()
{
    World::get().frame(m_dt);
    if (m_host)
        m_host->afterFrame();
}

void Driver::record(const Line& l, bool pass, const std::string& failure)
{
    if (pass)
    {
        ++m_passed;
        print("ok " + std::to_string(l.number));
    }
    else
    {
        ++m_failed;
        print("FAIL " + std::to_string(l.number) + ": " + failure);
    }
}

// Accepts an object written bare or as one quoted script word. For "{\"a\": 1}" the first parse
// yields a JSON text, not an object, so the script's quotes and escapes are removed and what is
// inside is parsed.
bool Driver::jsonObjectArg(const std::string& text, const std::string& what, Json& out)
{
    std::string firstError;
    // With exceptions turned off, bad text gives a discarded value, so the second reading can
    // still be tried.
    Json raw = Json::parse(text, nullptr, false);
    if (!raw.is_discarded() && raw.is_object())
    {
        out = std::move(raw);
        return true;
    }
    std::vector<ScriptWord> words;
    std::string err;
    if (splitScriptLine(text, words, err) && words.size() == 1)
    {
        Json word = Json::parse(words[0].text, nullptr, false);
        if (!word.is_discarded() && word.is_object())
        {
            out = std::move(word);
            return true;
        }
        // A quoted word is read as what it holds: "[1, 2]" is a list, not a text.
        if (!word.is_discarded() && words[0].quoted)
            return fail(what + ": expected a JSON object, got " + detail::jsonKind(word));
    }
    if (raw.is_discarded())
    {
        // Parse again for the reader's own account of where the text goes wrong.
        try
        {
            const Json again = Json::parse(text);
            return fail(what + ": expected a JSON object, got " + detail::jsonKind(again));
        }
        catch (const std::exception& e)
        {
            return fail(what + ": not valid JSON (" + e.what() + ")");
        }
    }
    return fail(what + ": expected a JSON object, got " + detail::jsonKind(raw));
}

// A `from` of 1 leaves out the command's name; one past the end gives an empty list.
std::vector<std::string> Driver::argTexts(const Line& l, std::size_t from) const
{
    std::vector<std::string> out;
    for (std::size_t i = from; i < l.words.size(); ++i)
        out.push_back(l.words[i].text);
    return out;
}
} // namespace driver

int runScript(std::istream& in, const std::string& name, std::ostream& out, const DriverServices& services,
              ScriptHost* host)
{
    // A new driver per call, so counts and errors do not carry over from one script to the next.
    driver::Driver d(name, out, services, host);
    return d.run(in);
}

int runScript(const std::filesystem::path& script, std::ostream& out, const DriverServices& services, ScriptHost* host)
{
    // Read whole before the first line runs: a script that cannot be read to its end never half runs.
    std::string text, err;
    // Prints the usual closing line and returns the code of a script error, so a caller reading
    // either needs no special case for an unreadable file.
    if (!readWholeFile(script, kMaxScriptFileBytes, text, err))
    {
        out << err << "\n0 passed, 0 failed\n";
        out.flush();
        return 2;
    }
    std::istringstream in(text);
    return runScript(in, script.string(), out, services, host);
}
} // namespace zorvel
