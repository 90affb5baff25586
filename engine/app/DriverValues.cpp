/*
 * Reads, sets, calls and checks game values that a script names by expression. resolve() turns the
 * expression into an ExprPlace holding the value as read, its kind and either a write function or
 * the reason there is none. literal() then reads the script's words with the help of that kind.
 * expect() picks a comparison by its operator and hands the result to record(), so a comparison
 * that does not hold still leaves the command itself successful.
 */
#include "engine/app/Driver.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel::driver
{
namespace
{
// A handle whose object or component no longer exists counts as nothing, the same as a plain null,
// so a script can test for a destroyed object with == null.
bool isNothing(const Value& v)
{
    return v.isNull() || (v.isObject() && !v.asObject()) || (v.isComponent() && !v.asComponent());
}

// An enumeration also counts as a number, so a script may compare it with its numeric value.
bool isNumeric(const Value& v)
{
    return v.isNumber() || v.isEnum();
}

/// Float fields read back as doubles of a float: 0.1 written to a float field is 0.100000001.
bool numbersEqual(double a, double b)
{
    // Numbers that round to the same float are equal. That lets a script's 0.1 match a float
    // field, and it also makes 16777217 equal 16777216.
    return a == b || static_cast<float>(a) == static_cast<float>(b);
}

// The kind of the expected value picks the rule. Nothing is settled first: it equals an expected
// null and no other value, so the branches below start from an actual value that exists.
bool valuesEqual(const Value& actual, const Value& expected)
{
    if (expected.isNull())
        return isNothing(actual);
    if (isNothing(actual))
        return false;
    if (expected.isBool())
        return actual.isBool() && actual.asBool() == expected.asBool();
    if (expected.isNumber())
        return isNumeric(actual) && numbersEqual(actual.asNumber(), expected.asNumber());
    if (expected.isText())
    {
        if (actual.isText())
            return actual.asText() == expected.asText();
        Value v;
        // Lets the text "(1, 2, 3)" match a vector. The parsed value is a vector and not text, so
        // the recursion goes one level deep.
        if ((actual.isVec3() || actual.isVec4()) && parseVectorText(expected.asText(), v))
            return valuesEqual(actual, v);
        // Enumerations compare by name, objects by path, layers by name.
        return actual.toString() == expected.asText();
    }
    if (expected.isVec3())
    {
        if (!actual.isVec3())
            return false;
        const glm::vec3 a = actual.asVec3(), e = expected.asVec3();
        return numbersEqual(a.x, e.x) && numbersEqual(a.y, e.y) && numbersEqual(a.z, e.z);
    }
    if (expected.isVec4())
    {
        if (!actual.isVec4())
            return false;
        const glm::vec4 a = actual.asVec4(), e = expected.asVec4();
        return numbersEqual(a.x, e.x) && numbersEqual(a.y, e.y) && numbersEqual(a.z, e.z) && numbersEqual(a.w, e.w);
    }
    if (expected.isComponent() && actual.isComponent())
        return actual.asComponent() == expected.asComponent();
    // Two components were compared as themselves just above. In a mixed pair the component stands
    // for its object, so a component equals the object that carries it.
    if ((expected.isObject() || expected.isComponent()) && (actual.isObject() || actual.isComponent()))
        return actual.asObject() == expected.asObject();
    return actual.toString() == expected.toString();
}

bool within(double a, double b, double tolerance)
{
    // The small addition absorbs rounding at the edge: 1.1 - 1.0 comes out slightly above 0.1 and
    // still passes with a tolerance of 0.1.
    return std::fabs(a - b) <= tolerance + 1e-9;
}

// The tolerance holds for each axis by itself, not for the distance: a vector off by 0.1 on x, y
// and z passes with 0.1. Kinds that do not pair up are not near.
bool valuesNear(const Value& actual, const Value& expected, double tolerance)
{
    if (expected.isNumber())
        return isNumeric(actual) && within(actual.asNumber(), expected.asNumber(), tolerance);
    if (expected.isVec3() && actual.isVec3())
    {
        const glm::vec3 a = actual.asVec3(), e = expected.asVec3();
        return within(a.x, e.x, tolerance) && within(a.y, e.y, tolerance) && within(a.z, e.z, tolerance);
    }
    if (expected.isVec4() && actual.isVec4())
    {
        const glm::vec4 a = actual.asVec4(), e = expected.asVec4();
        return within(a.x, e.x, tolerance) && within(a.y, e.y, tolerance) && within(a.z, e.z, tolerance) &&
               within(a.w, e.w, tolerance);
    }
    return false;
}

} // namespace

bool Driver::get(const Line& l)
{
    ExprPlace p;
    if (!usage(l, 2, 2, "get EXPR") || !resolve(l.words[1], p))
        return false;
    print(l.words[1].text + " = " + p.value.toString());
    return true;
}

bool Driver::set(const Line& l)
{
    ExprPlace p;
    if (!usage(l, 3, 3, "set EXPR VALUE") || !resolve(l.words[1], p))
        return false;
    // An empty write function marks a place that can only be read; readOnly then holds the reason
    // shown to the script.
    if (!p.write)
        return fail("cannot set " + l.words[1].text + ": " + p.readOnly);
    Value v;
    // The place's kind and present value guide how the word is read, so the same word may become a
    // different value for another field.
    if (!literal(l.words[2], p.kind, &p.value, v))
        return false;
    std::string err;
    if (!p.write(v, err))
        return fail("cannot set " + l.words[1].text + " to " + asWritten(l.words[2]) + ": " + err);
    return true;
}

// Works in three steps: find the component that answers, choose the form of the operation that
// fits the words, then call it. An expression that names an object is searched component by
// component, one that names a component is used directly.
bool Driver::call(const Line& l)
{
    ExprPlace p;
    if (!usage(l, 3, 64, "call EXPR OPERATION [ARGS...]") || !resolve(l.words[1], p))
        return false;
    const std::string& opName = l.words[2].text;
    Component* target = p.value.asComponent();
    std::vector<const OperationInfo*> forms;
    if (target)
        forms = target->type().overloads(opName);
    else if (GameObject* o = p.value.asObject())
    {
        // On an object, the first of its components that has the operation answers.
        for (const auto& c : o->components())
            if (!c->isDestroyed())
            {
                forms = c->type().overloads(opName);
                if (!forms.empty())
                {
                    target = c.get();
                    break;
                }
            }
        if (forms.empty())
            return fail("no component of " + inQuotes(o->path()) + " has an operation " + inQuotes(opName));
    }
    else
        return fail(l.words[1].text + " is " + describeKind(p.value) + ", not a component");
    if (forms.empty())
        return fail(target->type().name + " has no operation " + inQuotes(opName));
    // Several forms may share the name: the words are read for each form that takes as many (a
    // quoted "(1, 2, 3)" is a vector where that form wants one) and the first they fit is called.
    const std::size_t count = l.words.size() - 3;
    std::vector<Value> args;
    const OperationInfo* chosen = nullptr;
    // Set once a form with this many arguments has been read. args then already holds the values,
    // and the fallback below must not append them a second time.
    bool read = false;
    for (const OperationInfo* form : forms)
    {
        // The command, the expression and the operation name take three words, so argument i
        // belongs to argKinds[i - 3]. For "call /Door open 1 2" the count is 2 and forms with
        // another number are passed over.
        if (form->argKinds.size() != count)
            continue;
        read = true;
        args.clear();
        for (std::size_t i = 3; i < l.words.size(); ++i)
        {
            Value v;
            if (!literal(l.words[i], form->argKinds[i - 3], nullptr, v))
                return false;
            args.push_back(std::move(v));
        }
        std::string ignored;
        // A form without an accepts test takes whatever has the right count. The reason for a
        // refusal is dropped, since a later form may still fit.
        if (!form->accepts || form->accepts(args, ignored))
        {
            chosen = form;
            break;
        }
    }
    std::string err;
    if (!chosen)
    {
        // No form fits: let the operation (or, of several, the registry) say why.
        for (std::size_t i = 3; !read && i < l.words.size(); ++i)
        {
            Value v;
            if (!literal(l.words[i], std::string(), nullptr, v))
                return false;
            args.push_back(std::move(v));
        }
        if (forms.size() == 1)
            chosen = forms.front(); // its call says what is wrong, as it always has
        else if (!(chosen = target->type().operationFor(opName, args, err)))
            return fail("call " + target->type().name + "." + opName + ": " + err);
    }
    if (!chosen->call(target, args, err))
        return fail("call " + target->type().name + "." + opName + ": " + err);
    return true;
}

bool Driver::expect(const Line& l)
{
    if (!usage(l, 4, 5, "expect EXPR OP VALUE [TOLERANCE]"))
        return false;
    const std::string& op = l.words[2].text;
    static const char* const ops[] = {"==", "!=", "<", "<=", ">", ">=", "~="};
    bool known = false;
    for (const char* o : ops)
        known = known || op == o;
    // A quoted operator is refused as well: in quotes it is text, not a comparison.
    if (!known || l.words[2].quoted)
        return fail("unknown comparison " + asWritten(l.words[2]) + " (==, !=, <, <=, >, >=, ~=)");
    if (l.words.size() == 5 && op != "~=")
        return fail("only ~= takes a tolerance after the value");
    ExprPlace p;
    if (!resolve(l.words[1], p))
        return false;
    Value expected;
    // Reads the expected word in the kind of the actual value, so both sides meet in a comparable
    // form.
    if (!literal(l.words[3], p.kind, &p.value, expected))
        return false;
    const Value& actual = p.value;
    bool pass = false;
    std::string written = asWritten(l.words[3]);
    // For != the right side is false, so the line passes exactly when the values are unequal.
    if (op == "==" || op == "!=")
        pass = valuesEqual(actual, expected) == (op == "==");
    else if (op == "~=")
    {
        Value v;
        // A vector may still be text at this point; it is parsed here because valuesNear()
        // compares numbers and vectors, not text.
        if (expected.isText() && parseVectorText(expected.asText(), v))
            expected = v;
        if (!expected.isNumber() && !expected.isVec3() && !expected.isVec4())
            return fail("~= compares numbers or vectors, got " + written);
        double tolerance = kDefaultTolerance;
        if (l.words.size() == 5)
        {
            if (!numberArg(l.words[4], "the tolerance", tolerance))
                return false;
            if (tolerance < 0.0)
                return fail("the tolerance must be at least 0, got " + l.words[4].text);
            written += " " + l.words[4].text;
        }
        pass = valuesNear(actual, expected, tolerance);
    }
    else
    {
        if (!expected.isNumber())
            return fail(op + " compares numbers, got " + written);
        // An actual value that is not numeric leaves pass false: the expectation is recorded as
        // failed, with the value in its message, and the script command itself succeeds.
        if (isNumeric(actual))
        {
            const double a = actual.asNumber(), e = expected.asNumber();
            pass = op == "<" ? a < e : op == "<=" ? a <= e : op == ">" ? a > e : a >= e;
        }
    }
    record(l, pass, l.words[1].text + " = " + actual.toString() + ", expected " + op + " " + written);
    return true;
}
} // namespace zorvel::driver
