#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace zorvel
{
class GameObject;
class Component;
struct TypeInfo;

/// A handle: slot index plus generation. It reads as absent once its target is destroyed,
/// so no stored reference can dangle.
struct SlotId
{
    std::uint32_t index = 0; ///< 0 is never a live slot
    std::uint32_t gen = 0;
    bool operator==(const SlotId&) const = default;
};

/// A dynamically typed value: what reflection reads and writes, what scripts print and compare.
class Value
{
public:
    struct ObjectRef
    {
        SlotId id;
    };
    struct ComponentRef
    {
        SlotId id;
    };
    struct List
    {
        std::vector<Value> items;
    };
    struct Record
    {
        const TypeInfo* type = nullptr;
        std::vector<Value> fields; ///< in the type's field order
    };
    struct Enum
    {
        int value = 0;
        std::string name;
    };

    Value() = default;
    Value(bool b) : m_v(b) {}
    Value(int i) : m_v(static_cast<std::int64_t>(i)) {}
    Value(std::int64_t i) : m_v(i) {}
    Value(float f) : m_v(static_cast<double>(f)) {}
    Value(double d) : m_v(d) {}
    Value(std::string s) : m_v(std::move(s)) {}
    Value(const char* s) : m_v(std::string(s)) {}
    Value(glm::vec3 v) : m_v(v) {}
    Value(glm::vec4 v) : m_v(v) {}
    Value(ObjectRef r) : m_v(r) {}
    Value(ComponentRef r) : m_v(r) {}
    Value(Enum e) : m_v(std::make_shared<Enum>(std::move(e))) {}
    Value(List l) : m_v(std::make_shared<List>(std::move(l))) {}
    Value(Record r) : m_v(std::make_shared<Record>(std::move(r))) {}

    static Value object(const GameObject* o);
    static Value component(const Component* c);

    bool isNull() const { return std::holds_alternative<std::monostate>(m_v); }
    bool isBool() const { return std::holds_alternative<bool>(m_v); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(m_v); }
    bool isFloat() const { return std::holds_alternative<double>(m_v); }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isText() const { return std::holds_alternative<std::string>(m_v); }
    bool isVec3() const { return std::holds_alternative<glm::vec3>(m_v); }
    bool isVec4() const { return std::holds_alternative<glm::vec4>(m_v); }
    bool isObject() const { return std::holds_alternative<ObjectRef>(m_v); }
    bool isComponent() const { return std::holds_alternative<ComponentRef>(m_v); }
    bool isEnum() const { return std::holds_alternative<std::shared_ptr<Enum>>(m_v); }
    bool isList() const { return std::holds_alternative<std::shared_ptr<List>>(m_v); }
    bool isRecord() const { return std::holds_alternative<std::shared_ptr<Record>>(m_v); }

    bool asBool() const { return std::get<bool>(m_v); }
    std::int64_t asInt() const; ///< ints, enums, and floats truncated
    double asNumber() const;    ///< ints, floats, enums
    const std::string& asText() const { return std::get<std::string>(m_v); }
    glm::vec3 asVec3() const { return std::get<glm::vec3>(m_v); }
    glm::vec4 asVec4() const { return std::get<glm::vec4>(m_v); }
    const Enum& asEnum() const { return *std::get<std::shared_ptr<Enum>>(m_v); }
    const List& asList() const { return *std::get<std::shared_ptr<List>>(m_v); }
    List& asList() { return mutableShared<List>(); }
    const Record& asRecord() const { return *std::get<std::shared_ptr<Record>>(m_v); }
    Record& asRecord() { return mutableShared<Record>(); }
    /// The live object this value names (an object, or a component's object); null when gone.
    GameObject* asObject() const;
    /// The live component; null when gone or not a component value.
    Component* asComponent() const;

    /// Text as the automation driver prints it.
    std::string toString() const;
    /// A short name of the kind, for error messages ("int", "text", "object"...).
    std::string kindName() const;

private:
    template <class T> T& mutableShared()
    {
        auto& p = std::get<std::shared_ptr<T>>(m_v);
        if (p.use_count() > 1)
            p = std::make_shared<T>(*p);
        return *p;
    }

    std::variant<std::monostate, bool, std::int64_t, double, std::string, glm::vec3, glm::vec4, ObjectRef, ComponentRef,
                 std::shared_ptr<Enum>, std::shared_ptr<List>, std::shared_ptr<Record>>
        m_v;
};

/// Prints a float the way values print: up to 6 significant digits.
std::string formatFloat(double d);
} // namespace zorvel
