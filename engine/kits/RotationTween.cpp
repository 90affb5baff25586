#include "engine/kits/RotationTween.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace zorvel
{
ZV_DEFINE_TYPE(RotationTween)

void RotationTween::registerType(TypeBuilder<RotationTween>& t)
{
    t.field("from", &RotationTween::from);
    t.field("to", &RotationTween::to);
    t.field("duration", &RotationTween::duration);
    t.property("elapsed", "float", [](const RotationTween& r) { return Value(static_cast<double>(r.elapsed())); });
    t.property("finished", "bool", [](const RotationTween& r) { return Value(r.finished()); });
}

void RotationTween::onEnable()
{
    m_elapsed = 0.0f;
    m_finished = false;
}

void RotationTween::update()
{
    if (m_finished)
        return;
    m_elapsed += Time::deltaTime;
    const float k = duration > 0.0f ? std::clamp(m_elapsed / duration, 0.0f, 1.0f) : 1.0f;
    // Euler angles are blended rather than quaternions so that a turn of more than half a circle
    // goes the way the designer wrote it instead of the short way round.
    gameObject()->setLocalRotation(quatFromEuler(glm::mix(from, to, k)));
    m_finished = k >= 1.0f;
}
} // namespace zorvel
