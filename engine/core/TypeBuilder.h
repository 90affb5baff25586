/*
 * Turns C++ fields and member functions into the type-erased entries of a TypeInfo. A Codec per
 * field type converts to and from Value and reads JSON; containers and data classes call the
 * codecs of what they hold, and TypeBuilder wraps them in closures over member pointers.
 * Registry::add and addData create the TypeInfo, publish it, then let the type's registerType fill
 * it through a builder. Converters return false with err set, and each layer may prefix its
 * position. References in JSON are completed after loading, so values being loaded must keep their
 * addresses.
 */
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Registry.h"

// Registering types: the codecs that turn each field type into Value and scene-file JSON and back,
// and the builder a type's registerType fills. Sources include this; headers include Registry.h.

namespace zorvel
{
// ---------------------------------------------------------------------------------------------
// Codecs: how a C++ field type converts to and from Value and scene-file JSON.

namespace detail
{
/// "line L, column C" of a byte offset in a text, for messages about data files.
std::string lineCol(const std::string& text, std::size_t byte);
// The float codec hands the result to floatFromDouble, where the range of the field's own type is
// checked.
bool numberFromValue(const Value& v, double& out, std::string& err);
/// Puts "[i]: " before a list item's message. Built by appending: GCC 12 at -O3 takes
/// `"[" + std::to_string(i) + ...` for a copy that may overlap itself (-Wrestrict) where none can.
inline void prefixItem(std::size_t i, std::string& err)
{
    std::string out = "[";
    out += std::to_string(i);
    out += "]: ";
    out += err;
    err = std::move(out);
}
} // namespace detail

// Strict both ways: the numbers 0 and 1 are refused, not read as false and true. The integer codec
// below excludes bool, so this is the one that applies.
template <> struct Codec<bool>
{
    static std::string kind() { return "bool"; }
    static Value toValue(bool b) { return Value(b); }
    static bool fromValue(const Value& v, bool& out, std::string& err)
    {
        if (!v.isBool())
        {
            err = "expected a bool, got " + v.kindName();
            return false;
        }
        out = v.asBool();
        return true;
    }
    static bool fromJson(const Json& j, bool& out, LoadContext&, std::string& err)
    {
        if (!j.is_boolean())
        {
            err = "expected a bool, got " + detail::jsonKind(j);
            return false;
        }
        out = j.get<bool>();
        return true;
    }
};

namespace detail
{
/// "from MIN to MAX": the values an integer field can hold, for messages.
template <class T> std::string intRange()
{
    // std::to_string promotes small integer types to int, so an 8-bit unsigned field reads "from 0
    // to 255" in digits, not as characters.
    return "from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
           std::to_string(std::numeric_limits<T>::max());
}

/// A whole number (signed or not) into an integer field, refused (not wrapped) when the field cannot
/// hold it.
template <class T, class Whole> bool intFromWhole(Whole i, T& out, std::string& err)
{
    // std::in_range compares the mathematical values whatever the signs, so -1 is refused for an
    // unsigned field instead of becoming a huge number. 300 into an 8-bit unsigned field gives
    // "expected an int from 0 to 255, got 300".
    if (!std::in_range<T>(i))
    {
        err = "expected an int " + intRange<T>() + ", got " + std::to_string(i);
        return false;
    }
    out = static_cast<T>(i);
    return true;
}

/// A number written with a point (2.0) into an integer field: only a whole one within the field's
/// range. The range is checked in double before any cast, since casting a value out of range is
/// undefined.
template <class T> bool intFromDouble(double d, T& out, std::string& err)
{
    // The limits are powers of two, which a double holds exactly; the largest 64-bit integer would
    // round up. For a 32-bit signed field digits is 31, so the range is -2147483648 inclusive to
    // 2147483648 exclusive; for an 8-bit unsigned one it is 0 to 256 exclusive.
    constexpr int kBits = std::numeric_limits<T>::digits; // value bits, the sign not counted
    const double top = std::ldexp(1.0, kBits);
    const double bottom = std::is_signed_v<T> ? -top : 0.0;
    // The range test is negated as a whole so that NaN, for which both comparisons are false, is
    // refused too. Infinities fail the range, and 2.5 fails the trunc test.
    if (!(d >= bottom && d < top) || std::trunc(d) != d)
    {
        err = "expected an int " + intRange<T>() + ", got " + formatFloat(d);
        return false;
    }
    out = static_cast<T>(d);
    return true;
}

/// A number into a float field, refused when it lies beyond the field's largest value.
template <class T> bool floatFromDouble(double d, T& out, std::string& err)
{
    // Only finite values are checked: infinities and NaN pass through to the field as they are.
    // 1e39 is refused for a float, while a double field takes every finite value. Loss of
    // precision is not an error.
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
    {
        err = "expected a number a float can hold (at most " + formatFloat(std::numeric_limits<T>::max()) +
              " either way), got " + formatFloat(d);
        return false;
    }
    out = static_cast<T>(d);
    return true;
}
} // namespace detail

template <class T> struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
{
    static std::string kind() { return "int"; }
    static Value toValue(T i) { return Value(static_cast<std::int64_t>(i)); }
    static bool fromValue(const Value& v, T& out, std::string& err)
    {
        // An enum value is accepted as its number, so scripts can store one in an integer field. A
        // bool is neither of these kinds and ends in the error below.
        if (v.isInt() || v.isEnum())
            return detail::intFromWhole(v.asInt(), out, err);
        if (v.isFloat())
            return detail::intFromDouble(v.asNumber(), out, err);
        err = "expected an int, got " + v.kindName();
        return false;
    }
    static bool fromJson(const Json& j, T& out, LoadContext&, std::string& err)
    {
        // The unsigned test must come first: the JSON library's is_number_integer is also true for
        // unsigned numbers, and reading one above the signed 64-bit maximum as int64 would change
        // its value before the range check.
        if (j.is_number_unsigned())
            return detail::intFromWhole(j.get<std::uint64_t>(), out, err);
        if (j.is_number_integer())
            return detail::intFromWhole(j.get<std::int64_t>(), out, err);
        if (j.is_number_float())
            return detail::intFromDouble(j.get<double>(), out, err);
        err = "expected an int, got " + detail::jsonKind(j);
        return false;
    }
};

template <class T> struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>>
{
    static std::string kind() { return "float"; }
    static Value toValue(T f) { return Value(static_cast<double>(f)); }
    static bool fromValue(const Value& v, T& out, std::string& err)
    {
        double d = 0;
        if (!detail::numberFromValue(v, d, err))
            return false;
        return detail::floatFromDouble(d, out, err);
    }
    static bool fromJson(const Json& j, T& out, LoadContext&, std::string& err)
    {
        // is_number covers integers as well, so a scene file may write 2 for 2.0.
        if (!j.is_number())
        {
            err = "expected a number, got " + detail::jsonKind(j);
            return false;
        }
        return detail::floatFromDouble(j.get<double>(), out, err);
    }
};

template <> struct Codec<std::string>
{
    static std::string kind() { return "text"; }
    static Value toValue(const std::string& s) { return Value(s); }
    static bool fromValue(const Value& v, std::string& out, std::string& err)
    {
        if (!v.isText())
        {
            err = "expected a text, got " + v.kindName();
            return false;
        }
        out = v.asText();
        return true;
    }
    static bool fromJson(const Json& j, std::string& out, LoadContext&, std::string& err)
    {
        if (!j.is_string())
        {
            err = "expected a text, got " + detail::jsonKind(j);
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
};

template <> struct Codec<glm::vec3>
{
    static std::string kind() { return "vector"; }
    static Value toValue(glm::vec3 v) { return Value(v); }
    static bool fromValue(const Value& v, glm::vec3& out, std::string& err);
    static bool fromJson(const Json& j, glm::vec3& out, LoadContext&, std::string& err);
};

template <> struct Codec<glm::vec4>
{
    static std::string kind() { return "colour"; }
    static Value toValue(glm::vec4 v) { return Value(v); }
    static bool fromValue(const Value& v, glm::vec4& out, std::string& err);
    static bool fromJson(const Json& j, glm::vec4& out, LoadContext&, std::string& err);
};

// Enums travel as number and name together, and both are looked up in EnumNames. A number without
// an entry there can be shown by toValue but is refused on the way back.
template <class E> struct Codec<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static std::string kind() { return "enum"; }
    static const char* nameOf(int v)
    {
        // A linear search in table order: when two names share a number, the first one listed is
        // reported, though fromName accepts either. Returns null for a number with no name, which
        // both callers test.
        for (auto& [n, s] : EnumNames<E>::entries())
            if (n == v)
                return s;
        return nullptr;
    }
    static Value toValue(E e)
    {
        const char* n = nameOf(static_cast<int>(e));
        // A value with no listed name is given its number as text, so 7 becomes "7", and the Enum
        // never holds a null name.
        return Value(Value::Enum{static_cast<int>(e), n ? n : std::to_string(static_cast<int>(e))});
    }
    static bool fromName(const std::string& s, E& out, std::string& err)
    {
        // The match is exact, including case, and out is left untouched when nothing matches.
        for (auto& [n, name] : EnumNames<E>::entries())
            if (s == name)
            {
                out = static_cast<E>(n);
                return true;
            }
        err = "unknown value \"" + s + "\"";
        return false;
    }
    static bool fromNumber(std::int64_t i, E& out, std::string& err)
    {
        if (!nameOf(static_cast<int>(i)))
        {
            err = "no value numbered " + std::to_string(i);
            return false;
        }
        out = static_cast<E>(i);
        return true;
    }
    static bool fromValue(const Value& v, E& out, std::string& err)
    {
        if (v.isText())
            return fromName(v.asText(), out, err);
        if (v.isEnum() || v.isInt())
            return fromNumber(v.asInt(), out, err);
        err = "expected a value name or number, got " + v.kindName();
        return false;
    }
    static bool fromJson(const Json& j, E& out, LoadContext&, std::string& err)
    {
        if (j.is_string())
            return fromName(j.get<std::string>(), out, err);
        // Unlike an integer field, an enum refuses 2.0: a number written with a point is not a
        // JSON integer and falls to the error.
        if (j.is_number_integer())
            return fromNumber(j.get<std::int64_t>(), out, err);
        err = "expected a value name or number, got " + detail::jsonKind(j);
        return false;
    }
};

/// References: a field holding an object or a component takes an object path in scene files.
template <> struct Codec<Ref<GameObject>>
{
    static std::string kind() { return "object"; }
    // The Value carries the object's id, not its address.
    static Value toValue(const Ref<GameObject>& r) { return Value(Value::ObjectRef{r.id()}); }
    static bool fromValue(const Value& v, Ref<GameObject>& out, std::string& err);
    static bool fromJson(const Json& j, Ref<GameObject>& out, LoadContext& ctx, std::string& err);
};

namespace detail
{
/// Component `want` on the object, or an error naming what was missing.
Component* componentOn(GameObject* o, const TypeInfo& want, std::string& err);
// A null result has two meanings, told apart by isNull: true for a reference that is deliberately
// null, false for a failure described in err.
Component* componentFromValue(const Value& v, const TypeInfo& want, std::string& err, bool& isNull);
/// A reference field's scene-file value: null (nothing to do: the caller has cleared the field),
/// or an object path that `apply` receives once every object of the scene exists.
bool referenceFromJson(const Json& j, LoadContext& ctx, std::function<bool(GameObject*, std::string&)> apply,
                       std::string& err);
} // namespace detail

// Component references work in two stages when loaded from JSON: the path is taken now, and the
// component is looked up on the object later. From a Value the component is found at once.
template <class T> struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>
{
    /// Two types may refer to each other, so the other one may not be registered yet.
    static std::string kind() { return TypeSlot<T>::info ? TypeSlot<T>::info->name : std::string("component"); }
    static Value toValue(const Ref<T>& r) { return Value(Value::ComponentRef{r.id()}); }
    static bool fromValue(const Value& v, Ref<T>& out, std::string& err)
    {
        bool isNull = false;
        Component* c = detail::componentFromValue(v, typeOf<T>(), err, isNull);
        // Null without isNull is a failure, and out keeps its old value; null with isNull is a
        // valid way to clear the field.
        if (!c && !isNull)
            return false;
        out = c ? static_cast<T*>(c) : nullptr;
        return true;
    }
    static bool fromJson(const Json& j, Ref<T>& out, LoadContext& ctx, std::string& err)
    {
        // Cleared before anything else, so a JSON null needs no further work and the field reads
        // as null until the deferred lookup fills it.
        out = nullptr;
        // The callback writes through this address after fromJson has returned, so the field must
        // not be moved or destroyed before then. This is why the container and data codecs load
        // JSON in place and not through a temporary.
        Ref<T>* place = &out;
        return detail::referenceFromJson(
            j, ctx,
            [place](GameObject* o, std::string& e)
            {
                // The type check happens here, at the deferred stage, so an object that lacks the
                // component is reported then. The static_cast below relies on it.
                Component* c = detail::componentOn(o, typeOf<T>(), e);
                if (!c)
                    return false;
                *place = static_cast<T*>(c);
                return true;
            },
            err);
    }
};

// The two readers differ on purpose: fromValue builds a temporary and replaces the list only on
// success, while fromJson fills the real list because deferred references keep the addresses of
// its elements.
template <class T, class A> struct Codec<std::vector<T, A>>
{
    static std::string kind() { return "list of " + Codec<T>::kind(); }
    static Value toValue(const std::vector<T, A>& v)
    {
        Value::List l;
        l.items.reserve(v.size());
        for (const auto& x : v)
            l.items.push_back(Codec<T>::toValue(x));
        return Value(std::move(l));
    }
    static bool fromValue(const Value& v, std::vector<T, A>& out, std::string& err)
    {
        if (!v.isList())
        {
            err = "expected a list, got " + v.kindName();
            return false;
        }
        std::vector<T, A> tmp(v.asList().items.size());
        for (std::size_t i = 0; i < tmp.size(); ++i)
        {
            T item{};
            if (!Codec<T>::fromValue(v.asList().items[i], item, err))
            {
                // Prefixes nest from the inside out: a bad item 0 in the list at index 1 reads
                // "[1]: [0]: expected an int, got text".
                detail::prefixItem(i, err);
                return false;
            }
            tmp[i] = std::move(item);
        }
        out = std::move(tmp);
        return true;
    }
    static bool fromJson(const Json& j, std::vector<T, A>& out, LoadContext& ctx, std::string& err)
    {
        if (!j.is_array())
        {
            err = "expected a list, got " + detail::jsonKind(j);
            return false;
        }
        // Sized first so deferred references can point at stable elements.
        out.clear();
        // Clearing first makes every element start from its default, so a data item that omits a
        // key gets the default and not what the slot held before. After this the list must not
        // grow or shrink until deferred references are filled.
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!Codec<T>::fromJson(j[i], out[i], ctx, err))
            {
                detail::prefixItem(i, err);
                return false;
            }
        return true;
    }
};

/// Fixed-size arrays hold their size; a scene file may give fewer elements, not more.
template <class T, std::size_t N> struct Codec<std::array<T, N>>
{
    static std::string kind() { return "array of " + Codec<T>::kind(); }
    static Value toValue(const std::array<T, N>& v)
    {
        Value::List l;
        for (const auto& x : v)
            l.items.push_back(Codec<T>::toValue(x));
        return Value(std::move(l));
    }
    static bool fromValue(const Value& v, std::array<T, N>& out, std::string& err)
    {
        if (!v.isList() || v.asList().items.size() > N)
        {
            err = "expected a list of at most " + std::to_string(N) + " items";
            return false;
        }
        // Starts from the current contents, so a short list replaces only the front: {1, 2, 3, 4}
        // given {9, 8} becomes {9, 8, 3, 4}. A failure in any item leaves out unchanged.
        std::array<T, N> tmp = out;
        for (std::size_t i = 0; i < v.asList().items.size(); ++i)
            if (!Codec<T>::fromValue(v.asList().items[i], tmp[i], err))
                return false;
        out = tmp;
        return true;
    }
    static bool fromJson(const Json& j, std::array<T, N>& out, LoadContext& ctx, std::string& err)
    {
        if (!j.is_array() || j.size() > N)
        {
            err = "expected a list of at most " + std::to_string(N) + " items";
            return false;
        }
        // Loads into the array itself, so references inside it can be filled later. Elements past
        // the end of the JSON list keep their values, and items before a failing one stay loaded.
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!Codec<T>::fromJson(j[i], out[i], ctx, err))
                return false;
        return true;
    }
};

/// Plain data classes registered with ZV_DATA: a JSON object in scene files, a record in scripts.
template <class T>
struct Codec<T, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Component, T> &&
                                 std::is_same_v<decltype(T::staticType()), const TypeInfo&>>>
{
    /// The data class may be registered after a type whose field holds it.
    static std::string kind() { return TypeSlot<T>::info ? TypeSlot<T>::info->name : std::string("record"); }
    // Fields are stored by position, without names, in the order they were registered. fromValue
    // relies on that same order.
    static Value toValue(const T& d)
    {
        Value::Record r;
        r.type = &typeOf<T>();
        for (const FieldInfo& f : typeOf<T>().fields)
            r.fields.push_back(f.get(&d));
        return Value(std::move(r));
    }
    static bool fromValue(const Value& v, T& out, std::string& err)
    {
        // Types are compared by the address of their TypeInfo, so a record of another type is
        // refused even if its fields look alike.
        if (!v.isRecord() || v.asRecord().type != &typeOf<T>())
        {
            err = "expected a " + typeOf<T>().name + ", got " + v.kindName();
            return false;
        }
        // Works on a copy so that a bad field leaves out as it was. A record with fewer fields
        // than the type changes only the leading ones.
        T tmp = out;
        const auto& fields = typeOf<T>().fields;
        for (std::size_t i = 0; i < fields.size() && i < v.asRecord().fields.size(); ++i)
            if (!fields[i].set(&tmp, v.asRecord().fields[i], err))
            {
                err = fields[i].name + ": " + err;
                return false;
            }
        out = std::move(tmp);
        return true;
    }
    static bool fromJson(const Json& j, T& out, LoadContext& ctx, std::string& err)
    {
        if (!j.is_object())
        {
            err = "expected an object with the fields of " + typeOf<T>().name + ", got " + detail::jsonKind(j);
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            // A field that is not public is reported as unknown, the same as a misspelt key. Keys
            // that the file omits leave their fields at the values they already have.
            const FieldInfo* f = typeOf<T>().field(it.key());
            if (!f || !f->isPublic)
            {
                err = "unknown field \"" + it.key() + "\" of " + typeOf<T>().name;
                return false;
            }
            if (!f->load(&out, it.value(), ctx, err))
            {
                // Adds the key to the inner message, so errors build up a path such as "items:
                // [2]: expected an int, got text".
                err = it.key() + ": " + err;
                return false;
            }
        }
        return true;
    }
};

// ---------------------------------------------------------------------------------------------
// Operations: argument types come from the member function's signature.

namespace detail
{
// Drops the reference and const, so a parameter of type const std::string& is held as a plain
// std::string that can be default-constructed and filled.
template <class A> using ArgT = std::remove_cv_t<std::remove_reference_t<A>>;

// Stored is what an argument is converted into, and pass turns it into what the function receives.
// It passes an lvalue, so parameters taken by value and by reference both work.
template <class A> struct ArgCodec
{
    using Stored = ArgT<A>;
    static std::string kind() { return Codec<Stored>::kind(); }
    static bool convert(const Value& v, Stored& out, std::string& err) { return Codec<Stored>::fromValue(v, out, err); }
    static Stored& pass(Stored& s) { return s; }
};
/// Raw pointers in an operation's signature arrive as handles and are passed as pointers.
template <class P> struct ArgCodec<P*>
{
    using Stored = Ref<P>;
    static std::string kind() { return Codec<Stored>::kind(); }
    static bool convert(const Value& v, Stored& out, std::string& err) { return Codec<Stored>::fromValue(v, out, err); }
    // The handle is turned into a pointer only as the call is made, after all arguments have been
    // converted.
    static P* pass(Stored& s) { return s.get(); }
};

// A trial run: converts the arguments into throwaway storage and calls nothing. The caller must
// have checked the count, since args is indexed without a check.
template <class... A, std::size_t... I>
bool convertsTo(const std::vector<Value>& args, std::string& err, std::index_sequence<I...>)
{
    std::tuple<typename ArgCodec<ArgT<A>>::Stored...> stored;
    // The fold runs from left to right, and ok && skips the remaining conversions after the first
    // failure, so err describes the first bad argument.
    bool ok = true;
    ((ok = ok && ArgCodec<ArgT<A>>::convert(args[I], std::get<I>(stored), err)), ...);
    return ok;
}

template <class T, class... A, std::size_t... I>
bool callWith(T* self, void (T::*fn)(A...), const std::vector<Value>& args, std::string& err, std::index_sequence<I...>)
{
    // Holds the converted arguments for the whole call, so reference parameters stay valid until
    // the function returns.
    std::tuple<typename ArgCodec<ArgT<A>>::Stored...> stored;
    bool ok = true;
    ((ok = ok && ArgCodec<ArgT<A>>::convert(args[I], std::get<I>(stored), err)), ...);
    // The function runs only when all arguments have converted, so a bad last argument has no
    // partial effect. True means the call was made; operations return void and report nothing
    // back.
    if (!ok)
        return false;
    (self->*fn)(ArgCodec<ArgT<A>>::pass(std::get<I>(stored))...);
    return true;
}
} // namespace detail

// Writes into a TypeInfo owned elsewhere and keeps no state of its own, so it can be dropped after
// registerType. What it stores are closures that capture a member pointer or variable, never an
// object; the object is passed in on each use.
template <class T> class TypeBuilder
{
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}
    TypeInfo& info() { return m_info; }

    /// Inherit the fields and operations of a base type, registered before or after this one.
    template <class B> TypeBuilder& base()
    {
        static_assert(std::is_base_of_v<B, T>);
        // The slot's address is kept along with its present content, because base is null when B
        // has not been registered yet; the slot shows the base once it has been.
        m_info.baseSlot = &TypeSlot<B>::info;
        m_info.base = TypeSlot<B>::info;
        return *this;
    }

    /// Properties by names that no field lists (TypeInfo::readNamed, writeNamed).
    TypeBuilder& namedProperties(std::function<bool(const T&, std::string_view, Value&)> read,
                                 std::function<bool(T&, std::string_view, const Value&, std::string&)> write)
    {
        // The downcast is unchecked: self must really be a T. The same holds for writeNamed.
        m_info.readNamed = [read](const Component& self, std::string_view n, Value& out)
        { return read(static_cast<const T&>(self), n, out); };
        m_info.writeNamed = [write](Component& self, std::string_view n, const Value& v, std::string& err)
        { return write(static_cast<T&>(self), n, v, err); };
        return *this;
    }

    template <class F> TypeBuilder& field(std::string name, F T::*member, Field access = Field::Public)
    {
        FieldInfo f;
        f.name = std::move(name);
        f.isPublic = access == Field::Public;
        // Both the text and the function that makes it are kept. A reference to a type not yet
        // registered says "component" now, while calling kindOf later gives the real name.
        f.kind = Codec<F>::kind();
        f.kindOf = &Codec<F>::kind;
        f.get = [member](const void* self) { return Codec<F>::toValue(cast(self)->*member); };
        f.set = [member](void* self, const Value& v, std::string& err)
        { return Codec<F>::fromValue(v, cast(self)->*member, err); };
        f.load = [member](void* self, const Json& j, LoadContext& ctx, std::string& err)
        { return Codec<F>::fromJson(j, cast(self)->*member, ctx, err); };
        // copy is set only for types that PlainCopy allows, so code that uses it must handle
        // fields without one.
        if constexpr (detail::PlainCopy<F>::value)
            f.copy = [member](const void* from, void* to) { cast(to)->*member = cast(from)->*member; };
        add(std::move(f));
        return *this;
    }

    /// A process-wide value reachable as Type::name.
    template <class F> TypeBuilder& staticField(std::string name, F* var)
    {
        FieldInfo f;
        f.name = std::move(name);
        f.isStatic = true;
        f.kind = Codec<F>::kind();
        f.kindOf = &Codec<F>::kind;
        // The object pointer is ignored here and in set and load. The closures keep only the
        // variable's address, so it must outlive the registration.
        f.get = [var](const void*) { return Codec<F>::toValue(*var); };
        f.set = [var](void*, const Value& v, std::string& err) { return Codec<F>::fromValue(v, *var, err); };
        f.load = [var](void*, const Json& j, LoadContext& ctx, std::string& err)
        { return Codec<F>::fromJson(j, *var, ctx, err); };
        add(std::move(f));
        return *this;
    }

    /// A value computed by the component (read-only unless a setter is given).
    TypeBuilder& property(std::string name, std::string kind, std::function<Value(const T&)> getter,
                          std::function<bool(T&, const Value&, std::string&)> setter = {})
    {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = std::move(kind);
        // Marked not public, so the data codec's JSON reader refuses it by name as an unknown
        // field.
        f.isPublic = false;
        f.get = [getter](const void* self) { return getter(*cast(self)); };
        // The name is copied into the closure because f is moved away below. A default-constructed
        // setter tests as false, which makes the property read-only.
        f.set = [setter, n = f.name](void* self, const Value& v, std::string& err)
        {
            if (!setter)
            {
                err = n + " is read-only";
                return false;
            }
            return setter(*cast(self), v, err);
        };
        // Loading is refused even when a setter was given; the setter serves set alone.
        f.load = [n = f.name](void*, const Json&, LoadContext&, std::string& err)
        {
            err = n + " cannot be set from a scene file";
            return false;
        };
        add(std::move(f));
        return *this;
    }

    template <class... A> TypeBuilder& operation(std::string name, void (T::*fn)(A...))
    {
        static_assert(std::is_base_of_v<Component, T>, "operations belong to components");
        // Argument kinds are kept as text and as functions. The duplicate test below compares the
        // functions, because references to two types that are not yet registered would both read
        // "component" and look the same.
        OperationInfo op;
        op.name = std::move(name);
        (op.argKinds.push_back(detail::ArgCodec<detail::ArgT<A>>::kind()), ...);
        (op.argKindOf.push_back(&detail::ArgCodec<detail::ArgT<A>>::kind), ...);
        // Answers whether these arguments fit without needing an object or running anything, which
        // makes it possible to choose between forms that share a name.
        op.accepts = [n = op.name](const std::vector<Value>& args, std::string& err)
        {
            if (args.size() != sizeof...(A))
            {
                err = n + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
                return false;
            }
            return detail::convertsTo<A...>(args, err, std::index_sequence_for<A...>{});
        };
        op.call = [fn, n = op.name](Component* self, const std::vector<Value>& args, std::string& err)
        {
            // Must come before callWith, which reads args[0] up to the number of parameters
            // without looking at the size.
            if (args.size() != sizeof...(A))
            {
                err = n + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
                return false;
            }
            return detail::callWith(static_cast<T*>(self), fn, args, err, std::index_sequence_for<A...>{});
        };
        // Forms of one name differ in their arguments; the same name with the same ones is a mistake.
        for (auto& o : m_info.operations)
            if (o.name == op.name && o.argKindOf == op.argKindOf)
                Registry::reportError(m_info.name + ": operation " + op.name + " registered twice");
        m_info.operations.push_back(std::move(op));
        return *this;
    }

private:
    static T* cast(void* p)
    {
        // For components the void* must have been made from a Component*, so it is turned back
        // into that before the downcast. Going straight to T* would give a wrong address where the
        // Component part is not at the start of T. Data classes pass a T* directly.
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(p));
        else
            return static_cast<T*>(p);
    }
    static const T* cast(const void* p)
    {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<const T*>(static_cast<const Component*>(p));
        else
            return static_cast<const T*>(p);
    }
    void add(FieldInfo f)
    {
        // Looks only at the fields registered on this type itself, not at those of a base.
        for (auto& o : m_info.fields)
            if (o.name == f.name)
                Registry::reportError(m_info.name + ": field " + f.name + " registered twice");
        // The order of these calls fixes each field's index, which is its position in a data
        // record.
        m_info.fields.push_back(std::move(f));
    }
    TypeInfo& m_info;
};

template <class T> TypeInfo& Registry::add(std::string_view name)
{
    static_assert(std::is_base_of_v<Component, T>);
    auto& t = table();
    if (t.count(name))
        reportError("component type " + std::string(name) + " registered twice");
    // Allocated separately and owned by the table through a pointer, so ref and the address in
    // TypeSlot stay valid when the table gains more types.
    auto info = std::make_unique<TypeInfo>();
    TypeInfo& ref = *info;
    ref.name = std::string(name);
    ref.isComponent = true;
    ref.create = [] { return std::unique_ptr<Component>(new T()); };
    // A pointer to an inherited member has the type of the class that declares it. If T does not
    // override fixedUpdate, this is a Component pointer and the flag is false; an override in T or
    // in a class between makes it true. The two flags below work alike.
    ref.hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
    ref.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    ref.hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
    // Published before registerType runs, so a type with a field that refers to itself already
    // finds its own name.
    TypeSlot<T>::info = &ref;
    t[std::string(name)] = std::move(info);
    TypeBuilder<T> b(ref);
    T::registerType(b);
    return ref;
}

// The same steps as for components, but without a create function or update flags: data values
// live inside the fields that hold them.
template <class T> TypeInfo& Registry::addData(std::string_view name)
{
    auto& t = table();
    if (t.count(name))
        reportError("data type " + std::string(name) + " registered twice");
    auto info = std::make_unique<TypeInfo>();
    TypeInfo& ref = *info;
    ref.name = std::string(name);
    TypeSlot<T>::info = &ref;
    t[std::string(name)] = std::move(info);
    TypeBuilder<T> b(ref);
    // Runs last, when the name and slot are in place, since the builder uses the name in its error
    // reports.
    T::registerType(b);
    return ref;
}

} // namespace zorvel
