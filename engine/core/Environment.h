#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
/// The light and air of a place: the sun, the sky it shines from, the light thrown back by the
/// ground and the haze that hides the far clip. A scene may hold several (one a level group); the
/// renderer uses the last active one in hierarchy order, so a level's own mood wins over the
/// scene's.
class Environment : public Component
{
    ZV_COMPONENT(Environment)
public:
    glm::vec3 sunDirection{0.35f, -0.85f, 0.4f};       ///< the way sunlight travels, world space; normalised when drawn
    glm::vec4 sunColor{1.0f, 0.95f, 0.86f, 1.0f};      ///< rgb 0..1, times `a` as intensity
    glm::vec4 skyColor{0.36f, 0.58f, 0.86f, 1.0f};     ///< the sky straight up, rgb 0..1
    glm::vec4 horizonColor{0.74f, 0.84f, 0.93f, 1.0f}; ///< the sky at the horizon, and the fog
    glm::vec4 groundColor{0.42f, 0.38f, 0.32f, 1.0f};  ///< light bounced up from the ground, rgb 0..1
    float ambient = 0.55f;                             ///< strength of the sky and ground light on shaded sides, 0..1
    float fogStart = 0.35f;                            ///< fraction of the camera's far clip where the haze begins
    float shadowDistance = 36.0f;                      ///< m around the camera's view the sun's shadows cover

    /// The environment that lights the frame: the last active one, else null (the renderer's default).
    static const Environment* current();
};
} // namespace zorvel
