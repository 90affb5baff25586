#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"

namespace zorvel
{
/// Physics layers by name. The first few are fixed; any other name a scene uses gets the next free
/// number the first time it is seen, up to 32 layers.
class Layers
{
public:
    /// -1 when the table is full.
    static int index(std::string_view name);
    /// Index of a known name, -1 otherwise (does not add).
    static int lookup(std::string_view name);
    static std::string name(int index);
};

struct LayerMask
{
    std::uint32_t bits = 0xffffffffu;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    static LayerMask of(std::initializer_list<std::string_view> names);
};

template <> struct Codec<LayerMask>
{
    static std::string kind() { return "layer mask"; }
    static Value toValue(LayerMask m) { return Value(static_cast<std::int64_t>(m.bits)); }
    static bool fromValue(const Value& v, LayerMask& out, std::string& err);
    static bool fromJson(const Json& j, LayerMask& out, LoadContext&, std::string& err);
};

namespace detail
{
template <> struct PlainCopy<LayerMask> : std::true_type
{
};
} // namespace detail
} // namespace zorvel
