/*
 * Holds the GLSL text that lit shaders share and uploads the values it reads. The uniform names
 * tie the two halves together: `apply` looks up each one by the name declared in the text, so a
 * rename has to be made in both. The sun direction, for instance, goes from `LightingState`
 * through `apply` into both `shade` and `skyColor`.
 */
#include "engine/render/Lighting.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace zorvel
{
// The header's extern declaration gives this constant external linkage; without that include it
// would be private to this unit. In `shade` the haze follows a smooth curve: with fog from 100 to
// 200 m, a point at 125 m has a share of 0.25 and is mixed 0.0625 * 2.5 = 16 % towards the sky,
// one at 150 m exactly half. Points outside the shadow map count as lit.
const char* const kLightingGlsl = R"(
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform float uAmbient;
uniform vec2 uFog;
uniform vec3 uEye;
uniform mat4 uShadowMatrix;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uShadowsOn;

vec3 skyColor(vec3 dir)
{
    float up = clamp(dir.y, -1.0, 1.0);
    vec3 c = up > 0.0 ? mix(uHorizonColor, uSkyColor, sqrt(up))
                      : mix(uHorizonColor, uGroundColor * 0.8, min(-up * 3.0, 1.0));
    // The glow round the sun: the cosine to the sun to the eighth power, by squaring.
    float g = max(dot(dir, -uSunDirection), 0.0);
    g *= g;
    g *= g;
    g *= g;
    return c + uSunColor * (0.25 * g);
}

// The share of sunlight that reaches a point: 1 lit, 0 in shadow. Four filtered taps (each a
// bilinear blend of four comparisons) soften the edge over a couple of texels, so shadows of boxes
// do not show the map's stairs.
float sunlight(vec3 worldPos, vec3 normal)
{
    if (uShadowsOn == 0)
        return 1.0;
    float facing = dot(normal, -uSunDirection);
    vec3 p = (uShadowMatrix * vec4(worldPos + normal * 0.04, 1.0)).xyz;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    float bias = uShadowTexel * (0.6 + 1.5 * (1.0 - clamp(facing, 0.0, 1.0)));
    p.z -= bias;
    float d = uShadowTexel * 0.9;
    float s = texture(uShadowMap, p + vec3(d, d * 0.4, 0.0));
    s += texture(uShadowMap, p + vec3(-d * 0.4, d, 0.0));
    s += texture(uShadowMap, p + vec3(-d, -d * 0.4, 0.0));
    s += texture(uShadowMap, p + vec3(d * 0.4, -d, 0.0));
    return s * 0.25;
}

// Sides turned from the sun and points nearer than the haze skip the shadow map and the sky: on a
// software renderer most of a frame's pixels are one or the other.
vec3 shade(vec3 worldPos, vec3 normal, vec3 albedo)
{
    float facing = dot(normal, -uSunDirection);
    float direct = 0.0;
    if (facing > 0.0)
        direct = facing * sunlight(worldPos, normal);
    // Hemisphere light: the sky's colour from above, the ground's from below.
    vec3 ambient = mix(uGroundColor, uSkyColor, 0.5 + 0.5 * normal.y) * uAmbient;
    vec3 lit = albedo * (ambient + uSunColor * direct);
    vec3 toPoint = worldPos - uEye;
    float dist = length(toPoint);
    float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    if (fog > 0.0)
        lit = mix(lit, skyColor(toPoint / max(dist, 0.001)), fog * fog * (3.0 - 2.0 * fog));
    return lit;
}
)";

// `program` has to be current, because glUniform calls write to the program in use.
void LightingState::apply(unsigned program, int unit) const
{
    // A uniform the linker dropped, as in a shader calling just `skyColor`, yields location -1,
    // which glUniform calls silently ignore.
    auto u = [program](const char* n) { return glGetUniformLocation(program, n); };
    glUniform3fv(u("uSunDirection"), 1, glm::value_ptr(sunDirection));
    glUniform3fv(u("uSunColor"), 1, glm::value_ptr(sunColor));
    glUniform3fv(u("uSkyColor"), 1, glm::value_ptr(sky));
    glUniform3fv(u("uHorizonColor"), 1, glm::value_ptr(horizon));
    glUniform3fv(u("uGroundColor"), 1, glm::value_ptr(ground));
    glUniform1f(u("uAmbient"), ambient);
    glUniform2fv(u("uFog"), 1, glm::value_ptr(fog));
    glUniform3fv(u("uEye"), 1, glm::value_ptr(eye));
    // No transpose: glm stores matrices by column, as OpenGL expects.
    glUniformMatrix4fv(u("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform1f(u("uShadowTexel"), shadowTexel);
    glUniform1i(u("uShadowsOn"), shadowMap ? 1 : 0);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    // Set even without shadows: left at its default of unit 0, the shadow sampler could share a
    // unit with an ordinary 2D sampler, which makes the draw call fail.
    glUniform1i(u("uShadowMap"), unit);
    // Back to unit 0, so a later glBindTexture that selects no unit does not replace the shadow
    // map.
    glActiveTexture(GL_TEXTURE0);
}
} // namespace zorvel
