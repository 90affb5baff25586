#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace zorvel
{
class GameObject;
struct TypeInfo;
template <class T> class TypeBuilder;

struct ContactPoint
{
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

/// A contact event as the physics layer reports it to the components of both objects.
struct Collision
{
    Component* collider = nullptr;    ///< the other collider
    GameObject* gameObject = nullptr; ///< the other collider's object
    Component* rigidbody = nullptr;   ///< the other side's attached rigid body, if any
    std::vector<ContactPoint> contacts;
    glm::vec3 relativeVelocity{0.0f};
};

/// Everything a component can be told about. Game components override what they need; the world
/// keeps a component in the per-frame lists only for the calls its type overrides.
class Component : public Handled
{
public:
    Component() = default;
    ~Component() override;

    virtual const TypeInfo& type() const = 0;

    GameObject* gameObject() const { return m_object; }
    /// The object's transform lives on the object itself.
    GameObject* transform() const { return m_object; }
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(std::string_view t) const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return m_destroyed; }

    // lifecycle, called by the world
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}
    /// After a scene's references are resolved and before any creation call: a last check of
    /// scene data that needs other objects (button bindings, animation events). A false return
    /// fails the load with err.
    virtual bool onLoaded(std::string& /*err*/) { return true; }
    // physics events, called after each physics step
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Component& /*other collider*/) {}
    virtual void onTriggerStay(Component& /*other collider*/) {}
    virtual void onTriggerExit(Component& /*other collider*/) {}

    /// Delayed call of an operation of this component by name, after `delay` seconds of game time.
    /// The name resolves now: an unknown one is logged and nothing is scheduled.
    void invoke(std::string_view operation, float delay);
    /// Starts a timed routine owned by this component; it runs to its first wait at once.
    void startRoutine(Routine r);
    /// Stops every routine this component started.
    void stopAllRoutines();

    /// True when the component's type, or a type it derives from, is `t`.
    bool isA(const TypeInfo& t) const;

    template <class T> T* getComponent() const;

private:
    friend class GameObject;
    friend class World;
    friend class SceneLoader;
    friend class SceneBuilder;
    GameObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledState = false; ///< onEnable has run and onDisable not since
    bool m_destroyed = false;
    bool m_startQueued = false;
    int m_listSlot[3] = {-1, -1, -1}; ///< position in the fixed/update/late lists
};
} // namespace zorvel

#define ZV_COMPONENT(T)                                                                                                \
public:                                                                                                                \
    static const ::zorvel::TypeInfo& staticType();                                                                     \
    const ::zorvel::TypeInfo& type() const override                                                                    \
    {                                                                                                                  \
        return staticType();                                                                                           \
    }                                                                                                                  \
    static void registerType(::zorvel::TypeBuilder<T>& t);

/// A plain data class carried inside a component's field (a level inside a list of levels).
#define ZV_DATA(T)                                                                                                     \
public:                                                                                                                \
    static const ::zorvel::TypeInfo& staticType();                                                                     \
    static void registerType(::zorvel::TypeBuilder<T>& t);
