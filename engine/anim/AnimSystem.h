#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/World.h"

namespace zorvel
{
class Animator;
class BoneFollower;
class SkinnedMeshRenderer;

/// Runs every enabled animator once per frame, after the per-frame calls (World step 4), in game
/// time: a frozen world (time scale 0) holds every state where it is, slow motion stretches them.
/// Animators join the list when enabled and leave it when disabled, so the frame tests no flags.
class AnimSystem : public Subsystem
{
public:
    static AnimSystem& get();

    void add(Animator* a);
    void remove(Animator* a);
    /// Animators updated each frame.
    std::size_t size() const { return m_animators.size() - m_holes; }

    /// Skinned bodies are posed after the animators, and the bone followers placed after them.
    void addBody(SkinnedMeshRenderer* s);
    void removeBody(SkinnedMeshRenderer* s);
    void addFollower(BoneFollower* f);
    void removeFollower(BoneFollower* f);
    std::size_t bodies() const { return m_bodies.size() - m_bodyHoles; }

    void frameUpdate(float dt) override;

private:
    AnimSystem();
    void compact();
    template <class T> static void compactList(std::vector<T*>& list, std::size_t& holes);

    static constexpr std::size_t kAnimatorsReserved = 512; ///< animators the list holds before it grows
    std::vector<Animator*> m_animators;                    ///< enabled animators; null where one left during an update
    std::size_t m_holes = 0;                               ///< null entries waiting for compaction
    std::vector<SkinnedMeshRenderer*> m_bodies;            ///< enabled bodies; null where one left
    std::size_t m_bodyHoles = 0;
    std::vector<BoneFollower*> m_followers; ///< enabled followers; null where one left
    std::size_t m_followerHoles = 0;
};
} // namespace zorvel
