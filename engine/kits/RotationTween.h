#pragma once
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
/// Turns its object from one local rotation to another over a set time. It starts afresh each time
/// it is enabled, so a scene keeps it disabled until the moment it should play (a gate that swings
/// open when struck) and game code only has to enable it.
class RotationTween : public Component
{
    ZV_COMPONENT(RotationTween)
public:
    glm::vec3 from{0.0f};  ///< local Euler degrees at the start
    glm::vec3 to{0.0f};    ///< local Euler degrees at the end
    float duration = 1.0f; ///< s of game time from `from` to `to`; 0 or less jumps straight to `to`

    /// Seconds of game time since the tween was last enabled.
    float elapsed() const { return m_elapsed; }
    /// True once the turn has reached `to`; it then leaves the rotation to others.
    bool finished() const { return m_finished; }

    void onEnable() override;
    void update() override;

private:
    float m_elapsed = 0.0f;
    bool m_finished = false;
};
} // namespace zorvel
