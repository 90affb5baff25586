#include "game/world/Change_Color.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/MeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Change_Color)

void Change_Color::registerType(TypeBuilder<Change_Color>& t)
{
    t.field("materialIndex", &Change_Color::materialIndex);
    t.field("DestroyedColor", &Change_Color::DestroyedColor);
    t.field("isDestroy", &Change_Color::isDestroy);

    t.operation("Set_Destroyed_Color", &Change_Color::Set_Destroyed_Color);
}

void Change_Color::update()
{
    if (!isDestroy)
        return;
    MeshRenderer* look = getComponent<MeshRenderer>();
    // A material index the renderer does not have is a scene slip; the prop keeps its colours.
    if (!look || materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= look->materials.size())
        return;
    // p runs 0 to 1 and back over 2 seconds of the game clock.
    const double phase = std::fmod(Time::time, 2.0);
    const float p = static_cast<float>(1.0 - std::fabs(phase - 1.0));
    glm::vec4& colour = look->materials[static_cast<std::size_t>(materialIndex)];
    // Each frame starts from what the last one left, so the colour closes in and settles.
    colour = glm::mix(colour, DestroyedColor, p * 0.125f);
}

void Change_Color::Set_Destroyed_Color()
{
    isDestroy = true;
}
