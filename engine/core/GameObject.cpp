/*
 * Keeps a tree of scene objects, each with a local transform, an activation state and owned
 * components. World poses are not cached: each read walks up through the parents, and each world
 * setter converts its value to the parent's space and stores it locally. Changes run the other
 * way, down the tree: a transform change bumps the version of the whole subtree, and an activation
 * change is passed from parent to child and reported to the World. Re-parenting touches all of
 * this, so its steps depend on their order.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace zorvel
{
GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

// Deletes the whole subtree, children before this object's own components. A child does not unlink
// itself from its parent, so deleting one alone requires taking it out of the parent's list first.
GameObject::~GameObject()
{
    for (auto* c : m_children)
        delete c;
    m_children.clear();
    m_components.clear();
}

void GameObject::setTag(std::string t)
{
    m_tag = t.empty() ? std::string("Untagged") : std::move(t);
}

std::string GameObject::path() const
{
    if (!m_parent)
        return "/" + m_name;
    return m_parent->path() + "/" + m_name;
}

GameObject* GameObject::root()
{
    GameObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return o;
}

// Outside the world only the flag is stored; nothing is notified.
void GameObject::setActive(bool active)
{
    if (m_activeSelf == active || m_destroyed)
        return;
    m_activeSelf = active;
    if (m_inWorld)
        refreshActiveInHierarchy(true);
}

// Recomputes the effective state from the parent's, so the parent must be up to date first. When
// the result is unchanged the subtree is skipped, since the children depend on this object only
// through that result: switching a parent on does not visit what lies below a child that is itself
// off.
void GameObject::refreshActiveInHierarchy(bool notify)
{
    const bool want = m_inWorld && !m_destroyed && m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    if (want == m_activeInHierarchy)
        return;
    // Set before the notifications, so code they run already sees the new state and a nested
    // change can be detected in the loop.
    m_activeInHierarchy = want;
    if (notify)
    {
        World& w = World::get();
        // Index loops: a creation call may add components or children.
        for (std::size_t i = 0; i < m_components.size(); ++i)
        {
            Component* c = m_components[i].get();
            if (want != m_activeInHierarchy)
                break; // a call on the way changed our activation again; that call did the rest
            if (!c->m_destroyed)
                w.componentActivityChanged(c);
        }
        if (!want)
            for (auto& c : m_components)
                w.stopRoutines(c.get());
    }
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->refreshActiveInHierarchy(notify);
}

// Does nothing for the current parent, for itself, for a destroyed object, or for a parent inside
// its own subtree, which would close a loop and make every walk up the tree endless.
void GameObject::setParent(GameObject* parent, bool worldPositionStays)
{
    if (parent == m_parent || parent == this || (parent && parent->isDescendantOf(this)) || m_destroyed)
        return;
    // The world pose is read while the old parent is still linked; afterwards these calls would
    // answer relative to the new one.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    World& w = World::get();
    if (m_parent)
    {
        auto& sib = m_parent->m_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    else if (m_inWorld)
    {
        w.removeRoot(this);
    }
    m_parent = parent;
    if (parent)
    {
        parent->m_children.push_back(this);
        if (parent->m_inWorld)
            w.markInWorld(this, parent->m_scene);
    }
    else if (m_inWorld)
    {
        w.addRoot(this);
    }
    if (worldPositionStays)
    {
        // These setters convert through m_parent, so they must come after the new link is made.
        setPosition(wp);
        setRotation(wr);
        const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent of scale 4 becomes local 0.5. An axis where the parent's
        // scale is zero cannot be divided and takes the world value.
        setLocalScale(
            glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    // Needed even when the local values were kept, because the world pose then changed with the
    // parent.
    markTransformDirty();
    refreshActiveInHierarchy(true);
}

bool GameObject::isDescendantOf(const GameObject* ancestor) const
{
    for (const GameObject* o = m_parent; o; o = o->m_parent)
        if (o == ancestor)
            return true;
    return false;
}

// Follows a path of names downwards, skipping destroyed children. Empty parts are ignored, so
// "A//B" equals "A/B", and an empty path gives this object.
GameObject* GameObject::findChild(std::string_view path) const
{
    const GameObject* cur = this;
    while (!path.empty())
    {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty())
            continue;
        for (auto* c : cur->m_children)
            if (!c->m_destroyed && c->m_name == part)
            {
                if (path.empty())
                    return c;
                // Siblings may share a name: for "A/B", if the first A has no B, the search goes
                // on to the next A.
                if (GameObject* deeper = c->findChild(path))
                    return deeper;
            }
        return nullptr;
    }
    return const_cast<GameObject*>(cur);
}

// On a root named "Canvas", "/Canvas/Timer" looks up "Timer" below it, and "Canvas" alone gives
// the root itself.
GameObject* GameObject::atPathFromRoot(std::string_view path) const
{
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    if (first.empty() || m_destroyed || m_name != first)
        return nullptr;
    return slash == std::string_view::npos ? const_cast<GameObject*>(this) : findChild(path.substr(slash + 1));
}

// ----------------------------------------------------------------------------- transform

void GameObject::markTransformDirty()
{
    ++m_version;
    for (auto* c : m_children)
        c->markTransformDirty();
}

std::uint64_t GameObject::transformVersion() const
{
    return m_version;
}

void GameObject::setLocalPosition(glm::vec3 p)
{
    m_localPos = p;
    markTransformDirty();
}

void GameObject::setLocalRotation(glm::quat q)
{
    // Kept at unit length, so repeated small rotations do not build up error.
    m_localRot = glm::normalize(q);
    markTransformDirty();
}

void GameObject::setLocalScale(glm::vec3 s)
{
    m_localScale = s;
    markTransformDirty();
}

glm::mat4 GameObject::localToWorld() const
{
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_localPos) * glm::mat4_cast(m_localRot) *
                  glm::scale(glm::mat4(1.0f), m_localScale);
    return m_parent ? m_parent->localToWorld() * m : m;
}

glm::vec3 GameObject::position() const
{
    if (!m_parent)
        return m_localPos;
    return m_parent->transformPoint(m_localPos);
}

glm::quat GameObject::rotation() const
{
    return m_parent ? glm::normalize(m_parent->rotation() * m_localRot) : m_localRot;
}

// Multiplies the scales axis by axis and ignores rotation, so it cannot express the skew that a
// rotated child gets under an unevenly scaled parent.
glm::vec3 GameObject::lossyScale() const
{
    return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

void GameObject::setPosition(glm::vec3 p)
{
    setLocalPosition(m_parent ? m_parent->inverseTransformPoint(p) : p);
}

void GameObject::setRotation(glm::quat q)
{
    // World rotation is parent * local, so the parent's inverse goes on the left.
    setLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
}

glm::vec3 GameObject::eulerAngles() const
{
    return eulerFromQuat(rotation());
}

void GameObject::setEulerAngles(glm::vec3 d)
{
    setRotation(quatFromEuler(d));
}

glm::vec3 GameObject::localEulerAngles() const
{
    return eulerFromQuat(m_localRot);
}

void GameObject::setLocalEulerAngles(glm::vec3 d)
{
    setLocalRotation(quatFromEuler(d));
}

// In Self space the delta is turned by the world rotation but not scaled: after a quarter turn
// about Y, (0, 0, 2) moves the object 2 units along world X.
void GameObject::translate(glm::vec3 delta, Space space)
{
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void GameObject::rotate(glm::vec3 eulerDegrees, Space space)
{
    const glm::quat r = quatFromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(m_localRot * r);
    else
        setRotation(r * rotation());
}

void GameObject::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees)
{
    if (glm::length(axis) < 1e-9f)
        return;
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The offset from the point and the orientation turn by the same q: a quarter turn about Y
    // around the origin takes (2, 0, 0) to (0, 0, -2).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void GameObject::lookAt(glm::vec3 target, glm::vec3 worldUp)
{
    const glm::vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (glm::length(d) < 1e-6f)
        return;
    setRotation(lookRotation(d, worldUp));
}

glm::vec3 GameObject::transformPoint(glm::vec3 local) const
{
    const glm::vec3 p = m_localPos + m_localRot * (m_localScale * local);
    return m_parent ? m_parent->transformPoint(p) : p;
}

// Undoes transformPoint, outermost parent first, then translation, rotation and scale. For a root
// at x = 1 with scale 2 and no rotation, world x = 5 gives (5 - 1) / 2 = 2. A zero scale axis has
// no inverse and gives 0.
glm::vec3 GameObject::inverseTransformPoint(glm::vec3 world) const
{
    const glm::vec3 inParent = m_parent ? m_parent->inverseTransformPoint(world) : world;
    const glm::vec3 unrot = glm::inverse(m_localRot) * (inParent - m_localPos);
    return {m_localScale.x != 0 ? unrot.x / m_localScale.x : 0.0f,
            m_localScale.y != 0 ? unrot.y / m_localScale.y : 0.0f,
            m_localScale.z != 0 ? unrot.z / m_localScale.z : 0.0f};
}

// ----------------------------------------------------------------------------- components

Component* GameObject::addComponent(const TypeInfo& type)
{
    if (!type.isComponent || !type.create)
        return nullptr;
    std::unique_ptr<Component> c = type.create();
    // The owner is set before the World is told, so the component can reach its object from its
    // first call. The raw pointer stays valid when the list grows, as only the owning pointers
    // move.
    c->m_object = this;
    Component* raw = c.get();
    m_components.push_back(std::move(c));
    if (m_inWorld && m_activeInHierarchy)
        World::get().componentActivityChanged(raw);
    return raw;
}

// The first live match in the order of adding wins; a component of a derived type matches too.
Component* GameObject::getComponent(const TypeInfo& type) const
{
    for (auto& c : m_components)
        if (!c->isDestroyed() && c->type().derivesFrom(type))
            return c.get();
    return nullptr;
}
} // namespace zorvel
