#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Pool.h"
#include "engine/core/Value.h"

namespace zorvel
{
/// Anything a handle can name: scene objects and components. The slot table maps a slot id to
/// the live thing; destroying it bumps the slot's generation so every old handle reads as absent.
/// Their memory comes from the pool: levels copy and destroy objects and components all the time.
class Handled : public Pooled
{
public:
    Handled();
    virtual ~Handled();
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;
    SlotId slotId() const { return m_id; }

private:
    SlotId m_id;
};

class SlotTable
{
public:
    static SlotId add(Handled* h);
    static void remove(SlotId id);
    static Handled* get(SlotId id)
    {
        auto& slots = table();
        if (id.index == 0 || id.index >= slots.size())
            return nullptr;
        const Slot& s = slots[id.index];
        return s.gen == id.gen ? s.ptr : nullptr;
    }
    static std::size_t liveCount();

private:
    struct Slot
    {
        Handled* ptr = nullptr;
        std::uint32_t gen = 1;
    };
    static std::vector<Slot>& table();
    static std::vector<std::uint32_t>& freeList();
};

/// A handle to an object or component of type T: what game code stores instead of a pointer.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p)
    {
        if (p)
            m_id = static_cast<const Handled*>(p)->slotId();
    }
    T* get() const
    {
        if (m_id.index == 0)
            return nullptr;
        return static_cast<T*>(SlotTable::get(m_id));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return m_id == o.m_id; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    Ref& operator=(T* p)
    {
        *this = Ref(p);
        return *this;
    }
    SlotId id() const { return m_id; }
    static Ref fromId(SlotId id)
    {
        Ref r;
        r.m_id = id;
        return r;
    }

private:
    SlotId m_id;
};
} // namespace zorvel
