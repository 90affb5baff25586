#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Pool.h"

namespace zorvel
{
class Component;
struct TypeInfo;

/// An object's components and children: short lists made with every copy of a template, so their
/// storage comes from the pool too.
using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
using ChildList = std::vector<GameObject*, PoolAllocator<GameObject*>>;

enum class Space
{
    Self,
    World
};

/// A scene object: name, tag, layer, activation, a place in the hierarchy, a transform and its
/// components. Objects are owned by the world; game code holds them through Ref<GameObject>.
class GameObject final : public Handled
{
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // --- identity
    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string t);
    bool compareTag(std::string_view t) const { return m_tag == t; }
    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }
    /// The scene this object belongs to (see Scenes); -1 while it is being built.
    int sceneHandle() const { return m_scene; }
    /// Path of names from its root, "Canvas/PauseBtn".
    std::string path() const;

    // --- activation
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);
    bool isDestroyed() const { return m_destroyed; }
    /// Scene data: this object's colliders go into the scene's navigation mesh.
    bool walkable() const { return m_walkable; }
    void setWalkable(bool w) { m_walkable = w; }

    // --- hierarchy
    GameObject* parent() const { return m_parent; }
    const ChildList& children() const { return m_children; }
    GameObject* root();
    /// Re-parents, keeping the world pose when worldPositionStays.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    GameObject* findChild(std::string_view pathFromHere) const;
    /// The object at a path from a root ("Canvas/Timer"; leading slashes ignored) when this root is
    /// named as its first part and holds the rest; null otherwise. Lookups by path over several roots
    /// ask each root in turn.
    GameObject* atPathFromRoot(std::string_view path) const;
    bool isDescendantOf(const GameObject* ancestor) const;

    // --- transform (local values are what scene files store)
    glm::vec3 localPosition() const { return m_localPos; }
    glm::quat localRotation() const { return m_localRot; }
    glm::vec3 localScale() const { return m_localScale; }
    void setLocalPosition(glm::vec3 p);
    void setLocalRotation(glm::quat q);
    void setLocalScale(glm::vec3 s);
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(glm::vec3 p);
    void setRotation(glm::quat q);
    glm::vec3 eulerAngles() const;          ///< world rotation in degrees
    void setEulerAngles(glm::vec3 degrees); ///< world rotation in degrees
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void translate(glm::vec3 delta, Space space = Space::Self);
    void rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    void lookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    glm::vec3 transformDirection(glm::vec3 local) const { return rotation() * local; }
    glm::vec3 inverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }
    glm::mat4 localToWorld() const;
    /// Bumped on every change of this transform or of a parent's; physics uses it to see moves.
    std::uint64_t transformVersion() const;

    // --- components
    const ComponentList& components() const { return m_components; }
    Component* addComponent(const TypeInfo& type);
    template <class T> T* addComponent();
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    Component* getComponent(const TypeInfo& type) const;

private:
    friend class World;
    friend class Component;
    friend class SceneLoader;
    friend class SceneBuilder;
    void markTransformDirty();
    void refreshActiveInHierarchy(bool notify);

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    int m_scene = -1;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false; ///< false until the world adds the object
    bool m_destroyed = false;
    bool m_inWorld = false;
    bool m_walkable = false;
    GameObject* m_parent = nullptr;
    /// Its place in the world's list of roots while it is a root, so leaving the list is one step.
    std::size_t m_rootSlot = static_cast<std::size_t>(-1);
    ChildList m_children;
    ComponentList m_components;
    glm::vec3 m_localPos{0.0f};
    glm::quat m_localRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    std::uint64_t m_version = 1;
};
} // namespace zorvel

#include "engine/core/Component.h"

namespace zorvel
{
template <class T> T* GameObject::addComponent()
{
    return static_cast<T*>(addComponent(T::staticType()));
}

template <class T> T* GameObject::getComponent() const
{
    for (auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed())
            return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const
{
    std::vector<T*> out;
    for (auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed())
            out.push_back(t);
    return out;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !m_activeInHierarchy)
        return nullptr;
    if (auto* t = getComponent<T>())
        return t;
    for (auto* ch : m_children)
        if (auto* t = ch->getComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    if (!includeInactive && !m_activeInHierarchy)
        return out;
    for (auto* t : getComponents<T>())
        out.push_back(t);
    for (auto* ch : m_children)
        for (auto* t : ch->getComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T> T* GameObject::getComponentInParent() const
{
    for (const GameObject* o = this; o; o = o->m_parent)
        if (auto* t = o->getComponent<T>())
            return t;
    return nullptr;
}
} // namespace zorvel

namespace zorvel
{
template <class T> T* Component::getComponent() const
{
    return m_object ? m_object->getComponent<T>() : nullptr;
}
} // namespace zorvel
