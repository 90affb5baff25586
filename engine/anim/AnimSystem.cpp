#include "engine/anim/AnimSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"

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
    m_bodies.reserve(kAnimatorsReserved);
    m_followers.reserve(kAnimatorsReserved * 2);
}

template <class T> void AnimSystem::compactList(std::vector<T*>& list, std::size_t& holes)
{
    std::size_t j = 0;
    for (T* t : list)
        if (t)
        {
            t->m_listSlot = static_cast<int>(j);
            list[j++] = t;
        }
    list.resize(j);
    holes = 0;
}

void AnimSystem::addBody(SkinnedMeshRenderer* s)
{
    if (s->m_listSlot >= 0)
        return;
    s->m_listSlot = static_cast<int>(m_bodies.size());
    m_bodies.push_back(s);
}

void AnimSystem::removeBody(SkinnedMeshRenderer* s)
{
    if (s->m_listSlot < 0)
        return;
    m_bodies[static_cast<std::size_t>(s->m_listSlot)] = nullptr;
    s->m_listSlot = -1;
    ++m_bodyHoles;
}

void AnimSystem::addFollower(BoneFollower* f)
{
    if (f->m_listSlot >= 0)
        return;
    f->m_listSlot = static_cast<int>(m_followers.size());
    m_followers.push_back(f);
}

void AnimSystem::removeFollower(BoneFollower* f)
{
    if (f->m_listSlot < 0)
        return;
    m_followers[static_cast<std::size_t>(f->m_listSlot)] = nullptr;
    f->m_listSlot = -1;
    ++m_followerHoles;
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
    if (m_bodyHoles)
        compactList(m_bodies, m_bodyHoles);
    if (m_followerHoles)
        compactList(m_followers, m_followerHoles);
    if (dt > 0.0f)
    {
        // An event may enable another animator: it joins from the next frame, as its first update
        // would otherwise count time from before it existed.
        const std::size_t n = m_animators.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Animator* a = m_animators[i])
                a->advance(dt);
    }
    // Bodies are posed even in a frozen world, so one woken while the game waits shows its pose.
    const float poseDt = dt > 0.0f ? dt : 0.0f;
    for (std::size_t i = 0; i < m_bodies.size(); ++i)
        if (SkinnedMeshRenderer* s = m_bodies[i])
            s->updatePose(poseDt);
    for (std::size_t i = 0; i < m_followers.size(); ++i)
        if (BoneFollower* f = m_followers[i])
            f->follow();
}
} // namespace zorvel
