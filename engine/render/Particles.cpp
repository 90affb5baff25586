#include "engine/render/Particles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

namespace zorvel
{
namespace
{
constexpr float kPi = 3.14159265358979f;

/// A repeatable number in 0..1 for particle i of an effect: particles keep their paths frame to frame.
float hash01(std::uint32_t seed, std::uint32_t i, std::uint32_t salt)
{
    std::uint32_t h = seed * 0x9E3779B1u ^ (i + 0x7F4A7C15u) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

glm::vec3 randomDirection(std::uint32_t seed, std::uint32_t i)
{
    const float z = 2.0f * hash01(seed, i, 11) - 1.0f;
    const float a = 2.0f * kPi * hash01(seed, i, 12);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
}

glm::vec4 mix(glm::vec4 a, glm::vec4 b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float largestScale(const glm::mat4& m)
{
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])), 1e-3f});
}
} // namespace

EffectKind effectKindOf(std::string_view objectName)
{
    std::string n(objectName);
    for (char& c : n)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n.find("explosion") != std::string::npos)
        return EffectKind::Explosion;
    if (n.find("muzzle") != std::string::npos)
        return EffectKind::Muzzle;
    if (n.find("beam") != std::string::npos)
        return EffectKind::Beam;
    if (n.find("spray") != std::string::npos)
        return EffectKind::Spray;
    if (n.find("fire") != std::string::npos)
        return EffectKind::Fire;
    return EffectKind::None;
}

void emitParticles(const EffectInput& in, std::vector<Particle>& out)
{
    const glm::vec3 origin = glm::vec3(in.localToWorld[3]);
    const glm::vec3 forward = glm::normalize(glm::vec3(in.localToWorld[2]) + glm::vec3(0.0f, 0.0f, 1e-6f));
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const float scale = largestScale(in.localToWorld);
    const std::uint32_t seed = in.seed;

    switch (in.kind)
    {
    case EffectKind::None:
        return;
    case EffectKind::Fire:
    {
        // Flames rise and cool from yellow to a dark red while they shrink.
        constexpr std::uint32_t count = 48;
        constexpr float life = 0.9f;
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const float offset = hash01(seed, i, 1) * life;
            const float t = std::fmod(in.age + offset, life) / life;
            const float a = 2.0f * kPi * hash01(seed, i, 2);
            const float r = 0.3f * std::sqrt(hash01(seed, i, 3)) * (1.0f - 0.6f * t);
            Particle p;
            p.position = origin + scale * (glm::vec3(r * std::cos(a), 1.4f * t, r * std::sin(a)));
            p.size = scale * (0.35f * (1.0f - t) + 0.08f);
            p.color = mix(glm::vec4(1.0f, 0.9f, 0.35f, 0.9f), glm::vec4(0.8f, 0.15f, 0.05f, 0.0f), t);
            out.push_back(p);
        }
        return;
    }
    case EffectKind::Explosion:
    {
        // A fireball that bursts out in the first half second, then smoke that drifts up; it
        // repeats for an explosion object that stays in the scene.
        constexpr std::uint32_t count = 64;
        const float t = std::fmod(in.age, 2.0f);
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const glm::vec3 dir = randomDirection(seed, i);
            const float speed = 3.0f + 4.0f * hash01(seed, i, 4);
            const float burst = 1.0f - std::exp(-4.0f * t);
            Particle p;
            p.position = origin + scale * (dir * speed * 0.35f * burst + up * 0.6f * t * t);
            const float heat = std::clamp(t / 0.6f, 0.0f, 1.0f);
            p.size = scale * (0.5f + 0.6f * burst);
            glm::vec4 c = mix(glm::vec4(1.0f, 0.95f, 0.7f, 1.0f), glm::vec4(1.0f, 0.45f, 0.1f, 0.9f), heat);
            c = mix(c, glm::vec4(0.3f, 0.3f, 0.3f, 0.0f), (t - 0.6f) / 1.4f);
            p.color = c;
            out.push_back(p);
        }
        return;
    }
    case EffectKind::Spray:
    {
        // A cone of droplets along the object's forward axis that fall as they fly.
        constexpr std::uint32_t count = 56;
        constexpr float life = 0.6f;
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const float t = std::fmod(in.age + hash01(seed, i, 1) * life, life);
            glm::vec3 dir =
                forward + 0.18f * (randomDirection(seed, i) - forward * glm::dot(randomDirection(seed, i), forward));
            dir = glm::normalize(dir);
            Particle p;
            p.position = origin + scale * (dir * 7.0f * t - up * 4.9f * t * t);
            p.size = scale * (0.06f + 0.12f * t);
            p.color = mix(glm::vec4(0.85f, 0.95f, 1.0f, 0.85f), glm::vec4(0.6f, 0.8f, 1.0f, 0.0f), t / life);
            out.push_back(p);
        }
        return;
    }
    case EffectKind::Muzzle:
    {
        // A flash that flickers at the barrel: bright for most frames, gone for some.
        const float flicker = std::fmod(in.age * 17.0f + hash01(seed, 0, 9), 1.0f);
        if (flicker > 0.7f)
            return;
        for (std::uint32_t i = 0; i < 10; ++i)
        {
            const float along = 0.5f * hash01(seed, i + static_cast<std::uint32_t>(in.age * 17.0f), 5);
            Particle p;
            p.position = origin + scale * forward * along;
            p.size = scale * (0.3f - 0.4f * along);
            p.color = glm::vec4(1.0f, 0.85f, 0.3f, 0.95f);
            out.push_back(p);
        }
        return;
    }
    case EffectKind::Beam:
    {
        // The beam itself is drawn as a rod; these are the glow that runs along it.
        const float length = std::max(in.beamLength, 0.1f);
        const auto count = static_cast<std::uint32_t>(std::clamp(length * 3.0f, 6.0f, 150.0f));
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const float along = std::fmod(hash01(seed, i, 6) + in.age * 2.0f, 1.0f) * length;
            Particle p;
            p.position = origin + forward * along;
            p.size = scale * (0.18f + 0.12f * hash01(seed, i, 7));
            p.color = glm::vec4(1.0f, 0.35f, 0.25f, 0.6f);
            out.push_back(p);
        }
        return;
    }
    }
}
} // namespace zorvel
