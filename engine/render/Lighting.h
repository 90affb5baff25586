#pragma once
#include <functional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace zorvel
{
/// The light of every lit shader in one piece of GLSL, so all surfaces, whoever draws them, stand
/// under the same sun. A shader adds it after its version line and its own declarations and calls
///   vec3 shade(vec3 worldPos, vec3 normal, vec3 albedo)
/// for the lit, shadowed and fogged colour of a surface point (normal: unit, facing the eye), or
///   vec3 skyColor(vec3 direction)
/// for the sky seen along a direction. Its uniforms are set by `LightingState::apply`.
extern const char* const kLightingGlsl;

/// What the sun, the sky and the shadow map are this frame; the renderer fills it once a frame.
struct LightingState
{
    glm::vec3 sunDirection{0.35f, -0.85f, 0.4f}; ///< unit, the way light travels
    glm::vec3 sunColor{1.0f};                    ///< rgb times intensity
    // A scene without an environment keeps one even sky colour from the horizon up.
    glm::vec3 sky{0.55f, 0.72f, 0.88f};     ///< zenith
    glm::vec3 horizon{0.55f, 0.72f, 0.88f}; ///< horizon and fog
    glm::vec3 ground{0.42f, 0.38f, 0.32f};  ///< light from below
    float ambient = 0.55f;                  ///< strength of the sky and ground light
    glm::vec2 fog{100.0f, 200.0f};          ///< m from the eye where haze starts and is full
    glm::vec3 eye{0.0f};                    ///< m, world space
    glm::mat4 shadowMatrix{1.0f};           ///< world to shadow-map texture space (0..1 and depth)
    unsigned shadowMap = 0;                 ///< depth texture, compared on sampling; 0: no shadows
    float shadowTexel = 1.0f / 2048.0f;     ///< one texel of the map in texture space

    /// Sets the chunk's uniforms on a program in use; the shadow map goes to texture unit `unit`.
    void apply(unsigned program, int unit) const;
};

/// Something the sun's shadow pass draws besides the renderer's own meshes (skinned figures): it
/// draws its depth into the bound shadow map with its own program, given the light's view and
/// projection (world to clip space).
using ShadowCaster = std::function<void(const glm::mat4& lightViewProj)>;
} // namespace zorvel
