#include "engine/core/Value.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
std::string formatFloat(double d)
{
    if (std::isnan(d))
        return "NaN";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", d);
    std::string s = buf;
    if (s == "-0")
        s = "0";
    return s;
}

Value Value::object(const GameObject* o)
{
    return o ? Value(ObjectRef{o->slotId()}) : Value();
}

Value Value::component(const Component* c)
{
    return c ? Value(ComponentRef{c->slotId()}) : Value();
}

std::int64_t Value::asInt() const
{
    if (isInt())
        return std::get<std::int64_t>(m_v);
    if (isFloat())
        return static_cast<std::int64_t>(std::get<double>(m_v));
    if (isEnum())
        return asEnum().value;
    if (isBool())
        return asBool() ? 1 : 0;
    return 0;
}

double Value::asNumber() const
{
    if (isFloat())
        return std::get<double>(m_v);
    return static_cast<double>(asInt());
}

GameObject* Value::asObject() const
{
    if (isObject())
    {
        auto* o = static_cast<GameObject*>(SlotTable::get(std::get<ObjectRef>(m_v).id));
        return o && !o->isDestroyed() ? o : nullptr;
    }
    if (isComponent())
        if (Component* c = asComponent())
            return c->gameObject();
    return nullptr;
}

Component* Value::asComponent() const
{
    if (!isComponent())
        return nullptr;
    auto* c = static_cast<Component*>(SlotTable::get(std::get<ComponentRef>(m_v).id));
    return c && !c->isDestroyed() ? c : nullptr;
}

std::string Value::kindName() const
{
    if (isNull())
        return "null";
    if (isBool())
        return "bool";
    if (isInt())
        return "int";
    if (isFloat())
        return "float";
    if (isText())
        return "text";
    if (isVec3())
        return "vector";
    if (isVec4())
        return "colour";
    if (isObject())
        return "object";
    if (isComponent())
        return "component";
    if (isEnum())
        return "enum";
    if (isList())
        return "list";
    return "record";
}

std::string Value::toString() const
{
    if (isNull())
        return "null";
    if (isBool())
        return asBool() ? "true" : "false";
    if (isInt())
        return std::to_string(asInt());
    if (isFloat())
        return formatFloat(asNumber());
    if (isText())
        return asText();
    if (isVec3())
    {
        auto v = asVec3();
        return "(" + formatFloat(v.x) + ", " + formatFloat(v.y) + ", " + formatFloat(v.z) + ")";
    }
    if (isVec4())
    {
        auto v = asVec4();
        return "(" + formatFloat(v.x) + ", " + formatFloat(v.y) + ", " + formatFloat(v.z) + ", " + formatFloat(v.w) +
               ")";
    }
    if (isObject())
    {
        GameObject* o = asObject();
        return o ? o->path() : "null";
    }
    if (isComponent())
    {
        Component* c = asComponent();
        return c ? c->gameObject()->path() + ":" + c->type().name : "null";
    }
    if (isEnum())
        return asEnum().name;
    if (isList())
    {
        std::string s = "[";
        const auto& items = asList().items;
        for (std::size_t i = 0; i < items.size(); ++i)
            s += (i ? ", " : "") + items[i].toString();
        return s + "]";
    }
    const Record& r = asRecord();
    std::string s = "{";
    for (std::size_t i = 0; i < r.fields.size(); ++i)
        s += (i ? ", " : "") + (r.type ? r.type->fields[i].name : std::string("?")) + ": " + r.fields[i].toString();
    return s + "}";
}
} // namespace zorvel
