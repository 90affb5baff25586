#include "engine/anim/AnimSystem.h"

#include "engine/anim/Animator.h"

namespace zorvel
{
AnimSystem& AnimSystem::get()
{
    static AnimSystem s;
    return s;
}

AnimSystem::AnimSystem()
{
    // Room for every animator of a busy level, so one switched on mid-level does not grow the list.
    m_animators.reserve(kAnimatorsReserved);
}

void AnimSystem::add(Animator* a)
{
    if (a->m_listSlot >= 0)
        return;
    a->m_listSlot = static_cast<int>(m_animators.size());
    m_animators.push_back(a);
}

void AnimSystem::remove(Animator* a)
{
    if (a->m_listSlot < 0)
        return;
    m_animators[static_cast<std::size_t>(a->m_listSlot)] = nullptr;
    a->m_listSlot = -1;
    ++m_holes; // compacted at the next frame, so unloading a scene stays linear
}

void AnimSystem::compact()
{
    std::size_t j = 0;
    for (Animator* a : m_animators)
        if (a)
        {
            a->m_listSlot = static_cast<int>(j);
            m_animators[j++] = a;
        }
    m_animators.resize(j);
    m_holes = 0;
}

void AnimSystem::frameUpdate(float dt)
{
    if (m_holes)
        compact();
    if (!(dt > 0.0f))
        return;
    // An event may enable another animator: it joins from the next frame, as its first update
    // would otherwise count time from before it existed.
    const std::size_t n = m_animators.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = m_animators[i])
            a->advance(dt);
}
} // namespace zorvel
