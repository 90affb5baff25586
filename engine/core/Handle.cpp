#include "engine/core/Handle.h"

#include "engine/core/Assert.h"

namespace zorvel
{
namespace
{
/// Slots for a busy level from the start (a level holds a few thousand objects and components), so
/// the table rarely grows while one is played.
constexpr std::size_t kSlotsReserved = 8192;
} // namespace

std::vector<SlotTable::Slot>& SlotTable::table()
{
    static std::vector<Slot> t = []
    {
        std::vector<Slot> v;
        v.reserve(kSlotsReserved);
        v.resize(1); // slot 0 stays empty: a default handle names nothing
        return v;
    }();
    return t;
}

std::vector<std::uint32_t>& SlotTable::freeList()
{
    static std::vector<std::uint32_t> f = []
    {
        std::vector<std::uint32_t> v;
        v.reserve(kSlotsReserved);
        return v;
    }();
    return f;
}

SlotId SlotTable::add(Handled* h)
{
    auto& t = table();
    auto& f = freeList();
    std::uint32_t index;
    if (!f.empty())
    {
        index = f.back();
        f.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(t.size());
        t.push_back({});
    }
    // A free slot holds nothing: its last owner bumped the generation when it went.
    ZV_ASSERT(t[index].ptr == nullptr);
    t[index].ptr = h;
    return SlotId{index, t[index].gen};
}

void SlotTable::remove(SlotId id)
{
    auto& t = table();
    // Only a slot's owner removes it, once, with the generation it was given.
    ZV_ASSERT(id.index != 0 && id.index < t.size() && t[id.index].gen == id.gen && t[id.index].ptr != nullptr);
    if (id.index == 0 || id.index >= t.size() || t[id.index].gen != id.gen)
        return;
    t[id.index].ptr = nullptr;
    ++t[id.index].gen;
    freeList().push_back(id.index);
}

std::size_t SlotTable::liveCount()
{
    return table().size() - 1 - freeList().size();
}

Handled::Handled() : m_id(SlotTable::add(this)) {}

Handled::~Handled()
{
    SlotTable::remove(m_id);
}
} // namespace zorvel
