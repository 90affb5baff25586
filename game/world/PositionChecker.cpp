/*
 * Compares the offset between two objects with each one's forward direction and logs the result,
 * testing the target's side only once this object is found to face the target.
 */
#include "game/world/PositionChecker.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(PositionChecker)

void PositionChecker::registerType(TypeBuilder<PositionChecker>& t)
{
    t.field("target", &PositionChecker::target);
}

namespace
{
/// A faces B when B lies anywhere in front of A's forward direction.
bool faces(const GameObject& a, const GameObject& b)
{
    // Only the sign counts, so the offset needs no normalising; an object exactly sideways gives 0
    // and is not faced.
    return glm::dot(b.position() - a.position(), a.forward()) > 0.0f;
}
} // namespace

void PositionChecker::update()
{
    const GameObject* other = target.get();
    if (!other)
        return;
    const GameObject& self = *gameObject();
    if (faces(self, *other))
    {
        log("Player is facing");
        log(faces(*other, self) ? "enemy is facing" : "enemy is not facing");
    }
    else
    {
        log("player is not facing");
    }
}
