/*
 * Maps layer names to bit numbers 0 to 31 in one table shared by the whole program, and builds
 * layer masks from names in code, script values or JSON. All three routes go through
 * Layers::index, so naming an unknown layer in a mask also registers it. Numbers therefore depend
 * on the order in which new names are first met.
 */
#include "engine/core/Layers.h"
#include "engine/core/TypeBuilder.h"

#include <array>

namespace zorvel
{
namespace
{
std::array<std::string, 32>& names()
{
    static std::array<std::string, 32> n = []
    {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}
} // namespace

int Layers::lookup(std::string_view name)
{
    auto& n = names();
    // Unnamed slots are skipped, so an empty name is never found.
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name)
            return i;
    return -1;
}

int Layers::index(std::string_view name)
{
    if (int i = lookup(name); i >= 0)
        return i;
    if (name.empty())
        return -1;
    auto& n = names();
    // New names take the first free slot from 8 up, at most 24 of them. Unnamed slots below 8 are
    // not handed out.
    for (int i = 8; i < 32; ++i)
        if (n[i].empty())
        {
            n[i] = std::string(name);
            return i;
        }
    return -1;
}

std::string Layers::name(int index)
{
    if (index < 0 || index >= 32)
        return {};
    return names()[index];
}

LayerMask LayerMask::of(std::initializer_list<std::string_view> layerNames)
{
    LayerMask m;
    m.bits = 0;
    // A name that gets no slot is left out of the mask without an error.
    for (auto n : layerNames)
        if (int i = Layers::index(n); i >= 0)
            m.bits |= 1u << i;
    return m;
}

bool Codec<LayerMask>::fromValue(const Value& v, LayerMask& out, std::string& err)
{
    if (v.isInt())
    {
        // An integer is taken as the raw bits: 5 means layers 0 and 2.
        out.bits = static_cast<std::uint32_t>(v.asInt());
        return true;
    }
    if (v.isList())
    {
        // Collected in a local mask, so a bad item leaves out unchanged, though names registered
        // before it stay. "Default" and "UI" give 1 | 32 = 33.
        LayerMask m;
        m.bits = 0;
        for (const Value& item : v.asList().items)
        {
            int i = item.isText() ? Layers::index(item.asText()) : -1;
            if (i < 0)
            {
                err = "expected layer names, got " + item.toString();
                return false;
            }
            m.bits |= 1u << i;
        }
        out = m;
        return true;
    }
    err = "expected a list of layer names, got " + v.kindName();
    return false;
}

bool Codec<LayerMask>::fromJson(const Json& j, LayerMask& out, LoadContext&, std::string& err)
{
    if (j.is_number_integer())
    {
        // Reading 64 bits first lets both -1 and 4294967295 mean all 32 layers.
        out.bits = static_cast<std::uint32_t>(j.get<std::int64_t>());
        return true;
    }
    if (!j.is_array())
    {
        err = "expected a list of layer names, got " + detail::jsonKind(j);
        return false;
    }
    LayerMask m;
    m.bits = 0;
    for (const auto& item : j)
    {
        if (!item.is_string())
        {
            err = "expected layer names, got " + detail::jsonKind(item);
            return false;
        }
        int i = Layers::index(item.get<std::string>());
        if (i < 0)
        {
            err = "no room for layer \"" + item.get<std::string>() + "\" (32 layers at most)";
            return false;
        }
        m.bits |= 1u << i;
    }
    out = m;
    return true;
}
} // namespace zorvel
