/*
 * Holds the table of registered types, answers lookups by name on it, and turns script values and
 * scene JSON into vectors and object references. Lookups start at a type and climb its base links,
 * so inherited members are found only once finish() has connected the types. Failed conversions
 * return false or null with the reason in err. References in JSON are only queued while a file is
 * read; the loader fills them in when the objects exist.
 */
#include "engine/core/TypeBuilder.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorvel
{
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Registry::table()
{
    // Created on first use, so types can register during static initialisation in whatever order.
    // The map owns each TypeInfo through a pointer, so its address holds while more types are
    // added.
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> t;
    return t;
}

const std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Registry::all()
{
    return table();
}

namespace
{
std::vector<std::string>& errorList()
{
    static std::vector<std::string> e;
    return e;
}
} // namespace

const std::vector<std::string>& Registry::errors()
{
    return errorList();
}

void Registry::reportError(std::string e)
{
    errorList().push_back(std::move(e));
}

const TypeInfo* Registry::find(std::string_view name)
{
    auto& t = table();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second.get();
}

const FieldInfo* TypeInfo::field(std::string_view n) const
{
    // The nearest type wins: a field declared here hides a base's field of the same name. The
    // result points into the fields vector, so adding fields to that type can invalidate it.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == n)
                return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const
{
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OperationInfo& o : t->operations)
            if (o.name == n)
                return &o;
    return nullptr;
}

std::vector<const OperationInfo*> TypeInfo::overloads(std::string_view n) const
{
    std::vector<const OperationInfo*> out;
    // The order matters to operationFor, which takes the first form that fits: a type's own forms
    // are tried before inherited ones.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OperationInfo& o : t->operations)
            if (o.name == n)
                out.push_back(&o);
    return out;
}

const OperationInfo* TypeInfo::operationTaking(std::string_view n, std::size_t count) const
{
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OperationInfo& o : t->operations)
            if (o.name == n && o.argKinds.size() == count)
                return &o;
    return nullptr;
}

namespace
{
std::string describeForms(std::string_view n, const std::vector<const OperationInfo*>& forms)
{
    // "OnHit takes 0, 1 or 4 argument(s)": each count once, in order.
    std::vector<std::size_t> counts;
    for (const OperationInfo* o : forms)
        if (std::find(counts.begin(), counts.end(), o->argKinds.size()) == counts.end())
            counts.push_back(o->argKinds.size());
    std::sort(counts.begin(), counts.end());
    std::string out = std::string(n) + " takes ";
    // The first count gets no separator and the last of several gets "or"; a single count meets
    // the first test, so it stands alone.
    for (std::size_t i = 0; i < counts.size(); ++i)
        out += (i == 0 ? "" : i + 1 == counts.size() ? " or " : ", ") + std::to_string(counts[i]);
    return out + " argument(s)";
}
} // namespace

const OperationInfo* TypeInfo::operationFor(std::string_view n, const std::vector<Value>& args, std::string& err) const
{
    const std::vector<const OperationInfo*> forms = overloads(n);
    if (forms.empty())
    {
        err = name + " has no operation \"" + std::string(n) + "\"";
        return nullptr;
    }
    // Refusals are gathered only from forms with the right number of arguments, and sameCount then
    // picks the message: a wrong count, the one form's own reason, or all the reasons joined.
    std::string why;
    int sameCount = 0;
    for (const OperationInfo* o : forms)
    {
        if (o->argKinds.size() != args.size())
            continue;
        ++sameCount;
        std::string e;
        // A form without an accepts check is taken on its argument count alone.
        if (!o->accepts || o->accepts(args, e))
            return o;
        why += (why.empty() ? "" : "; ") + e;
    }
    if (sameCount == 0)
        err = describeForms(n, forms) + ", got " + std::to_string(args.size());
    else if (sameCount == 1)
        err = why;
    else
        err = "no form of " + std::string(n) + " with " + std::to_string(args.size()) + " argument(s) takes these (" +
              why + ")";
    return nullptr;
}

bool TypeInfo::derivesFrom(const TypeInfo& other) const
{
    // Starts at the type itself, so a type derives from itself. The comparison is by address, not
    // by name.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other)
            return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const
{
    std::vector<const FieldInfo*> out;
    if (base)
        out = base->allFields();
    for (const FieldInfo& f : fields)
        out.push_back(&f);
    return out;
}

namespace detail
{
std::string jsonKind(const Json& j)
{
    switch (j.type())
    {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a bool";
    // The JSON parser stores non-negative whole numbers as unsigned, so 5 and -5 arrive as
    // different types but read the same in a message.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an int";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a text";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

std::string lineCol(const std::string& text, std::size_t byte)
{
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i)
    {
        if (text[i] == '\n')
        {
            ++line;
            col = 1;
        }
        else
            ++col;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

bool numberFromValue(const Value& v, double& out, std::string& err)
{
    if (!v.isNumber())
    {
        err = "expected a number, got " + v.kindName();
        return false;
    }
    out = v.asNumber();
    return true;
}

Component* componentOn(GameObject* o, const TypeInfo& want, std::string& err)
{
    // Takes the first match in the object's own order and passes over components already marked
    // destroyed. A type derived from the wanted one counts as a match.
    for (auto& c : o->components())
        if (!c->isDestroyed() && c->type().derivesFrom(want))
            return c.get();
    err = "object \"" + o->path() + "\" has no " + want.name;
    return nullptr;
}

Component* componentFromValue(const Value& v, const TypeInfo& want, std::string& err, bool& isNull)
{
    // A null result has two meanings, and isNull tells them apart: true is a valid empty
    // reference, false is a failure explained in err.
    isNull = false;
    if (v.isNull())
    {
        isNull = true;
        return nullptr;
    }
    if (v.isComponent())
    {
        Component* c = v.asComponent();
        // A component value that no longer yields a component counts as an empty reference, not as
        // an error.
        if (!c)
        {
            isNull = true;
            return nullptr;
        }
        if (c->type().derivesFrom(want))
            return c;
        // A component of another type stands for its object: a MeshRenderer given where a
        // Rigidbody is wanted finds the Rigidbody beside it.
        return componentOn(c->gameObject(), want, err);
    }
    if (v.isObject())
    {
        GameObject* o = v.asObject();
        if (!o)
        {
            isNull = true;
            return nullptr;
        }
        return componentOn(o, want, err);
    }
    err = "expected an object or a " + want.name + ", got " + v.kindName();
    return nullptr;
}
} // namespace detail

namespace
{
bool vecFromJson(const Json& j, float* out, std::size_t n, std::size_t minN, std::string& err)
{
    // Between minN and n items are accepted, and places past the list's end keep what the caller
    // put there. Items before a bad one are already written, so callers pass a scratch array and
    // copy it on success.
    if (!j.is_array() || j.size() < minN || j.size() > n)
    {
        err = "expected a list of " + std::to_string(n) + " numbers, got " + detail::jsonKind(j);
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i)
    {
        if (!j[i].is_number())
        {
            err = "expected a list of " + std::to_string(n) + " numbers, item " + std::to_string(i) + " is " +
                  detail::jsonKind(j[i]);
            return false;
        }
        std::string why;
        if (!detail::floatFromDouble(j[i].get<double>(), out[i], why))
        {
            err = "item " + std::to_string(i) + ": " + why;
            return false;
        }
    }
    return true;
}
} // namespace

namespace
{
/// A vector a script wrote may hold a number past a float's range, which became infinity on the way.
bool finiteParts(const float* f, std::size_t n, const Value& v, std::string& err)
{
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(f[i]))
        {
            err = "expected numbers a float can hold (at most " + formatFloat(std::numeric_limits<float>::max()) +
                  " either way), got " + v.toString();
            return false;
        }
    return true;
}
} // namespace

bool Codec<glm::vec3>::fromValue(const Value& v, glm::vec3& out, std::string& err)
{
    if (!v.isVec3())
    {
        err = "expected a vector, got " + v.kindName();
        return false;
    }
    const glm::vec3 in = v.asVec3();
    // glm keeps the parts side by side, so the address of x serves as an array of three. out
    // changes only after the check passes.
    if (!finiteParts(&in.x, 3, v, err))
        return false;
    out = in;
    return true;
}

bool Codec<glm::vec3>::fromJson(const Json& j, glm::vec3& out, LoadContext&, std::string& err)
{
    float f[3] = {0, 0, 0};
    if (!vecFromJson(j, f, 3, 3, err))
        return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool Codec<glm::vec4>::fromValue(const Value& v, glm::vec4& out, std::string& err)
{
    if (v.isVec4())
    {
        const glm::vec4 in = v.asVec4();
        if (!finiteParts(&in.x, 4, v, err))
            return false;
        out = in;
        return true;
    }
    if (v.isVec3())
    {
        const glm::vec3 in = v.asVec3();
        if (!finiteParts(&in.x, 3, v, err))
            return false;
        // A plain vector serves as an opaque colour, with alpha 1.
        out = glm::vec4(in, 1.0f);
        return true;
    }
    err = "expected a colour, got " + v.kindName();
    return false;
}

bool Codec<glm::vec4>::fromJson(const Json& j, glm::vec4& out, LoadContext&, std::string& err)
{
    // Alpha starts at 1 for lists of three: [0.2, 0.4, 0.6] loads as (0.2, 0.4, 0.6, 1).
    float f[4] = {0, 0, 0, 1};
    if (!vecFromJson(j, f, 4, 3, err))
        return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool Codec<Ref<GameObject>>::fromValue(const Value& v, Ref<GameObject>& out, std::string& err)
{
    if (v.isNull())
    {
        out = nullptr;
        return true;
    }
    if (v.isObject() || v.isComponent())
    {
        out = v.asObject();
        return true;
    }
    err = "expected an object, got " + v.kindName();
    return false;
}

bool Codec<Ref<GameObject>>::fromJson(const Json& j, Ref<GameObject>& out, LoadContext& ctx, std::string& err)
{
    // Cleared first, because a null in the file never reaches the callback and a path is resolved
    // only later; until then the reference must not show its old object.
    out = nullptr;
    // The callback runs after this function has returned and writes through this address, so the
    // field must stay where it is until the loader has resolved its paths.
    Ref<GameObject>* place = &out;
    return detail::referenceFromJson(
        j, ctx,
        [place](GameObject* o, std::string&)
        {
            *place = o;
            return true;
        },
        err);
}

bool detail::referenceFromJson(const Json& j, LoadContext& ctx, std::function<bool(GameObject*, std::string&)> apply,
                               std::string& err)
{
    // Succeeds without calling apply, so the caller must have set its empty value beforehand.
    if (j.is_null())
        return true;
    if (!j.is_string())
    {
        err = "expected an object path, got " + jsonKind(j);
        return false;
    }
    // True here means only that the path was queued; apply gives its own result when it runs.
    ctx.deferObject(j.get<std::string>(), std::move(apply));
    return true;
}

bool Registry::finish()
{
    for (auto& [name, info] : table())
    {
        // The slot is read now, not at registration, so a type may come before its base in the
        // list. A type already linked is skipped, which lets finish() run again after more types
        // are added; one whose base is still missing is tried again.
        if (info->baseSlot && !info->base)
        {
            info->base = *info->baseSlot;
            if (!info->base)
                reportError(name + ": its base type is not registered");
        }
        // Fields without a kindOf keep the kind they were registered with.
        for (FieldInfo& f : info->fields)
            if (f.kindOf)
                f.kind = f.kindOf();
        // The two lists run in step, and the shorter one ends the loop. Entries of argKindOf are
        // called unchecked, so none may be null.
        for (OperationInfo& o : info->operations)
            for (std::size_t i = 0; i < o.argKindOf.size() && i < o.argKinds.size(); ++i)
                o.argKinds[i] = o.argKindOf[i]();
    }
    // The list is not cleared here, so a problem reported during registration, or by an earlier
    // call, also makes this false.
    return errors().empty();
}
} // namespace zorvel
