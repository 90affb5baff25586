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
    if (n.find("explosion") != std::string::npos || n.find("blast") != std::string::npos)
        return EffectKind::Explosion;
    if (n.find("spark") != std::string::npos)
        return EffectKind::Spark;
    if (n.find("dust") != std::string::npos)
        return EffectKind::Dust;
    if (n.find("muzzle") != std::string::npos)
        return EffectKind::Muzzle;
    if (n.find("beam") != std::string::npos)
        return EffectKind::Beam;
    if (n.find("spray") != std::string::npos)
        return EffectKind::Spray;
    // A fire is named for it; the rescue sets, the fire zone, its message, the fire camera and
    // the firemen only mention one.
    if (n.find("fire") != std::string::npos)
    {
        for (const char* other : {"rescue", "zone", "msg", "firecam", "men", "checker"})
            if (n.find(other) != std::string::npos)
                return EffectKind::None;
        return EffectKind::Fire;
    }
    return EffectKind::None;
}

float effectLifetime(EffectKind kind)
{
    switch (kind)
    {
    case EffectKind::Spark:
        return 0.45f;
    case EffectKind::Dust:
        return 0.9f;
    case EffectKind::Burst:
        return 2.5f;
    default:
        return 0.0f;
    }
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
        // Flames rise and cool from orange to a dark red while they shrink; where tongues overlap their
        // light adds up to a yellow-white core.
        constexpr std::uint32_t count = 48;
        constexpr float life = 0.9f;
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const float offset = hash01(seed, i, 1) * life;
            const float t = std::fmod(in.age + offset, life) / life;
            const float a = 2.0f * kPi * hash01(seed, i, 2);
            const float r = 0.3f * std::sqrt(hash01(seed, i, 3)) * (1.0f - 0.6f * t);
            // Each tongue flickers: its size wavers at its own rate.
            const float flicker = 0.8f + 0.35f * std::sin(in.age * (11.0f + 7.0f * hash01(seed, i, 8)) + 6.0f * offset);
            Particle p;
            p.position = origin + scale * (glm::vec3(r * std::cos(a), 1.4f * t, r * std::sin(a)));
            p.size = scale * (0.35f * (1.0f - t) + 0.08f) * flicker;
            p.color = mix(glm::vec4(1.0f, 0.58f, 0.16f, 0.55f), glm::vec4(0.7f, 0.12f, 0.04f, 0.0f), t);
            // Half light, half cover: a flame stays orange in front of a pale wall.
            p.glow = 0.5f;
            out.push_back(p);
        }
        // Smoke rises above the flames and darkens what is behind it.
        for (std::uint32_t i = 0; i < 10; ++i)
        {
            const float t = std::fmod(in.age * 0.5f + hash01(seed, i, 21), 1.0f);
            const float a = 2.0f * kPi * hash01(seed, i, 22);
            const float r = 0.25f * hash01(seed, i, 23);
            Particle p;
            p.position = origin + scale * glm::vec3(r * std::cos(a), 1.3f + 1.6f * t, r * std::sin(a));
            p.size = scale * (0.4f + 0.8f * t);
            p.color = glm::vec4(0.16f, 0.15f, 0.15f, 0.45f * std::sin(kPi * t));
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
            // The fireball glows; the smoke it turns into covers.
            p.glow = std::clamp(1.0f - (t - 0.3f) / 0.5f, 0.0f, 1.0f);
            out.push_back(p);
        }
        // Debris: dark chunks thrown up and out that fall back under gravity.
        for (std::uint32_t i = 0; i < 18; ++i)
        {
            glm::vec3 dir = randomDirection(seed, i + 100);
            dir.y = std::abs(dir.y) + 0.4f;
            const float speed = 5.0f + 5.0f * hash01(seed, i, 31);
            const glm::vec3 at = dir * speed * t - up * 4.9f * t * t;
            if (at.y < -0.5f)
                continue;
            Particle p;
            p.position = origin + scale * 0.3f * at;
            p.size = scale * (0.08f + 0.08f * hash01(seed, i, 32));
            p.color = glm::vec4(0.12f, 0.1f, 0.08f, 1.0f - t / 2.0f);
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
            p.glow = 0.25f;
            out.push_back(p);
        }
        // The jet's core: a tight line of water leaving the nozzle.
        for (std::uint32_t i = 0; i < 16; ++i)
        {
            const float t = std::fmod(in.age * 1.5f + static_cast<float>(i) / 16.0f, 1.0f) * 0.35f;
            Particle p;
            p.position = origin + scale * (forward * 7.0f * t - up * 4.9f * t * t);
            p.size = scale * (0.1f + 0.1f * t);
            p.color = glm::vec4(0.9f, 0.97f, 1.0f, 0.7f);
            p.glow = 0.4f;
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
            p.glow = 1.0f;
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
            p.glow = 1.0f;
            out.push_back(p);
        }
        // A hot spot where the beam leaves the mine.
        Particle spot;
        spot.position = origin;
        spot.size = scale * (0.5f + 0.15f * std::sin(in.age * 20.0f));
        spot.color = glm::vec4(1.0f, 0.5f, 0.4f, 0.9f);
        spot.glow = 1.0f;
        out.push_back(spot);
        return;
    }
    case EffectKind::Spark:
    {
        // A white flash for the first frames, then sparks that fly out, fall and cool.
        const float t = in.age;
        if (t < 0.09f)
        {
            Particle flash;
            flash.position = origin;
            flash.size = 0.9f * (1.0f - t / 0.09f) + 0.3f;
            flash.color = glm::vec4(1.0f, 0.97f, 0.85f, 1.0f);
            flash.glow = 1.0f;
            out.push_back(flash);
        }
        if (t > effectLifetime(EffectKind::Spark))
            return;
        for (std::uint32_t i = 0; i < 22; ++i)
        {
            const glm::vec3 dir = randomDirection(seed, i);
            const float speed = 3.0f + 4.0f * hash01(seed, i, 41);
            Particle p;
            p.position = origin + dir * speed * t - up * 4.0f * t * t;
            p.size = 0.07f * (1.0f - t / 0.45f) + 0.02f;
            p.color = mix(glm::vec4(1.0f, 0.95f, 0.6f, 1.0f), glm::vec4(1.0f, 0.4f, 0.1f, 0.0f), t / 0.45f);
            p.glow = 1.0f;
            out.push_back(p);
        }
        return;
    }
    case EffectKind::Dust:
    {
        // Puffs roll out along the ground and thin away; an object that stays repeats them.
        const float life = effectLifetime(EffectKind::Dust);
        for (std::uint32_t i = 0; i < 18; ++i)
        {
            const float t = std::fmod(in.age + 0.15f * hash01(seed, i, 51), life) / life;
            const float a = 2.0f * kPi * (static_cast<float>(i) + hash01(seed, i, 52)) / 18.0f;
            const float r = scale * (0.3f + 1.1f * (1.0f - std::exp(-3.0f * t)));
            Particle p;
            p.position = origin + glm::vec3(r * std::cos(a), scale * (0.1f + 0.3f * t), r * std::sin(a));
            p.size = scale * (0.35f + 0.5f * t);
            p.color = glm::vec4(0.62f, 0.57f, 0.5f, 0.55f * (1.0f - t));
            out.push_back(p);
        }
        return;
    }
    case EffectKind::Burst:
    {
        // Light spirals up round the body for the whole change, faster towards its end, and a flash
        // and a ring mark the moment the new form stands.
        const float life = effectLifetime(EffectKind::Burst);
        const float t = std::clamp(in.age / life, 0.0f, 1.0f);
        for (std::uint32_t i = 0; i < 40; ++i)
        {
            const float phase = std::fmod(hash01(seed, i, 61) + in.age * (0.6f + 1.2f * t), 1.0f);
            const float a = 2.0f * kPi * (phase * 2.0f + static_cast<float>(i) / 40.0f);
            const float r = scale * (0.9f - 0.3f * phase);
            Particle p;
            p.position = origin + glm::vec3(r * std::cos(a), scale * 2.4f * phase, r * std::sin(a));
            p.size = scale * (0.12f + 0.1f * t);
            p.color = glm::vec4(0.5f + 0.5f * t, 0.85f, 1.0f, 0.9f * std::sin(kPi * phase));
            p.glow = 1.0f;
            out.push_back(p);
        }
        if (t > 0.85f)
        {
            const float k = (t - 0.85f) / 0.15f;
            for (std::uint32_t i = 0; i < 24; ++i)
            {
                const float a = 2.0f * kPi * static_cast<float>(i) / 24.0f;
                Particle p;
                p.position =
                    origin + scale * glm::vec3(std::cos(a) * (0.5f + 2.0f * k), 0.2f, std::sin(a) * (0.5f + 2.0f * k));
                p.size = scale * 0.5f;
                p.color = glm::vec4(0.8f, 0.95f, 1.0f, 0.8f * (1.0f - k));
                p.glow = 1.0f;
                out.push_back(p);
            }
            Particle flash;
            flash.position = origin + up * scale * 1.2f;
            flash.size = scale * 3.0f * (1.0f - k);
            flash.color = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f - k);
            flash.glow = 1.0f;
            out.push_back(flash);
        }
        return;
    }
    }
}
} // namespace zorvel
