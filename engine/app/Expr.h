#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace zorvel
{
/// Where a script expression leads: the value there now and, when the place can be written, how to
/// write it. Writes go back through the same path they were read by: one element of a list field is
/// changed by reading the list, changing the element and writing the whole list through the
/// field's setter, so a component sees the change exactly as a scene load would give it.
struct ExprPlace
{
    Value value;
    /// The declared kind where reflection knows it ("float", "vector", "object", "list of int"...),
    /// else the kind of the value; literals are read to match it.
    std::string kind;
    /// Empty when the place cannot be written; readOnly then says why.
    std::function<bool(const Value& v, std::string& err)> write;
    std::string readOnly;
};

/// Resolves an expression of the automation scripts:
///   /Path/Of/Names   #Tag   #Tag[i]   @Type   @Type[i]   Type::staticName
///   Time::timeScale   Time::time   Time::frameCount   Scene::name   Scene::buildIndex
///   Store::int.KEY   Store::text.KEY   Store::has.KEY
/// followed by any chain of `.field`, `:Type` (a component of that type or a derived one on the
/// object reached so far) and `[i]` (a list element), and `.length` of a list or text.
/// False with err naming what could not be resolved.
bool evaluateExpr(std::string_view text, ExprPlace& out, std::string& err);

/// Whether an unquoted word is meant as an expression (object references as values and arguments).
bool looksLikeExpr(std::string_view word);

/// "null" for nothing (an empty or destroyed reference too), else the kind with its article:
/// "an int", "a vector", "an object".
std::string describeKind(const Value& v);

/// "(x, y, z)" or "(x, y, z, w)" as a vector or colour value.
bool parseVectorText(std::string_view text, Value& out);

/// A number as scripts write it: an int when the text is integral ("3", "-2"), else a float
/// ("1.5", "2e-3"). No "inf" or "nan".
bool parseNumberText(std::string_view text, Value& out);
} // namespace zorvel
