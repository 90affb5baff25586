#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Value.h"

// The type registry as components and their users see it: what a type, a field and an operation
// are, and how to find them by name. Registering a type (its fields' codecs, the JSON they read)
// is in engine/core/TypeBuilder.h, which only sources include.

namespace zorvel
{
class GameObject;
using Json = nlohmann::json;

/// What a field loader needs from the scene loader: a place for error messages and a way to
/// resolve object paths once every object of the file exists.
class LoadContext
{
public:
    virtual ~LoadContext() = default;
    /// Resolve `path` once the scene's objects exist, then call apply with the object (never null:
    /// an unresolved path is reported by the loader itself).
    virtual void deferObject(const std::string& path, std::function<bool(GameObject*, std::string& err)> apply) = 0;
};

enum class Field
{
    Public,
    Private
};

struct FieldInfo
{
    std::string name;
    bool isPublic = true;
    bool isStatic = false;
    std::string kind; ///< for messages: "int", "float", "object", "list of int", ...
    /// Names the kind once every type is registered (a reference's kind is its type's name).
    std::string (*kindOf)() = nullptr;
    std::function<Value(const void* self)> get;
    std::function<bool(void* self, const Value& v, std::string& err)> set;
    std::function<bool(void* self, const Json& j, LoadContext& ctx, std::string& err)> load;
    /// Copies the field from one instance to another as it is, for copies of templates; set only for
    /// fields with no reference to remap (numbers, text, vectors, assets), empty otherwise.
    std::function<void(const void* from, void* to)> copy;
};

/// An operation reached by name (buttons, animation events, delayed calls, scripts). Several may
/// share a name when they take different arguments; the caller's arguments pick one
/// (TypeInfo::operationFor).
struct OperationInfo
{
    std::string name;
    std::vector<std::string> argKinds;
    std::vector<std::string (*)()> argKindOf; ///< as FieldInfo::kindOf, one per argument
    /// Whether the arguments convert to the parameters, without calling: how forms of one name are
    /// told apart. False with err saying which argument does not fit.
    std::function<bool(const std::vector<Value>& args, std::string& err)> accepts;
    std::function<bool(Component* self, const std::vector<Value>& args, std::string& err)> call;
};

struct TypeInfo
{
    std::string name;
    const TypeInfo* base = nullptr;
    /// Where the base type's registration will be: it may come later in the list, and resolves
    /// when registration ends (Registry::finish).
    const TypeInfo* const* baseSlot = nullptr;
    bool isComponent = false;
    bool hasFixedUpdate = false;
    bool hasUpdate = false;
    bool hasLateUpdate = false;
    bool builtIn = false; ///< an engine component (Rigidbody, Text, ...) rather than a game one
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    /// Properties by names that no field lists (an Animator's `param.NAME`): read is false when the
    /// name is not one of them; write is false with err. Either may be empty.
    std::function<bool(const Component& self, std::string_view name, Value& out)> readNamed;
    std::function<bool(Component& self, std::string_view name, const Value& v, std::string& err)> writeNamed;

    /// Field by name, searching base types too.
    const FieldInfo* field(std::string_view n) const;
    /// The first operation of that name, base types searched too (one of several forms: see below).
    const OperationInfo* operation(std::string_view n) const;
    /// Every form of the operation of that name: this type's in registration order, then its bases'.
    std::vector<const OperationInfo*> overloads(std::string_view n) const;
    /// The form of `n` that takes `args`: the first with as many parameters whose kinds the arguments
    /// convert to. Null with err when no form has that name, none takes that many arguments, or the
    /// arguments fit none.
    const OperationInfo* operationFor(std::string_view n, const std::vector<Value>& args, std::string& err) const;
    /// The form of `n` that takes `count` arguments, whatever their kinds (a delayed call passes none).
    const OperationInfo* operationTaking(std::string_view n, std::size_t count) const;
    bool derivesFrom(const TypeInfo& other) const;
    /// Every field, base types' first.
    std::vector<const FieldInfo*> allFields() const;
    /// allFields() without building the list.
    template <class F> void forEachField(F&& fn) const
    {
        if (base)
            base->forEachField(fn);
        for (const FieldInfo& f : fields)
            fn(f);
    }
};

template <class T> class TypeBuilder;

class Registry
{
public:
    static const TypeInfo* find(std::string_view name);
    static const std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& all();
    /// Problems found while registering (duplicate type, field or operation names, a base type
    /// that was never registered).
    static const std::vector<std::string>& errors();
    static void reportError(std::string e);
    /// Registers a component type (engine/core/TypeBuilder.h).
    template <class T> static TypeInfo& add(std::string_view name);
    /// Registers a plain data class carried in fields (engine/core/TypeBuilder.h).
    template <class T> static TypeInfo& addData(std::string_view name);
    /// Registration has ended: links every type to its base and names every field's kind, whatever
    /// order the types came in. Types added later (a test's probe) are linked by the next call.
    /// False when a problem was found (errors()).
    static bool finish();

private:
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& table();
};

template <class T> struct TypeSlot
{
    static inline const TypeInfo* info = nullptr;
};
template <class T> const TypeInfo& typeOf()
{
    return *TypeSlot<T>::info;
}

/// How a C++ field type converts to and from Value and scene-file JSON (engine/core/TypeBuilder.h).
template <class T, class = void> struct Codec;

/// Names of an enumeration's values, for scene files and scripts ("Up" or 1).
template <class E> struct EnumNames; // specialise: static std::vector<std::pair<int, const char*>> entries();

namespace detail
{
std::string jsonKind(const Json& j);
} // namespace detail

namespace detail
{
/// Field types that a copy of a template takes over as they are: nothing in them names an object,
/// so nothing needs pointing at the copies. Everything else goes through Value and is remapped.
template <class F> struct PlainCopy : std::bool_constant<std::is_arithmetic_v<F> || std::is_enum_v<F>>
{
};
template <> struct PlainCopy<std::string> : std::true_type
{
};
template <> struct PlainCopy<glm::vec3> : std::true_type
{
};
template <> struct PlainCopy<glm::vec4> : std::true_type
{
};
template <class T, class A> struct PlainCopy<std::vector<T, A>> : PlainCopy<T>
{
};
template <class T, std::size_t N> struct PlainCopy<std::array<T, N>> : PlainCopy<T>
{
};
} // namespace detail

/// Defines T::staticType() for a registered type; put it in the type's source file.
#define ZV_DEFINE_TYPE(T)                                                                                              \
    const ::zorvel::TypeInfo& T::staticType()                                                                          \
    {                                                                                                                  \
        return ::zorvel::typeOf<T>();                                                                                  \
    }
} // namespace zorvel
