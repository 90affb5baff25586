#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/models/Models.h"

namespace zorvel
{
class Animator;
class AnimatorController;

/// Bone transforms relative to each bone's parent.
struct LocalPose
{
    std::vector<glm::vec3> translations;
    std::vector<glm::quat> rotations;
};

/// A skeleton and its clips, read from assets/models/NAME.gltf (a file with bones and animations
/// and no mesh, so reading it costs no vertex data). Poses bodies in a window and without one: the
/// hit volumes that follow the bones need it in both.
class Rig
{
public:
    static constexpr const char* folder = "models";
    static constexpr const char* extension = ".gltf";
    static std::shared_ptr<Rig> loadFile(const std::filesystem::path& path, std::string& err);

    RigData data;

    int findBone(std::string_view name) const;
    int findClip(std::string_view name) const;
    std::size_t boneCount() const { return data.bones.size(); }
    /// The rest pose.
    void rest(LocalPose& out) const;
    /// The pose of clip `clip` at normalised time `t` (0 to 1) over `out`; bones the clip does not
    /// move keep what `out` holds.
    void sample(int clip, float t, LocalPose& out) const;
    /// Bone-to-model matrices of a local pose (parents before children).
    void compose(const LocalPose& local, std::vector<glm::mat4>& model) const;
};

/// Draws a model bound to a rig, posed by the nearest Animator (on its object or a parent) as the
/// animator's controller says: each state plays its `motion` clip at its normalised time, the
/// pose fades over a transition's `fade`, overlays take part of the body while their bool holds.
/// A body with a `clip` plays it in a loop and follows no animator. The pose is worked out every frame with
/// the animators, in a window or not; only the window reads `model`.
class SkinnedMeshRenderer : public Component
{
    ZV_COMPONENT(SkinnedMeshRenderer)
public:
    /// assets/models/NAME.gltf: the mesh the window draws (its bones named as the rig's).
    std::string model;
    /// The skeleton and clips.
    AssetRef<Rig> rig;
    /// Played in a loop instead of following an animator ("" and no animator: the rest pose).
    std::string clip;
    /// s of one play of `clip`.
    float clipLength = 2.0f;
    bool castShadows = true;

    /// Bone-to-object matrices of the current pose, by the rig's bone order.
    const std::vector<glm::mat4>& bones() const { return m_model; }
    int boneIndex(std::string_view name) const { return rig ? rig->findBone(name) : -1; }
    /// Bone-to-world matrix of bone `index` now.
    glm::mat4 boneToWorld(int index) const;
    /// The animator posing the body, or null.
    Animator* animator() const;

    /// Works out this frame's pose, dt s of game time after the last.
    void updatePose(float dt);

    ~SkinnedMeshRenderer() override;
    void onEnable() override;
    void onDisable() override;
    bool onLoaded(std::string& err) override;

private:
    friend class AnimSystem;
    /// Finds the animator and the clips of its controller's states; false with `err` naming the
    /// state whose clip the rig lacks.
    bool bind(std::string& err);
    void prepare();
    void playState(const Animator& a, const AnimatorController& c, float dt);

    struct StateClips
    {
        std::vector<int> clips; ///< rig clips by the state's motion (one unless it picks or blends)
    };

    Ref<Animator> m_animator;
    const AnimatorController* m_boundController = nullptr;
    std::vector<StateClips> m_stateClips;          ///< by state index
    std::vector<int> m_overlayClips;               ///< by overlay index
    std::vector<std::vector<char>> m_overlayMasks; ///< by overlay: which bones it turns
    std::vector<float> m_overlayWeights;           ///< by overlay, 0 to 1, easing in and out
    int m_ownClip = -1;
    int m_idleClip = -1;
    bool m_bound = false;
    bool m_warned = false;

    LocalPose m_local;   ///< this frame's pose
    LocalPose m_scratch; ///< a second clip while blending
    LocalPose m_from;    ///< the pose a fade starts from
    std::vector<glm::mat4> m_model;
    std::uint64_t m_seenEntries = ~std::uint64_t(0);
    int m_pickedClip = -1; ///< the clip a Pick motion chose as its state began
    float m_fadeLength = 0.0f;
    float m_fadeTime = 0.0f;
    double m_clock = 0.0; ///< s of `clip` played
    bool m_posed = false; ///< a pose has been worked out since the body was enabled
    int m_listSlot = -1;
};

/// Keeps its object at a bone of a skinned body each frame, after the poses: hit volumes on the
/// fists and feet, the spot on the shoulders where a carried person lies. Follows the first active
/// SkinnedMeshRenderer on `body` or below it (the large forms swap bodies), so it sweeps with the
/// blow in a window and without one.
class BoneFollower : public Component
{
    ZV_COMPONENT(BoneFollower)
public:
    /// The object whose body to follow; none: the nearest parent with an Animator.
    Ref<GameObject> body;
    std::string bone;
    glm::vec3 offset{0.0f}; ///< m in the bone's own axes (and the body's scale)
    bool followRotation = true;

    /// Puts the object at the bone now.
    void follow();

    ~BoneFollower() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class AnimSystem;
    SkinnedMeshRenderer* findBody();
    Ref<SkinnedMeshRenderer> m_body;
    int m_bone = -1;
    int m_listSlot = -1;
};
} // namespace zorvel
