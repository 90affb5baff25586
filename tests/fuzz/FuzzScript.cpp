// The automation script reader: splitting lines into words and resolving expressions against an
// empty world must answer every input with words or an error, never a crash.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Automation.h"
#include "engine/app/Expr.h"
#include "tests/fuzz/FuzzTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = zorvel::registerFuzzTypes();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        if (zorvel::isCommentOrBlank(line))
            continue;
        std::vector<zorvel::ScriptWord> words;
        std::string err;
        if (!zorvel::splitScriptLine(line, words, err))
            continue;
        for (const auto& w : words)
        {
            zorvel::Value v;
            zorvel::parseNumberText(w.text, v);
            zorvel::parseVectorText(w.text, v);
            if (zorvel::looksLikeExpr(w.text))
            {
                zorvel::ExprPlace place;
                zorvel::evaluateExpr(w.text, place, err);
            }
        }
    }
    return 0;
}
