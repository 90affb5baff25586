/*
 * Samples clip keys into parent-relative bone poses, blends them and multiplies them down the
 * skeleton into model-space matrices. A body turns the names in its rig and controller into
 * indices once, in bind, and updatePose then poses it per frame from the animator's current state,
 * or from its own clock when it has no state table. The local, scratch and from poses persist
 * between frames, which lets a fade start at the last pose shown. Followers read the finished
 * matrices through boneToWorld, so they must run after the bodies are posed.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

namespace zorvel
{
ZV_DEFINE_TYPE(SkinnedMeshRenderer)
ZV_DEFINE_TYPE(BoneFollower)

namespace
{
/// s an overlay takes to come in or go.
constexpr float kOverlayEase = 0.2f;

/// The key pair around t and how far t is between them.
template <class V>
V keyed(const std::vector<float>& times, const std::vector<V>& values, float t, V (*mix)(V, V, float))
{
    // Times outside the keys hold the end value, and a single key holds everywhere. The lists must
    // not be empty.
    if (times.size() == 1 || t <= times.front())
        return values.front();
    if (t >= times.back())
        return values.back();
    // The first key later than t, so i is at least 1. With keys at 0, 0.5 and 1 and t = 0.6, i is
    // 2 and w is 0.1 / 0.5 = 0.2.
    const auto it = std::upper_bound(times.begin(), times.end(), t);
    const std::size_t i = static_cast<std::size_t>(it - times.begin());
    const float span = times[i] - times[i - 1];
    const float w = span > 0.0f ? (t - times[i - 1]) / span : 0.0f;
    return mix(values[i - 1], values[i], w);
}

// Slerp turns at an even rate, the short way round, and keeps the result a unit rotation.
// Arguments go by value to fit the function pointer that keyed takes.
glm::quat mixQuat(glm::quat a, glm::quat b, float w)
{
    return glm::slerp(a, b, w);
}

glm::vec3 mixVec(glm::vec3 a, glm::vec3 b, float w)
{
    return a + (b - a) * w;
}

// The weight belongs to `to`: 1 leaves it as it is, 0 replaces it with `from`. Both poses must
// have the same bone count.
void blendInto(LocalPose& to, const LocalPose& from, float w)
{
    for (std::size_t i = 0; i < to.rotations.size(); ++i)
    {
        to.rotations[i] = glm::slerp(from.rotations[i], to.rotations[i], w);
        to.translations[i] = from.translations[i] + (to.translations[i] - from.translations[i]) * w;
    }
}

// Looped, 2.5 gives 0.5 and -0.25 gives 0.75; unlooped, 2.5 holds the last key at 1. NaN and
// infinity become 0, so the key search never sees them.
float playPoint(float normalizedTime, bool loop)
{
    if (!std::isfinite(normalizedTime))
        return 0.0f;
    if (loop)
        return normalizedTime - std::floor(normalizedTime);
    return std::clamp(normalizedTime, 0.0f, 1.0f);
}
} // namespace

// ----------------------------------------------------------------------------- Rig

std::shared_ptr<Rig> Rig::loadFile(const std::filesystem::path& path, std::string& err)
{
    auto r = std::make_shared<Rig>();
    if (!loadRigFile(path, r->data, err))
        return nullptr;
    return r;
}

// The first bone of that name wins; -1 if there is none.
int Rig::findBone(std::string_view name) const
{
    for (std::size_t i = 0; i < data.bones.size(); ++i)
        if (data.bones[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// A result of -1 may be passed on to sample, which then leaves the pose untouched.
int Rig::findClip(std::string_view name) const
{
    for (std::size_t i = 0; i < data.clips.size(); ++i)
        if (data.clips[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// Also sizes the pose. The other functions index poses by bone without checking, so a pose must
// pass through here before sample or compose.
void Rig::rest(LocalPose& out) const
{
    out.translations.resize(data.bones.size());
    out.rotations.resize(data.bones.size());
    for (std::size_t i = 0; i < data.bones.size(); ++i)
    {
        out.translations[i] = data.bones[i].translation;
        out.rotations[i] = data.bones[i].rotation;
    }
}

void Rig::sample(int clip, float t, LocalPose& out) const
{
    if (clip < 0 || static_cast<std::size_t>(clip) >= data.clips.size())
        return;
    for (const RigTrack& tr : data.clips[static_cast<std::size_t>(clip)].tracks)
    {
        const auto b = static_cast<std::size_t>(tr.bone);
        // Rotations and positions have their own key times, and a track may carry just one of
        // them.
        if (!tr.rotations.empty())
            out.rotations[b] = keyed(tr.rotationTimes, tr.rotations, t, &mixQuat);
        if (!tr.positions.empty())
            out.translations[b] = keyed(tr.positionTimes, tr.positions, t, &mixVec);
    }
}

// One pass is enough because a parent's matrix is finished before its children need it. Scale
// comes from the rig alone, as clips carry none, and reaches the children through the parent's
// matrix.
void Rig::compose(const LocalPose& local, std::vector<glm::mat4>& model) const
{
    model.resize(data.bones.size());
    for (std::size_t i = 0; i < data.bones.size(); ++i)
    {
        const RigBone& b = data.bones[i];
        glm::mat4 m = glm::translate(glm::mat4(1.0f), local.translations[i]) * glm::toMat4(local.rotations[i]);
        if (b.scale != glm::vec3(1.0f))
            m = glm::scale(m, b.scale);
        model[i] = b.parent >= 0 ? model[static_cast<std::size_t>(b.parent)] * m : m;
    }
}

// ----------------------------------------------------------------------------- SkinnedMeshRenderer

void SkinnedMeshRenderer::registerType(TypeBuilder<SkinnedMeshRenderer>& t)
{
    t.info().builtIn = true;
    t.field("model", &SkinnedMeshRenderer::model);
    t.field("rig", &SkinnedMeshRenderer::rig);
    t.field("clip", &SkinnedMeshRenderer::clip);
    t.field("clipLength", &SkinnedMeshRenderer::clipLength);
    t.field("castShadows", &SkinnedMeshRenderer::castShadows);
    t.staticField("rigFilesRead", &ModelFilesRead::rigs);
    t.staticField("meshFilesRead", &ModelFilesRead::meshes);
}

// A slot of 0 or more means AnimSystem still lists the body, and the list would otherwise keep a
// pointer to a destroyed object.
SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    if (m_listSlot >= 0)
        AnimSystem::get().removeBody(this);
}

void SkinnedMeshRenderer::onEnable()
{
    // A state entered while the body was off then starts without a fade, since the pose left from
    // before is out of date.
    m_posed = false;
    AnimSystem::get().addBody(this);
}

void SkinnedMeshRenderer::onDisable()
{
    AnimSystem::get().removeBody(this);
}

bool SkinnedMeshRenderer::onLoaded(std::string& err)
{
    // bind accepts a body without a rig, so the check is made here. Binding at load turns a
    // misspelt clip or bone name into a load error.
    if (!rig)
    {
        err = "SkinnedMeshRenderer on \"" + gameObject()->path() + "\" names no rig";
        return false;
    }
    return bind(err);
}

Animator* SkinnedMeshRenderer::animator() const
{
    return m_animator.get();
}

// An index of -1, or a body not yet bound, gives the object's own matrix.
glm::mat4 SkinnedMeshRenderer::boneToWorld(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_model.size())
        return gameObject()->localToWorld();
    return gameObject()->localToWorld() * m_model[static_cast<std::size_t>(index)];
}

// Gives all three poses the rig's bone count, which the blending relies on, and makes the matrices
// valid before the first update. The rig must be set.
void SkinnedMeshRenderer::prepare()
{
    const Rig& r = *rig.get();
    r.rest(m_local);
    r.rest(m_scratch);
    r.rest(m_from);
    r.compose(m_local, m_model);
}

bool SkinnedMeshRenderer::bind(std::string& err)
{
    // Set before anything can fail, so a failed bind is not tried again each frame.
    m_bound = true;
    if (!rig)
        return true;
    prepare();
    const Rig& r = *rig.get();
    // Stands in for states that name no motion and have no clip of their own name. It may be -1,
    // which shows the rest pose.
    m_idleClip = r.findClip("Idle");
    m_ownClip = clip.empty() ? -1 : r.findClip(clip);
    if (!clip.empty() && m_ownClip < 0)
    {
        err = "SkinnedMeshRenderer on \"" + gameObject()->path() + "\": rig \"" + rig.name + "\" has no clip \"" +
              clip + "\"";
        return false;
    }
    // A body given its own clip plays it whatever animator is above it: the person on the hero's
    // shoulders is not posed by the hero's controller.
    Animator* a = clip.empty() ? gameObject()->getComponent<Animator>() : nullptr;
    if (!a && clip.empty())
        a = gameObject()->getComponentInParent<Animator>();
    m_animator = a;
    m_boundController = a ? a->boundController() : nullptr;
    // Cleared before the early return: an empty state table is what sends updatePose to the body's
    // own clip.
    m_stateClips.clear();
    m_overlayClips.clear();
    m_overlayMasks.clear();
    m_overlayWeights.clear();
    if (!m_boundController)
        return true;
    const AnimatorController& c = *m_boundController;
    auto need = [&](const std::string& name, const std::string& where, int& out)
    {
        out = r.findClip(name);
        if (out >= 0)
            return true;
        err = "SkinnedMeshRenderer on \"" + gameObject()->path() + "\": rig \"" + rig.name + "\" has no clip \"" +
              name + "\" (" + where + ")";
        return false;
    };
    m_stateClips.resize(c.states.size());
    for (std::size_t i = 0; i < c.states.size(); ++i)
    {
        const AnimatorState& s = c.states[i];
        const std::string where = "state \"" + s.name + "\" of controller \"" + a->controller.name + "\"";
        // Not finding a clip is no error here, and the list still gets one entry, so playState has
        // something to take.
        if (s.motion.kind == AnimatorMotion::Kind::None)
        {
            const int found = r.findClip(s.name);
            m_stateClips[i].clips.push_back(found >= 0 ? found : m_idleClip);
            continue;
        }
        // File order is kept, so a clip's place matches its Pick number or its Blend threshold.
        for (const std::string& name : s.motion.clips)
        {
            int k = -1;
            if (!need(name, where, k))
                return false;
            m_stateClips[i].clips.push_back(k);
        }
    }
    for (const AnimatorOverlay& o : c.overlays)
    {
        int k = -1;
        if (!need(o.clip, "an overlay of controller \"" + a->controller.name + "\"", k))
            return false;
        const int top = r.findBone(o.bone);
        if (top < 0)
        {
            err = "SkinnedMeshRenderer on \"" + gameObject()->path() + "\": rig \"" + rig.name + "\" has no bone \"" +
                  o.bone + "\" (an overlay of controller \"" + a->controller.name + "\")";
            return false;
        }
        // Climbs from each bone towards the root. A hand below the top bone meets it and gets 1; a
        // leg on another branch runs out at parent -1 and gets 0.
        std::vector<char> mask(r.boneCount(), 0);
        for (std::size_t b = 0; b < r.boneCount(); ++b)
        {
            int p = static_cast<int>(b);
            while (p >= 0 && p != top)
                p = r.data.bones[static_cast<std::size_t>(p)].parent;
            mask[b] = p == top ? 1 : 0;
        }
        // The three lists grow together, so one index serves them and the controller's overlays.
        // Weight 0 makes an overlay ease in after a bind.
        m_overlayClips.push_back(k);
        m_overlayMasks.push_back(std::move(mask));
        m_overlayWeights.push_back(0.0f);
    }
    return true;
}

// Builds the pose in layers: the state's clips over the rest pose, then the overlays, then the
// fade. The fade goes last because the pose it starts from already has its overlays in it.
void SkinnedMeshRenderer::playState(const Animator& a, const AnimatorController& c, float dt)
{
    const Rig& r = *rig.get();
    const int si = a.stateIndex();
    if (si < 0 || static_cast<std::size_t>(si) >= c.states.size())
        return;
    const AnimatorState& s = c.states[static_cast<std::size_t>(si)];
    const std::vector<int>& clips = m_stateClips[static_cast<std::size_t>(si)].clips;

    // A new state: the pose so far is where the fade starts, and a picked clip is chosen now,
    // while the parameter that chose the blow still holds its number.
    if (a.stateEntries() != m_seenEntries)
    {
        // With no pose shown yet there is nothing to fade from, so the state appears at once.
        const bool first = m_seenEntries == ~std::uint64_t(0) || !m_posed;
        m_seenEntries = a.stateEntries();
        // m_local still holds last frame's finished pose, because the reset to rest comes further
        // down. A change in the middle of a fade therefore goes on from the half-blended pose
        // without a jump.
        m_from = m_local;
        m_fadeLength = first ? 0.0f : a.entryFade();
        m_fadeTime = 0.0f;
        m_pickedClip = clips.empty() ? -1 : clips.front();
        if (s.motion.kind == AnimatorMotion::Kind::Pick && !clips.empty())
        {
            // With base 1 and three clips, value 3 takes clips[2]; 0 and 7 fall outside and are
            // clamped to the first and last clip.
            const int v = static_cast<int>(std::lround(a.parameterValue(s.motion.parameter))) - s.motion.base;
            m_pickedClip = clips[static_cast<std::size_t>(std::clamp(v, 0, static_cast<int>(clips.size()) - 1))];
        }
    }
    const float t = playPoint(a.currentState().normalizedTime, s.loop);
    // sample skips bones the clip does not key, and without this they would keep last frame's
    // values.
    r.rest(m_local);
    if (s.motion.kind == AnimatorMotion::Kind::Blend && clips.size() > 1)
    {
        const float v = a.parameterValue(s.motion.parameter);
        const std::vector<float>& at = s.motion.at;
        // Finds the first threshold at or above v. With thresholds 0, 2, 6 and v = 3, hi is 2 and
        // w is (3 - 2) / 4 = 0.25: a quarter of the third clip, the rest from the second. Values
        // beyond either end play the end clip alone.
        std::size_t hi = 0;
        while (hi < at.size() && at[hi] < v)
            ++hi;
        if (hi == 0)
            r.sample(clips.front(), t, m_local);
        else if (hi >= at.size())
            r.sample(clips.back(), t, m_local);
        else
        {
            const float w = (v - at[hi - 1]) / std::max(at[hi] - at[hi - 1], 1e-6f);
            // Both clips are sampled at the same normalised time, so clips of different lengths
            // stay in step.
            r.rest(m_scratch);
            r.sample(clips[hi - 1], t, m_scratch);
            r.sample(clips[hi], t, m_local);
            blendInto(m_local, m_scratch, w);
        }
    }
    else
        r.sample(m_pickedClip, t, m_local);

    for (std::size_t o = 0; o < m_overlayClips.size(); ++o)
    {
        const AnimatorOverlay& ov = c.overlays[o];
        const bool inState = ov.states.empty() || std::find(ov.states.begin(), ov.states.end(), si) != ov.states.end();
        const bool on = inState && a.parameterValue(ov.parameter) > 0.5f;
        float& w = m_overlayWeights[o];
        // Moves the weight even while the overlay is off, so it eases out too. A dt of 0.05
        // changes it by 0.25, a full change in four such frames.
        w = std::clamp(w + (on ? dt : -dt) / kOverlayEase, 0.0f, 1.0f);
        if (w <= 0.0f)
            continue;
        r.rest(m_scratch);
        // Runs on the body's clock as a 2 s loop, so a change of state does not restart it.
        r.sample(m_overlayClips[o], playPoint(static_cast<float>(m_clock / 2.0), true), m_scratch);
        const std::vector<char>& mask = m_overlayMasks[o];
        // Only rotations are taken; bone positions stay the state's.
        for (std::size_t b = 0; b < mask.size(); ++b)
            if (mask[b])
                m_local.rotations[b] = glm::slerp(m_local.rotations[b], m_scratch.rotations[b], w);
    }

    // Time is added before the blend, so a 0.15 s fade at dt 0.05 already shows a third of the new
    // pose in its first frame. A length of 0 skips the block and its division.
    if (m_fadeTime < m_fadeLength)
    {
        m_fadeTime += dt;
        blendInto(m_local, m_from, std::clamp(m_fadeTime / m_fadeLength, 0.0f, 1.0f));
    }
}

void SkinnedMeshRenderer::updatePose(float dt)
{
    if (!rig)
        return;
    // Catches a body that has not been bound by onLoaded. With no loader to hand the error to, it
    // is logged, once per body.
    if (!m_bound)
    {
        std::string err;
        if (!bind(err) && !m_warned)
        {
            m_warned = true;
            log(err);
        }
    }
    m_clock += dt;
    const Animator* a = m_animator.get();
    const AnimatorController* c = a ? a->boundController() : nullptr;
    if (c && c != m_boundController)
    {
        // The controller was swapped: its states have other clips.
        std::string err;
        if (!bind(err) && !m_warned)
        {
            m_warned = true;
            log(err);
        }
        c = m_boundController;
    }
    if (a && c && !m_stateClips.empty())
        playState(*a, *c, dt);
    else
    {
        rig->rest(m_local);
        // With no clip of its own the index is -1 and the body keeps the rest pose.
        const int k = m_ownClip >= 0 ? m_ownClip : -1;
        // At 3 s with a clipLength of 2 the clip is at 0.5. The floor of 0.01 avoids dividing by
        // zero.
        rig->sample(k, playPoint(static_cast<float>(m_clock / std::max(clipLength, 0.01f)), true), m_local);
    }
    rig->compose(m_local, m_model);
    m_posed = true;
}

// ----------------------------------------------------------------------------- BoneFollower

void BoneFollower::registerType(TypeBuilder<BoneFollower>& t)
{
    t.info().builtIn = true;
    t.field("body", &BoneFollower::body);
    t.field("bone", &BoneFollower::bone);
    t.field("offset", &BoneFollower::offset);
    t.field("followRotation", &BoneFollower::followRotation);
}

BoneFollower::~BoneFollower()
{
    if (m_listSlot >= 0)
        AnimSystem::get().removeFollower(this);
}

void BoneFollower::onEnable()
{
    AnimSystem::get().addFollower(this);
}

void BoneFollower::onDisable()
{
    AnimSystem::get().removeFollower(this);
}

namespace
{
// Depth first, an object before its children. An inactive object hides everything below it, and a
// null start finds nothing.
SkinnedMeshRenderer* activeBodyUnder(GameObject* o, int depth)
{
    if (!o || !o->activeInHierarchy())
        return nullptr;
    if (auto* s = o->getComponent<SkinnedMeshRenderer>(); s && s->isActiveAndEnabled())
        return s;
    if (depth <= 0)
        return nullptr;
    for (GameObject* child : o->children())
        if (SkinnedMeshRenderer* s = activeBodyUnder(child, depth - 1))
            return s;
    return nullptr;
}
} // namespace

// Keeps the last body while it is active and searches again once it is not. The bone index is
// looked up with each new body, since another rig may order its bones differently.
SkinnedMeshRenderer* BoneFollower::findBody()
{
    if (SkinnedMeshRenderer* s = m_body.get(); s && s->isActiveAndEnabled())
        return s;
    GameObject* root = body.get();
    if (!root)
        if (Animator* a = gameObject()->getComponentInParent<Animator>())
            root = a->gameObject();
    SkinnedMeshRenderer* s = activeBodyUnder(root, 3);
    m_body = s;
    m_bone = s ? s->boneIndex(bone) : -1;
    return s;
}

// Without a body or a bone of that name the object stays where it is.
void BoneFollower::follow()
{
    SkinnedMeshRenderer* s = findBody();
    if (!s || m_bone < 0)
        return;
    const glm::mat4 m = s->boneToWorld(m_bone);
    GameObject* o = gameObject();
    o->setPosition(glm::vec3(m * glm::vec4(offset, 1.0f)));
    if (followRotation)
    {
        // The matrix columns carry the body's and bones' scale; normalising them leaves the pure
        // rotation that quat_cast expects.
        const glm::mat3 axes(glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])),
                             glm::normalize(glm::vec3(m[2])));
        o->setRotation(glm::quat_cast(axes));
    }
}
} // namespace zorvel
