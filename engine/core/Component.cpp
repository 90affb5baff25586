/*
 * Passes a component's requests on to its object or to the world, which handles delayed calls and
 * routines. The name and tag calls need a component already attached to an object.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace zorvel
{
Component::~Component() = default;

const std::string& Component::name() const
{
    return m_object->name();
}

const std::string& Component::tag() const
{
    return m_object->tag();
}

bool Component::compareTag(std::string_view t) const
{
    return m_object->compareTag(t);
}

void Component::setEnabled(bool e)
{
    // Setting the same value again stops here, so the world hears only of real changes.
    if (m_enabled == e || m_destroyed)
        return;
    m_enabled = e;
    if (m_object && m_object->m_inWorld)
        World::get().componentActivityChanged(this);
}

bool Component::isActiveAndEnabled() const
{
    // Can be false while enabled() is true, for example before onEnable has run.
    return m_enabledState;
}

void Component::invoke(std::string_view operation, float delay)
{
    World::get().invoke(this, operation, delay);
}

void Component::startRoutine(Routine r)
{
    World::get().startRoutine(this, std::move(r));
}

void Component::stopAllRoutines()
{
    World::get().stopRoutines(this);
}

bool Component::isA(const TypeInfo& t) const
{
    return type().derivesFrom(t);
}
} // namespace zorvel
