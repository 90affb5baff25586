#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace zorvel
{
/// The kinds of effect the game's effect objects show. Effects are named for what they are
/// ("Fire", "Explosion(Clone)", "Blast0", "WaterSpray", "MuzzleFlash", "LaserBeam", "HitSpark",
/// "Dust"), so the name decides. Bursts are the renderer's own, for a body that changes form.
enum class EffectKind
{
    None,
    Fire,
    Explosion,
    Spray,
    Muzzle,
    Beam,
    Spark, ///< where a blow lands: a burst of sparks and a flash
    Dust,  ///< a puff kicked up along the ground (landings, a fall)
    Burst, ///< the 2.5 s transformation: a rising spiral of light, then a flash
};

/// The effect an object of that name shows, case-blind; None for every other object.
EffectKind effectKindOf(std::string_view objectName);

struct Particle
{
    glm::vec3 position{0.0f}; ///< m, world space
    float size = 0.1f;        ///< m across
    glm::vec4 color{1.0f};    ///< rgba 0..1, alpha fades it
    float glow = 0.0f;        ///< 0 covers what is behind (smoke, dust), 1 adds its light (flames, sparks)
};

/// One effect object as the renderer sees it.
struct EffectInput
{
    EffectKind kind = EffectKind::None;
    glm::mat4 localToWorld{1.0f};
    float age = 0.0f;         ///< s of game time since the effect first showed
    std::uint32_t seed = 0;   ///< differs between objects, so two fires do not flicker alike
    float beamLength = 20.0f; ///< m, for beams
};

/// How long an effect that happens once lasts (sparks, dust, bursts), s; 0 for those that go on.
float effectLifetime(EffectKind kind);

/// The particles of an effect at its age. A pure function of its input, so a paused game shows a
/// still effect and a screenshot shows what the frame showed.
void emitParticles(const EffectInput& in, std::vector<Particle>& out);
} // namespace zorvel
