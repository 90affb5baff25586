#include "game/world/MovementToY.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(MovementToY)

void MovementToY::registerType(TypeBuilder<MovementToY>& t)
{
    t.field("speed", &MovementToY::speed, Field::Private);
    t.field("min", &MovementToY::min);
    t.field("max", &MovementToY::max);
}

namespace
{
/// Rises from 0 to `length` and falls back, over 2 x `length` of `value`; an empty or reversed
/// range stays at 0 rather than dividing by nothing.
double pingPong(double value, double length)
{
    if (!(length > 0.0))
        return 0.0;
    const double period = 2.0 * length;
    double r = std::fmod(value, period);
    if (r < 0.0)
        r += period;
    return length - std::fabs(r - length);
}
} // namespace

void MovementToY::update()
{
    // The phase comes from the clock since the process started, not from this object's life.
    glm::vec3 p = gameObject()->position();
    p.y = static_cast<float>(pingPong(Time::time * speed, max - min)) + min;
    gameObject()->setPosition(p);
}
