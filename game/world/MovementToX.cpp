#include "game/world/MovementToX.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

void sweepStep(GameObject& object, float& min, float& max, float& t, float rate, int axis)
{
    glm::vec3 p = object.position();
    p[axis] = min + (max - min) * std::clamp(t, 0.0f, 1.0f);
    object.setPosition(p);
    // The phase is shared by the class, so with several carriers each of them advances it and
    // only the one whose step sees it pass 1 turns back.
    t += Time::deltaTime * rate;
    if (t > 1.0f)
    {
        std::swap(min, max);
        t = 0.0f;
    }
}

ZV_DEFINE_TYPE(MovementToX)

float MovementToX::t = 0.0f;

void MovementToX::registerType(TypeBuilder<MovementToX>& b)
{
    b.field("min", &MovementToX::min);
    b.field("max", &MovementToX::max);
    b.staticField("t", &MovementToX::t);
}

void MovementToX::update()
{
    sweepStep(*gameObject(), min, max, t, 3.0f, 0);
}
