/*
 * Draws a whole frame with OpenGL: the lit 3D world with the sun's shadows, sky and particles,
 * then the canvas and the ads over it. drawFrame clears the target and lets draw3D walk the
 * world's objects into per-frame lists, which are then drawn as shadow map, opaque shapes, skinned
 * bodies, sky, see-through shapes and particles, in that order. drawCanvas queues flat quads and
 * flushUi sends them in one upload. Impl holds the shared state: GPU handles, caches by name, and
 * memory of effects and figures between frames. capture runs the same path into an off-screen
 * target. A current GL context is needed throughout, the destructor included.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Assets.h"
#include "engine/core/Camera.h"
#include "engine/core/Environment.h"
#include "engine/core/Log.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/kits/BeamEmitter.h"
#include "engine/physics/Mesh.h"
#include "engine/render/AdOverlay.h"
#include "engine/render/Figure.h"
#include "engine/render/Lighting.h"
#include "engine/render/Particles.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shaders.h"
#include "engine/render/SkinnedMeshes.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace zorvel
{
namespace
{
// ----------------------------------------------------------------------------- shaders

// GLSL 3.30 with nothing that GLSL ES 3.00 lacks: the phone build swaps only the version line.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec3 uScale;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vSurface;
out vec3 vSurfaceNormal;
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    // Metres along the shape's own surface, so a texture keeps its size on a stretched box and
    // moves with the object.
    vSurface = aPosition * uScale;
    vSurfaceNormal = aNormal;
    gl_Position = uViewProj * world;
}
)";

// uEye and shade() are not declared here: they come from kLightingGlsl, which init links in front
// of this text. uEmissive blends from the lit colour (0) to the plain uColor (1), and the alpha
// comes from uColor alone, so a picture's own alpha has no effect.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec3 vSurface;
in vec3 vSurfaceNormal;
uniform vec4 uColor;
uniform float uEmissive;
uniform sampler2D uAlbedo;
uniform int uTextured;
uniform float uTextureSize;
out vec4 fragColor;
void main()
{
    vec3 n = normalize(vNormal);
    // Shapes are lit on the side the camera sees, whichever way their triangles wind.
    if (dot(n, uEye - vWorld) < 0.0)
        n = -n;
    vec3 albedo = uColor.rgb;
    if (uTextured == 1)
    {
        // The picture lies on the face's own plane: across and up on a wall, across and along on a floor.
        vec3 a = abs(vSurfaceNormal);
        vec2 uv = a.x > a.y && a.x > a.z ? vec2(vSurface.z, -vSurface.y)
                : a.y > a.z              ? vSurface.xz
                                         : vec2(vSurface.x, -vSurface.y);
        albedo *= texture(uAlbedo, uv / uTextureSize).rgb;
    }
    vec3 color = shade(vWorld, n, albedo);
    fragColor = vec4(mix(color, uColor.rgb, uEmissive), uColor.a);
}
)";

// Reads attribute 0 alone, so the same vertex arrays that feed the lit shader serve here, with
// their normals unused.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main()
{
    gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0);
}
)";

// Writes no colour because the shadow target has none; the depth is stored by the pipeline itself.
const char* kDepthFragment = R"(
void main()
{
}
)";

// The sky behind everything: a full-screen triangle whose pixels look along their view ray.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main()
{
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.999, 1.0);
}
)";

// A pixel's ray is its point on the far plane minus the eye. uSunDirection is the way the light
// travels, hence the minus sign. The sun's disc fades in between cosines 0.9993 and 0.9997, which
// is from about 2.1 down to 1.4 degrees off its centre.
const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
out vec4 fragColor;
void main()
{
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    float toSun = max(dot(dir, -uSunDirection), 0.0);
    vec3 c = skyColor(dir) + uSunColor * smoothstep(0.9993, 0.9997, toSun);
    fragColor = vec4(c, 1.0);
}
)";

// The corners arrive in world space, already turned to the camera by drawParticles, so there is no
// model matrix. aCorner runs from -1 to 1 and lets the fragment shader cut a round spot out of the
// square.
const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlow;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
out float vGlow;
void main()
{
    vCorner = aCorner;
    vColor = aColor;
    vGlow = aGlow;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The spot fades as the square of 1 - r2: halfway out r2 is 0.25 and the strength 0.56. With a
// glow of 1 the alpha written is 0, so the blend keeps the background whole and adds the colour;
// with 0 it covers like ordinary paint.
const char* kParticleFragment = R"(
precision highp float;
in vec2 vCorner;
in vec4 vColor;
in float vGlow;
out vec4 fragColor;
void main()
{
    float r2 = dot(vCorner, vCorner);
    if (r2 > 1.0)
        discard;
    float a = vColor.a * (1.0 - r2) * (1.0 - r2);
    // Premultiplied: glowing particles (flames, sparks) add their light, smoke and dust cover.
    fragColor = vec4(vColor.rgb * a, a * (1.0 - vGlow));
}
)";

// Positions are drawable pixels with y downwards, while clip space has y upwards, hence the flip.
// On a 1280 x 720 target (0, 0) becomes (-1, 1) and (1280, 720) becomes (1, -1).
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aPictureUv;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vPictureUv;
void main()
{
    vUv = aUv;
    vPictureUv = aPictureUv;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Modes: 0 a box, 1 filled from the left, 2 filled from the bottom, 3 filled clockwise from the
// top, 4 a disc, 5 a ring, 6 a rounded, lit button face (uSize px, corners of uRadius px), 7 its
// soft shadow. uv runs from the top-left corner (0, 0) to the bottom-right (1, 1); the picture's
// own uv can differ (a slice of a 9-sliced card) and turn by uSpin radians.
const char* kUiFragment = R"(
precision highp float;
in vec2 vUv;
in vec2 vPictureUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uUseTexture;
uniform int uMode;
uniform float uFill;
uniform vec2 uSize;
uniform float uRadius;
uniform float uSpin;
out vec4 fragColor;
void main()
{
    vec2 p = vUv - vec2(0.5);
    float alpha = 1.0;
    float light = 1.0;
    if (uMode == 6 || uMode == 7)
    {
        vec2 px = p * uSize;
        float soft = uMode == 7 ? uRadius * 0.5 : 0.0;
        vec2 q = abs(px) - (uSize * 0.5 - vec2(uRadius + soft));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
        float edge = max(fwidth(d), 0.5);
        alpha = uMode == 7 ? 1.0 - smoothstep(-soft - edge, 0.0, d) : 1.0 - smoothstep(-edge, edge, d);
        if (alpha <= 0.0)
            discard;
        if (uMode == 6)
        {
            // Light from above: a bright upper half with a sheen, a darker rim round the edge.
            float rim = smoothstep(-max(uSize.y * 0.06, 2.5), -1.0, d);
            light = (1.12 - 0.32 * vUv.y) * mix(1.0, 0.62, rim);
            light += 0.12 * smoothstep(0.5, 0.2, vUv.y) * (1.0 - rim);
        }
    }
    if (uMode == 1 && vUv.x > uFill)
        discard;
    if (uMode == 2 && 1.0 - vUv.y > uFill)
        discard;
    if (uMode == 3)
    {
        float a = atan(p.x, -p.y);
        if (a < 0.0)
            a += 6.28318530718;
        if (a > uFill * 6.28318530718)
            discard;
    }
    if (uMode == 4 || uMode == 5)
    {
        float r = length(p) * 2.0;
        float edge = fwidth(r);
        alpha = 1.0 - smoothstep(1.0 - edge, 1.0, r);
        if (uMode == 5)
            alpha *= smoothstep(0.84 - edge, 0.84, r);
        if (alpha <= 0.0)
            discard;
    }
    vec4 c = uColor;
    c.rgb *= light;
    if (uUseTexture == 1)
    {
        vec2 uv = vPictureUv;
        if (uSpin != 0.0)
        {
            float cs = cos(uSpin), sn = sin(uSpin);
            vec2 d = uv - vec2(0.5);
            uv = vec2(cs * d.x + sn * d.y, -sn * d.x + cs * d.y) + vec2(0.5);
        }
        c *= texture(uTexture, uv);
    }
    fragColor = vec4(c.rgb, c.a * alpha);
}
)";

// Plain handles with no destructor: a copy names the same GL objects, and whoever owns the mesh
// has to call release. Impl does so in its own destructor.
struct GpuMesh
{
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei count = 0;

    // Zero means not created. Clearing the struct at the end makes a second call do nothing.
    void release()
    {
        if (ebo)
            glDeleteBuffers(1, &ebo);
        if (vbo)
            glDeleteBuffers(1, &vbo);
        if (vao)
            glDeleteVertexArrays(1, &vao);
        *this = {};
    }
};

// Packs position and normal side by side, six floats a vertex, to match attributes 0 and 1 of the
// lit shader. d.normals must be at least as long as d.positions, because both are read with the
// same index.
GpuMesh upload(const MeshData& d)
{
    GpuMesh m;
    std::vector<float> interleaved;
    interleaved.reserve(d.positions.size() * 6);
    for (std::size_t i = 0; i < d.positions.size(); ++i)
    {
        interleaved.insert(interleaved.end(), {d.positions[i].x, d.positions[i].y, d.positions[i].z});
        interleaved.insert(interleaved.end(), {d.normals[i].x, d.normals[i].y, d.normals[i].z});
    }
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.ebo);
    // The vertex array records this index buffer binding, so it has to be made while m.vao is
    // bound. Drawing later needs just the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
                 d.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    // Unbound so that a later index buffer binding cannot replace the one stored in this mesh.
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(d.indices.size());
    return m;
}

// A handle and its size in pixels. It does not delete itself: the caches in Impl own the textures
// and free them.
struct Texture
{
    GLuint id = 0;
    int width = 0;
    int height = 0;
};

// rowPixels is the length of a source row in pixels, which may exceed width when rows are padded:
// a 101 px wide surface with a pitch of 416 bytes has 104. The new texture is left bound, and
// uploadSurface depends on that.
Texture uploadTexture(const std::uint8_t* rgba, int width, int height, int rowPixels)
{
    Texture t;
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Row length is global GL state; left set, it would skew the next upload that does not set it.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

/// A surface picture that repeats over a shape, with its smaller copies for far and slanted
/// surfaces, so distant bricks blur to their average instead of shimmering.
Texture uploadSurface(const std::uint8_t* rgba, int width, int height)
{
    // The calls below act on the texture uploadTexture leaves bound. They replace its clamping
    // with repeating and its plain filter with one that picks among the smaller copies.
    Texture t = uploadTexture(rgba, width, height, width);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

/// Pictures the simulated native ad names stand in for what a real network downloads: a simple
/// drawn badge, so the game's native panel shows pictures where the phone would.
bool placeholderPicture(const std::string& name, std::vector<std::uint8_t>& rgba, int& w, int& h)
{
    // rfind from position 0 can match at the very start alone, so this tests for a prefix without
    // searching the whole name.
    if (name.rfind("native_", 0) != 0)
        return false;
    w = h = 64;
    // 255 everywhere also sets the alpha, which the loop below leaves alone: the picture is
    // opaque.
    rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
    const bool image = name.find("image") != std::string::npos;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
            // Diagonal bands 8 px wide: x + y from 0 to 7 is a stripe, 8 to 15 is not, and so on.
            const bool stripe = ((x + y) / 8) % 2 == 0;
            if (image)
            {
                p[0] = static_cast<std::uint8_t>(60 + x * 2);
                p[1] = static_cast<std::uint8_t>(120 + y);
                p[2] = 200;
            }
            else
            {
                p[0] = stripe ? 255 : 250;
                p[1] = stripe ? 190 : 150;
                p[2] = stripe ? 40 : 20;
            }
        }
    return true;
}

glm::vec3 rgb(glm::vec4 c)
{
    return glm::vec3(c);
}

/// The basis whose y axis is `dir`: for rods along a direction (beams).
glm::mat4 alongDirection(glm::vec3 from, glm::vec3 dir, float length, float thickness)
{
    const glm::vec3 y = glm::normalize(dir);
    // The helper must not be parallel to y, or the cross product is zero and cannot be normalized.
    // For a direction close to vertical the x axis is used in place of the y axis.
    const glm::vec3 helper = std::abs(y.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 x = glm::normalize(glm::cross(helper, y));
    const glm::vec3 z = glm::cross(x, y);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x * thickness, 0.0f);
    // Made for the cylinder mesh, which is 2 m tall and centred, so it is scaled by half the
    // length and moved half the length along. A rod of length 10 gets a y scale of 5 and its
    // centre 5 m from `from`, where it then begins.
    m[1] = glm::vec4(y * (0.5f * length), 0.0f);
    m[2] = glm::vec4(z * thickness, 0.0f);
    m[3] = glm::vec4(from + y * (0.5f * length), 1.0f);
    return m;
}

/// Whether `text` holds `word` (lower case), whatever the case of `text`.
bool containsNoCase(std::string_view text, std::string_view word)
{
    if (word.size() > text.size())
        return false;
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i)
    {
        std::size_t k = 0;
        // Only the text is lowered, so a capital letter in `word` could not match.
        while (k < word.size() && std::tolower(static_cast<unsigned char>(text[i + k])) == word[k])
            ++k;
        if (k == word.size())
            return true;
    }
    return false;
}

// The index fills the upper 32 bits and gen the lower. Two ids with the same index but another gen
// get different keys, so one object does not inherit what was remembered of another.
// forgetGoneEffects takes the key apart the same way.
std::uint64_t keyOf(SlotId id)
{
    return (static_cast<std::uint64_t>(id.index) << 32) | id.gen;
}

// Used for figures built from simple shapes. The tag picks the colour, with a neutral tone for the
// rest.
glm::vec4 colorOfCharacter(const GameObject& o)
{
    if (o.compareTag("Player"))
        return {0.2f, 0.42f, 0.85f, 1.0f};
    if (o.compareTag("Enemy"))
        return {0.8f, 0.22f, 0.18f, 1.0f};
    return {0.62f, 0.6f, 0.52f, 1.0f};
}

/// Shape and picture extras of one canvas quad beyond its colour and fill.
struct QuadStyle
{
    glm::vec2 pictureUv0{0.0f}, pictureUv1{1.0f}; ///< the part of the picture the box shows
    float radius = 0.0f;                          ///< px, rounded modes
    float spin = 0.0f;                            ///< radians the picture is turned
};

// The clear colour when no 3D view is drawn: no current camera, or a canvas held upright.
constexpr glm::vec3 kNoCamera{0.08f, 0.09f, 0.11f};
/// Texels on a side of the sun's shadow map: 3.5 cm over the default shadow distance.
constexpr int kShadowSize = 1024;

/// The frame's light from the scene's environment, or a clear day where it has none.
LightingState lightingOf(const Environment* env)
{
    LightingState l;
    if (!env)
        return l;
    const glm::vec3 d = env->sunDirection;
    // A sun direction of almost no length cannot be normalized, so the default direction stays.
    l.sunDirection = glm::length(d) > 1e-6f ? glm::normalize(d) : l.sunDirection;
    // The alpha of the sun's colour acts as its strength: (1, 0.9, 0.8) with alpha 0.5 gives (0.5,
    // 0.45, 0.4).
    l.sunColor = glm::vec3(env->sunColor) * env->sunColor.a;
    l.sky = glm::vec3(env->skyColor);
    l.horizon = glm::vec3(env->horizonColor);
    l.ground = glm::vec3(env->groundColor);
    l.ambient = env->ambient;
    return l;
}
} // namespace

// ----------------------------------------------------------------------------- the renderer

struct Renderer::Impl
{
    // Uniform locations are looked up once in init. GL ignores a write to location -1, so a
    // uniform the shader compiler dropped does no harm.
    struct Lit
    {
        GLuint program = 0;
        GLint viewProj = -1, model = -1, normalMatrix = -1, scale = -1, color = -1, emissive = -1, albedo = -1,
              textured = -1, textureSize = -1;
    } lit;
    struct DepthProgram
    {
        GLuint program = 0;
        GLint lightViewProj = -1, model = -1;
    } depth;
    struct SkyProgram
    {
        GLuint program = 0;
        GLint inverseViewProj = -1;
        // The sky triangle is made from gl_VertexID and has no vertex data, yet a core profile
        // still needs some vertex array bound to draw.
        GLuint vao = 0;
    } sky;
    /// The sun's shadow map: depth seen from the sun over the part of the world the camera looks at.
    GLuint shadowFbo = 0, shadowMap = 0;
    // Refilled in draw3D for each 3D frame. renderShadows adds the shadow fields, so the programs
    // must be given it after that.
    LightingState lighting;
    glm::mat4 lightViewProj{1.0f};
    // Callbacks that draw further shapes into the shadow map; they stay registered from frame to
    // frame.
    std::vector<ShadowCaster> shadowCasters;
    std::map<std::string, Texture> surfaces; ///< surface pictures by name (assets/textures)
    // Names whose file could not be loaded, so the disk is not tried and the log not written again
    // on every frame.
    std::set<std::string> missingSurfaces;
    struct ParticleProgram
    {
        GLuint program = 0;
        GLint viewProj = -1;
        GLuint vao = 0, vbo = 0;
    } particles;
    /// One canvas quad waiting for the frame's upload: its corners (position, box uv, picture uv)
    /// and how it is drawn.
    struct UiQuad
    {
        // Four corners of six floats in strip order: top left, top right, bottom left, bottom
        // right.
        float vertices[24];
        glm::vec4 color;
        int mode;
        float fill;
        glm::vec2 size; ///< drawable px
        float radius, spin;
        GLuint texture; ///< 0: none
    };
    std::vector<UiQuad> uiQuads;
    std::vector<float> uiVertices;
    struct UiProgram
    {
        GLuint program = 0;
        GLint screen = -1, color = -1, texture = -1, useTexture = -1, mode = -1, fill = -1, size = -1, radius = -1,
              spin = -1;
        GLuint vao = 0, vbo = 0;
    } ui;

    // The addresses of these members tell which shape a draw uses: add and inView compare pointers
    // with them. A new built-in shape needs a case in inView, or it counts as being in view
    // wherever it is.
    GpuMesh box, sphere, capsule, cylinder, plane;
    /// Coarser rounds for shapes that cover few pixels: a software renderer shades vertices on one
    /// thread, so small far spheres and a figure's limbs would cost as much as near ones.
    GpuMesh sphereLow, capsuleLow, cylinderLow;
    // Set from the camera's field of view in draw3D before shapes are collected, as add chooses
    // the coarse shapes by it.
    float pixelsPerMeter = 600.0f; ///< px an object 1 m across covers 1 m in front of the camera
    // A std::map keeps its elements in place when others are added. The draws of a frame hold
    // pointers into it, so a container that moves its elements would break them.
    std::map<std::string, GpuMesh> levelMeshes;
    std::set<std::string> badMeshes; ///< level meshes that failed to load, reported once

    // Pointers to these textures are handed out as well, so the elements have to stay where they
    // are.
    std::map<std::string, Texture> pictures;
    std::set<std::string> missingPictures;

    // Everything that changes the pixels of a rendered text. Colour is left out because texts are
    // rendered white and tinted when drawn, so a label that fades keeps one texture.
    struct TextKey
    {
        std::string text;
        int px;
        int wrap;
        int align;
        int outline; ///< px of the outline drawn round the letters, 0 for the letters themselves
        bool operator<(const TextKey& o) const
        {
            // The numbers are compared before the string, which settles many comparisons without
            // reading the text.
            return std::tie(px, wrap, align, outline, text) < std::tie(o.px, o.wrap, o.align, o.outline, o.text);
        }
    };
    struct TextEntry
    {
        Texture texture;
        // The value of drawCount when the text was last asked for; trimTexts goes by it.
        std::int64_t lastUsed = 0;
    };
    std::map<TextKey, TextEntry> texts;
    // One open font for each pixel size.
    std::map<int, TTF_Font*> fonts;
    std::filesystem::path fontFile;
    bool fontMissing = false;
    // Set when init started SDL_ttf itself, so the destructor does not shut it down for somebody
    // else who did.
    bool ttfStarted = false;
    // Frames drawn so far, captured ones included. It is the clock for trimming texts and
    // forgetting gone objects, independent of game time.
    std::int64_t drawCount = 0;

    /// When each effect object first showed (game time), so an explosion starts with its burst.
    std::unordered_map<std::uint64_t, double> effectBorn;

    /// Effects of the renderer's own, started by what it sees the figures do: dust where one lands,
    /// the burst of a transformation.
    struct Transient
    {
        EffectKind kind;
        glm::vec3 at; ///< m, world space
        double born;  ///< game s
        float scale;  ///< size of the effect
        std::uint32_t seed;
    };
    std::vector<Transient> transients;
    /// What the renderer remembers of each figure between frames, to see landings and changes of form.
    struct FigureTrack
    {
        float y = 0.0f;           ///< m, last height of the feet
        float fall = 0.0f;        ///< m/s downward at the last frame
        double time = -1.0;       ///< game s of the last look
        bool big = false;         ///< drawn large at the last look
        bool changing = false;    ///< in the state of a change of form at the last look
        double lastBurst = -10.0; ///< game s the last burst started
    };
    // Keyed by keyOf, with an entry made the first time a figure is seen and dropped by
    // forgetGoneEffects.
    std::unordered_map<std::uint64_t, FigureTrack> figureTracks;
    /// Blows and blasts that shake the camera: when (game s) and how hard (m at the start).
    std::vector<std::pair<double, float>> shakes;
    /// The figures' parts in `opaque` this frame, so a blow's spark can flash the body it lands on.
    struct FigureSpan
    {
        glm::vec3 at;
        // A half-open range of indices into `opaque`. It holds only until that list is sorted, so
        // whatever uses it must run before the opaque pass.
        std::size_t begin, end;
    };
    std::vector<FigureSpan> figureSpans;
    std::vector<std::pair<glm::vec3, float>> hitsThisFrame; ///< a blow's place and its age, s

    // One shape of the current frame. The lists are rebuilt for each 3D frame, so the pointers
    // need to last no longer than that.
    struct Draw
    {
        const GpuMesh* mesh;
        glm::mat4 model;
        glm::vec4 color;
        float emissive;
        float distance; ///< from the eye, for sorting see-through shapes
        bool castsShadow;
        bool inView;            ///< inside the camera's view: shapes outside it still cast shadows into it
        const Texture* texture; ///< surface picture, null: the plain colour
        float textureSize;      ///< m one repeat covers
    };
    std::vector<Draw> opaque, transparent;
    std::vector<Particle> particleList;
    std::vector<float> particleVertices;
    Stats stats;
    /// The characters' skinned bodies: their own shaders and draws.
    std::unique_ptr<SkinnedMeshes> skinned;

    // A copy of what drawFrame was given, so the helpers can reach the sizes, the canvas scale and
    // the held buttons.
    FrameView view;
    glm::mat4 viewProj{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 camRight{1, 0, 0}, camUp{0, 1, 0};

    // Also cleans up after an init that failed halfway, so handles that may still be zero are
    // checked or are harmless to delete.
    ~Impl()
    {
        skinned.reset();
        for (GpuMesh* m : {&box, &sphere, &capsule, &cylinder, &plane, &sphereLow, &capsuleLow, &cylinderLow})
            m->release();
        for (auto& [n, m] : levelMeshes)
            m.release();
        for (auto& [n, t] : pictures)
            glDeleteTextures(1, &t.id);
        for (auto& [n, t] : surfaces)
            glDeleteTextures(1, &t.id);
        if (shadowMap)
            glDeleteTextures(1, &shadowMap);
        if (shadowFbo)
            glDeleteFramebuffers(1, &shadowFbo);
        if (sky.vao)
            glDeleteVertexArrays(1, &sky.vao);
        for (auto& [k, t] : texts)
            glDeleteTextures(1, &t.texture.id);
        // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
        for (auto& [px, f] : fonts)
            TTF_CloseFont(f);
        if (ttfStarted)
            TTF_Quit();
        for (GLuint* b : {&particles.vbo, &ui.vbo})
            if (*b)
                glDeleteBuffers(1, b);
        for (GLuint* a : {&particles.vao, &ui.vao})
            if (*a)
                glDeleteVertexArrays(1, a);
        for (GLuint p : {lit.program, particles.program, ui.program, depth.program, sky.program})
            if (p)
                glDeleteProgram(p);
    }

    // Builds the programs, buffers and built-in shapes. A program that does not link, skinned
    // bodies that cannot be created or text that cannot start end it with false; a missing shadow
    // map does not. What was made up to then is left for the destructor.
    bool init(std::string& err)
    {
        lit.program = linkProgram({kLitVertex}, {kLightingGlsl, kLitFragment}, err);
        if (!lit.program)
            return false;
        skinned = SkinnedMeshes::create(err);
        if (!skinned)
            return false;
        auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
        lit.viewProj = u(lit.program, "uViewProj");
        lit.model = u(lit.program, "uModel");
        lit.normalMatrix = u(lit.program, "uNormalMatrix");
        lit.scale = u(lit.program, "uScale");
        lit.color = u(lit.program, "uColor");
        lit.emissive = u(lit.program, "uEmissive");
        lit.albedo = u(lit.program, "uAlbedo");
        lit.textured = u(lit.program, "uTextured");
        lit.textureSize = u(lit.program, "uTextureSize");

        depth.program = linkProgram({kDepthVertex}, {kDepthFragment}, err);
        if (!depth.program)
            return false;
        depth.lightViewProj = u(depth.program, "uLightViewProj");
        depth.model = u(depth.program, "uModel");

        sky.program = linkProgram({kSkyVertex}, {kLightingGlsl, kSkyFragment}, err);
        if (!sky.program)
            return false;
        sky.inverseViewProj = u(sky.program, "uInverseViewProj");
        glGenVertexArrays(1, &sky.vao);

        // Without a shadow map the world is drawn as before, only without the sun's shadows.
        glGenTextures(1, &shadowMap);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // With the comparison mode set below, linear filtering blends the results of neighbouring
        // depth tests, not the depths, which softens the shadow's edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A lookup now returns whether the given depth is at or before the stored one, so the
        // shader has to read this texture through a shadow sampler.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &shadowFbo);
        GLint before = 0;
        // The target in use need not be framebuffer 0, so the current one is asked for and put
        // back.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
        const GLenum none = GL_NONE;
        // The framebuffer has depth and no colour. Without turning off drawing and reading of
        // colour, some drivers would report it as incomplete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        {
            log("renderer: no shadow map on this driver; the world is drawn without the sun's shadows");
            glDeleteFramebuffers(1, &shadowFbo);
            glDeleteTextures(1, &shadowMap);
            // A zero shadowFbo is the switch renderShadows checks, so the rest of the frame needs
            // no special case.
            shadowFbo = shadowMap = 0;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(before));

        particles.program = linkProgram({kParticleVertex}, {kParticleFragment}, err);
        if (!particles.program)
            return false;
        particles.viewProj = u(particles.program, "uViewProj");
        glGenVertexArrays(1, &particles.vao);
        glBindVertexArray(particles.vao);
        glGenBuffers(1, &particles.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, particles.vbo);
        // Ten floats a vertex: position 3, corner 2, colour 4, glow 1. drawParticles writes them
        // in this order, so both places have to change together.
        const GLsizei stride = 10 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(9 * sizeof(float)));

        ui.program = linkProgram({kUiVertex}, {kUiFragment}, err);
        if (!ui.program)
            return false;
        ui.screen = u(ui.program, "uScreen");
        ui.color = u(ui.program, "uColor");
        ui.texture = u(ui.program, "uTexture");
        ui.useTexture = u(ui.program, "uUseTexture");
        ui.mode = u(ui.program, "uMode");
        ui.fill = u(ui.program, "uFill");
        ui.size = u(ui.program, "uSize");
        ui.radius = u(ui.program, "uRadius");
        ui.spin = u(ui.program, "uSpin");
        glGenVertexArrays(1, &ui.vao);
        glBindVertexArray(ui.vao);
        glGenBuffers(1, &ui.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, ui.vbo);
        // Room for one quad to begin with. flushUi gives the buffer new storage of the size it
        // needs, and the attribute pointers stay valid because they refer to the buffer, not to
        // its storage.
        glBufferData(GL_ARRAY_BUFFER, 24 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));
        glBindVertexArray(0);

        box = upload(makeBox());
        sphere = upload(makeSphere());
        capsule = upload(makeCapsule());
        cylinder = upload(makeCylinder());
        plane = upload(makePlane());
        sphereLow = upload(makeSphere(8, 6));
        capsuleLow = upload(makeCapsule(8, 2));
        cylinderLow = upload(makeCylinder(8));

        // SDL_ttf counts its starts, so it is started here only if nobody else has done so.
        if (TTF_WasInit() == 0)
        {
            if (TTF_Init() != 0)
            {
                err = std::string("text: ") + TTF_GetError();
                return false;
            }
            ttfStarted = true;
        }
        return true;
    }

    // ------------------------------------------------------------------ meshes

    const GpuMesh* levelMesh(const std::string& name)
    {
        // Loads a level mesh the first time it is drawn and keeps it on the GPU from then on. A
        // name that failed once returns null without another try.
        if (auto it = levelMeshes.find(name); it != levelMeshes.end())
            return &it->second;
        if (badMeshes.count(name))
            return nullptr;
        std::string err;
        auto mesh = Assets::load<Mesh>(name, err);
        if (!mesh)
        {
            badMeshes.insert(name);
            log("renderer: mesh \"" + name + "\" is not drawn: " + err);
            return nullptr;
        }
        return &(levelMeshes[name] = upload(flatShaded(*mesh)));
    }

    // Null means there is nothing to draw, which add accepts. That happens for an empty mesh name
    // and for a level mesh that cannot be loaded.
    const GpuMesh* meshOf(const MeshRenderer& r)
    {
        switch (r.shape)
        {
        case MeshShape::Box:
            return &box;
        case MeshShape::Sphere:
            return &sphere;
        case MeshShape::Capsule:
            return &capsule;
        case MeshShape::Cylinder:
            return &cylinder;
        case MeshShape::Plane:
            return &plane;
        case MeshShape::Mesh:
            return r.mesh.empty() ? nullptr : levelMesh(r.mesh);
        }
        return nullptr;
    }

    // Unlike the overload above this does not return null: a shape it does not know becomes a box.
    const GpuMesh* meshOf(FigureShape s)
    {
        switch (s)
        {
        case FigureShape::Box:
            return &box;
        case FigureShape::Sphere:
            return &sphere;
        case FigureShape::Capsule:
            return &capsule;
        }
        return &box;
    }

    // The shapes of a frame enter here. Null meshes and fully clear colours are dropped, small
    // rounds get a coarser mesh, and an alpha below 0.999 sends the shape to the list that is
    // blended. A shape with any emissive part casts no shadow. `eye`, the frustum and
    // pixelsPerMeter must already belong to this frame.
    void add(const GpuMesh* mesh, const glm::mat4& model, glm::vec4 color, float emissive = 0.0f,
             bool castsShadow = true, const Texture* texture = nullptr, float textureSize = 2.0f)
    {
        if (!mesh || color.a <= 0.0f)
            return;
        const float d = glm::length(glm::vec3(model[3]) - eye);
        if (mesh == &sphere || mesh == &capsule || mesh == &cylinder)
        {
            const float across = std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
            // The size on screen is across * pixelsPerMeter / d, and below 60 px the coarse mesh
            // serves. Multiplying by d avoids dividing by a distance of zero. At 600 px a metre, a
            // sphere 0.5 m across changes over beyond 5 m.
            if (across * pixelsPerMeter < 60.0f * std::max(d, 0.01f))
                mesh = mesh == &sphere ? &sphereLow : mesh == &capsule ? &capsuleLow : &cylinderLow;
        }
        (color.a < 0.999f ? transparent : opaque)
            .push_back({mesh, model, color, emissive, d, castsShadow && emissive <= 0.0f, inView(*mesh, model), texture,
                        textureSize});
    }

    /// Planes of the camera's view volume (inside: n.p + d >= 0), from this frame's view-projection.
    std::array<glm::vec4, 6> frustum{};

    // A point is in view when its clip x, y and z lie between -w and w, so adding or subtracting a
    // row of the matrix from its last row gives one plane. glm stores columns first, which is why
    // row() picks m[column][i].
    void setFrustum()
    {
        const glm::mat4& m = viewProj;
        auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        frustum = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        // Scaled to unit normals so that a plane's value at a point is a distance in metres;
        // inView compares it with a radius.
        for (glm::vec4& p : frustum)
            p /= std::max(glm::length(glm::vec3(p)), 1e-6f);
    }

    /// Whether a built-in shape's bounding sphere reaches into the view; level meshes always count.
    bool inView(const GpuMesh& mesh, const glm::mat4& model) const
    {
        // Half sizes of the unscaled mesh. This value fits the box and the spheres; the taller and
        // flatter shapes replace it below.
        glm::vec3 half(0.5f);
        if (&mesh == &capsule || &mesh == &cylinder || &mesh == &capsuleLow || &mesh == &cylinderLow)
            half = {0.5f, 1.0f, 0.5f};
        else if (&mesh == &plane)
            half = {5.0f, 0.0f, 5.0f};
        else if (&mesh != &box && &mesh != &sphere && &mesh != &sphereLow)
            return true;
        // The sphere reaches the corners of the scaled bounding box, whatever way the shape is
        // turned: an unscaled box gets a radius of 0.87, an unscaled capsule 1.22.
        const float radius =
            glm::length(glm::vec3(glm::length(glm::vec3(model[0])) * half.x, glm::length(glm::vec3(model[1])) * half.y,
                                  glm::length(glm::vec3(model[2])) * half.z));
        const glm::vec3 c(model[3]);
        // A shape is rejected only when it lies wholly behind one plane. Some shapes near a corner
        // of the view are kept though unseen, which costs a draw but leaves no hole.
        for (const glm::vec4& p : frustum)
            if (glm::dot(glm::vec3(p), c) + p.w < -radius)
                return false;
        return true;
    }

    // ------------------------------------------------------------------ pictures and text

    const Texture* picture(const std::string& name)
    {
        if (name.empty())
            return nullptr;
        if (auto it = pictures.find(name); it != pictures.end())
            return &it->second;
        if (missingPictures.count(name))
            return nullptr;
        std::vector<std::uint8_t> pixels;
        int w = 0, h = 0;
        if (placeholderPicture(name, pixels, w, h))
            return &(pictures[name] = uploadTexture(pixels.data(), w, h, w));
        // The name is tried as it stands first, for names that carry their extension, then with
        // the two usual ones.
        for (const char* ext : {"", ".png", ".jpg"})
        {
            const std::filesystem::path file = Assets::root() / "sprites" / (name + ext);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec))
                continue;
            int channels = 0;
            stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
            if (!data)
            {
                log("renderer: picture " + file.string() + " cannot be read: " + stbi_failure_reason());
                // Leaves the loop without trying the other extensions, and the name is then noted
                // as missing like one with no file.
                break;
            }
            Texture t = uploadTexture(data, w, h, w);
            stbi_image_free(data);
            return &(pictures[name] = t);
        }
        // Pictures not made yet draw as plain boxes in their colour, which the layout still shows.
        missingPictures.insert(name);
        return nullptr;
    }

    const Texture* surface(const std::string& name)
    {
        if (name.empty())
            return nullptr;
        if (auto it = surfaces.find(name); it != surfaces.end())
            return &it->second;
        if (missingSurfaces.count(name))
            return nullptr;
        const std::filesystem::path file = Assets::root() / "textures" / (name + ".png");
        int w = 0, h = 0, channels = 0;
        // Asking for 4 channels makes every picture RGBA with no gaps between rows, whatever the
        // file holds.
        stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
        if (!data)
        {
            missingSurfaces.insert(name);
            log("renderer: surface " + file.string() + " is not drawn: " + stbi_failure_reason());
            return nullptr;
        }
        Texture t = uploadSurface(data, w, h);
        stbi_image_free(data);
        return &(surfaces[name] = t);
    }

    // A font is opened once for each pixel size. The first failure sets fontMissing, and from then
    // on no new size is tried, so a wrong path logs one line instead of one per text and frame.
    TTF_Font* font(int px)
    {
        if (auto it = fonts.find(px); it != fonts.end())
            return it->second;
        if (fontMissing)
            return nullptr;
        TTF_Font* f = TTF_OpenFont(fontFile.string().c_str(), px);
        if (!f)
        {
            fontMissing = true;
            log("renderer: texts are not drawn: font " + fontFile.string() + ": " + TTF_GetError());
            return nullptr;
        }
        return fonts[px] = f;
    }

    /// A rendered string, kept as a texture while it is drawn: a label that stays the same is
    /// rendered once, not every frame.
    const Texture* textTexture(const std::string& text, int px, int wrap, int align, int outline)
    {
        // The colour is not asked for: callers tint the white texture through the quad they draw
        // it on.
        TextKey key{text, px, wrap, align, outline};
        if (auto it = texts.find(key); it != texts.end())
        {
            it->second.lastUsed = drawCount;
            return &it->second.texture;
        }
        TTF_Font* f = font(px);
        if (!f)
            return nullptr;
        TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_CENTER);
        // The outline belongs to the font, which other texts of this size share. It is set back to
        // 0 right after rendering, before the result is checked, so a failed render does not leave
        // it on.
        TTF_SetFontOutline(f, outline);
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(wrap, 1)));
        TTF_SetFontOutline(f, 0);
        if (!s)
            return nullptr;
        // uploadTexture expects the bytes in the order red, green, blue, alpha, which SDL_ttf's
        // surface need not have.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba)
            return nullptr;
        // SDL may pad its rows, so the row length comes from the pitch at 4 bytes a pixel.
        Texture t = uploadTexture(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch / 4);
        SDL_FreeSurface(rgba);
        TextEntry& e = texts[key];
        e.texture = t;
        e.lastUsed = drawCount;
        return &e.texture;
    }

    /// Texts not drawn for a while (a countdown's old numbers) give their textures back.
    void trimTexts()
    {
        // The scan runs once in 120 frames, or on every frame once 2048 texts are kept. Texts
        // drawn in this frame have lastUsed equal to drawCount and stay. It must run after
        // flushUi, as queued quads refer to these textures by id.
        if (drawCount % 120 != 0 && texts.size() < 2048)
            return;
        for (auto it = texts.begin(); it != texts.end();)
            if (drawCount - it->second.lastUsed > 240)
            {
                glDeleteTextures(1, &it->second.texture.id);
                it = texts.erase(it);
            }
            else
                ++it;
    }

    // ------------------------------------------------------------------ collecting the world

    void collect(GameObject* o)
    {
        // Stops here for the children as well, since nothing below an inactive object is active in
        // the hierarchy.
        if (!o->activeInHierarchy())
            return;
        // The first live, enabled component of each kind counts; later ones of the same kind are
        // ignored.
        const MeshRenderer* mr = nullptr;
        const Animator* an = nullptr;
        const BeamEmitter* beam = nullptr;
        const Image* bar = nullptr;
        const SkinnedMeshRenderer* body = nullptr;
        for (const auto& c : o->components())
        {
            if (c->isDestroyed() || !c->enabled())
                continue;
            if (!body)
                body = dynamic_cast<const SkinnedMeshRenderer*>(c.get());
            if (!mr)
                mr = dynamic_cast<const MeshRenderer*>(c.get());
            if (!bar)
                bar = dynamic_cast<const Image*>(c.get());
            if (!an)
                an = dynamic_cast<const Animator*>(c.get());
            if (!beam)
                beam = dynamic_cast<const BeamEmitter*>(c.get());
        }
        if (body)
            skinned->collect(*o, *body);
        if (mr && bar)
        {
            // A bar in the world (an opponent's health): the shape shrinks toward its left end
            // with the picture's fill.
            const float fill = bar->fillAmount();
            // The mesh is 1 m wide about its centre, so it is shrunk to `fill` and moved left by
            // half of what was lost. At 0.25 it moves by 0.375 and spans -0.5 to -0.25, with its
            // left end in place. An empty bar is not drawn, which also avoids a matrix without an
            // inverse.
            if (fill > 0.0f)
                add(meshOf(*mr),
                    o->localToWorld() * glm::translate(glm::mat4(1.0f), glm::vec3(-0.5f * (1.0f - fill), 0.0f, 0.0f)) *
                        glm::scale(glm::mat4(1.0f), glm::vec3(fill, 1.0f, 1.0f)),
                    mr->color(), 0.0f, mr->castShadows, surface(mr->texture), std::max(mr->textureSize, 0.01f));
        }
        else if (mr)
            add(meshOf(*mr), o->localToWorld(), mr->color(), 0.0f, mr->castShadows, surface(mr->texture),
                std::max(mr->textureSize, 0.01f));
        else if (an && !hasSkinnedBody(*o))
            collectFigure(*o, *an);

        // Independent of the branches above: an object with a shape of its own still shows an
        // effect if its name asks for one.
        if (const EffectKind kind = effectKindOf(o->name()); kind != EffectKind::None)
            collectEffect(*o, kind, beam);

        for (GameObject* child : o->children())
            if (!child->isDestroyed())
                collect(child);
    }

    // Builds a body from simple shapes for an animated object that has no skinned one. The
    // animator's state, its progress and the speed go into poseFigure, which returns the parts in
    // the figure's own space.
    void collectFigure(const GameObject& o, const Animator& a)
    {
        const AnimatorStateInfo s = a.currentState();
        FigureInput in;
        in.state = s.name;
        in.normalizedTime = s.normalizedTime;
        Value speed;
        // The parameter is optional and may not be a number; in.speed then keeps its default. The
        // sign is dropped, so moving backwards poses like moving forwards.
        if (a.hasParameter("Speed") && a.readParameter("Speed", speed) && speed.isNumber())
            in.speed = static_cast<float>(std::abs(speed.asNumber()));
        in.time = Time::time;
        in.big = a.avatar.find("big") != std::string::npos || a.avatar.find("Big") != std::string::npos;
        in.bodyColor = colorOfCharacter(o);
        const glm::mat4 world = o.localToWorld();
        // Noted before and after the parts are added, which gives the range flashStruckBodies
        // recolours.
        const std::size_t begin = opaque.size();
        for (const FigurePart& p : poseFigure(in))
            add(meshOf(p.shape), world * p.transform, p.color);
        figureSpans.push_back({glm::vec3(world[3]), begin, opaque.size()});
        track(o, in, glm::vec3(world[3]));
        ++stats.figures;
    }

    /// Starts dust where a figure lands after a fall, and the burst of a change of form.
    void track(const GameObject& o, const FigureInput& in, glm::vec3 feet)
    {
        // The first look creates an entry whose time is -1. Nothing can be compared yet, so it
        // just records.
        FigureTrack& t = figureTracks[keyOf(o.slotId())];
        const bool changing = containsNoCase(in.state, "transform") || containsNoCase(in.state, "firethrow");
        const double now = Time::time;
        // Time has to have moved on: a paused game or a second picture of the same moment would
        // otherwise divide by zero.
        if (t.time >= 0.0 && now > t.time)
        {
            const float fall = (t.y - feet.y) / static_cast<float>(now - t.time);
            const std::uint32_t seed = o.slotId().index * 747796405u + static_cast<std::uint32_t>(now * 60.0);
            // A landing is a fast fall that has stopped: more than 4 m/s at the last look and
            // under 1 m/s now. Dropping 0.1 m in a sixtieth of a second is 6 m/s, so the next
            // frame on the ground raises dust.
            if (t.fall > 4.0f && fall < 1.0f)
                transients.push_back({EffectKind::Dust, feet, now, in.big ? 1.5f : 1.0f, seed});
            // Either the state or the size can give a change of form away, and both may do so at
            // different moments of the same change. The gap of 2 s keeps that to one burst.
            if (((changing && !t.changing) || in.big != t.big) && now - t.lastBurst > 2.0)
            {
                transients.push_back({EffectKind::Burst, feet, now, in.big ? 1.4f : 1.0f, seed});
                t.lastBurst = now;
            }
            t.fall = fall;
        }
        // Also true when the clock has gone back, so the record starts again from the new time.
        if (now != t.time)
        {
            t.y = feet.y;
            t.time = now;
            t.big = in.big;
            t.changing = changing;
        }
    }

    void collectTransients()
    {
        const double now = Time::time;
        // Effects end at their lifetime, 0.9 s for dust and 2.5 s for a burst. One born later than
        // now belongs to a clock that has since been set back, so it goes too.
        transients.erase(std::remove_if(transients.begin(), transients.end(),
                                        [now](const Transient& t)
                                        { return now - t.born > effectLifetime(t.kind) || now < t.born; }),
                         transients.end());
        for (const Transient& t : transients)
        {
            EffectInput in;
            in.kind = t.kind;
            // Place and even scale without rotation; emitParticles takes the effect's size from
            // this matrix.
            in.localToWorld = glm::scale(glm::translate(glm::mat4(1.0f), t.at), glm::vec3(t.scale));
            in.age = static_cast<float>(now - t.born);
            in.seed = t.seed;
            emitParticles(in, particleList);
        }
    }

    /// A body struck a moment ago flashes white: the blow's spark lies on it.
    void flashStruckBodies()
    {
        for (const auto& [at, age] : hitsThisFrame)
        {
            // Falls from 1 to 0 in 0.15 s. At an age of 0.05 s k is 0.67, so the colour goes
            // halfway to white and the body's own light is at least 0.4.
            const float k = 1.0f - age / 0.15f;
            if (k <= 0.0f)
                continue;
            for (const FigureSpan& f : figureSpans)
            {
                if (!struckAt(at, f.at, 1.0f))
                    continue;
                // Changes the draws in place, which is right only while `opaque` is in the order
                // it was collected in.
                for (std::size_t i = f.begin; i < f.end && i < opaque.size(); ++i)
                {
                    opaque[i].color = glm::mix(opaque[i].color, glm::vec4(1.0f, 0.95f, 0.9f, 1.0f), 0.75f * k);
                    opaque[i].emissive = std::max(opaque[i].emissive, 0.6f * k);
                }
            }
            skinned->flash(at, k);
        }
    }

    /// How far the camera is thrown this frame by recent heavy blows and blasts, m.
    glm::vec2 shakeOffset()
    {
        const double now = Time::time;
        // After half a second the swing is down to about a hundredth, so the entry can go. A start
        // later than now means the clock was set back.
        shakes.erase(std::remove_if(shakes.begin(), shakes.end(),
                                    [now](const auto& s) { return now - s.first > 0.5 || now < s.first; }),
                     shakes.end());
        glm::vec2 off(0.0f);
        for (const auto& [born, strength] : shakes)
        {
            const auto age = static_cast<float>(now - born);
            // Dies away quickly: a blast of 0.22 m is down to about 0.09 m after 0.1 s.
            const float k = strength * std::exp(-9.0f * age);
            // Different rates across and up keep the camera from swinging along one line. A shake
            // begins at full strength upwards, as the sine is 0 and the cosine 1.
            off += k * glm::vec2(std::sin(age * 71.0f), std::cos(age * 53.0f));
        }
        return off;
    }

    // Shows an effect object for this frame. Its age counts from the first frame it was seen in;
    // what should happen once, such as a shake, hangs on `fresh`. A shake added here moves the
    // camera from the next frame on, because the eye was placed before the world was collected.
    void collectEffect(const GameObject& o, EffectKind kind, const BeamEmitter* beam)
    {
        const std::uint64_t key = keyOf(o.slotId());
        auto [it, fresh] = effectBorn.try_emplace(key, Time::time);
        const float age = static_cast<float>(Time::time - it->second);
        if (kind == EffectKind::Spark)
        {
            // Noted on each frame the spark is there, with its age, so the struck body's flash can
            // fade.
            hitsThisFrame.push_back({glm::vec3(o.localToWorld()[3]), age});
            if (fresh && o.name().find("Heavy") != std::string::npos)
                shakes.push_back({Time::time, 0.07f});
        }
        if (kind == EffectKind::Explosion && fresh)
            shakes.push_back({Time::time, 0.22f});
        EffectInput in;
        in.kind = kind;
        in.localToWorld = o.localToWorld();
        in.age = static_cast<float>(Time::time - it->second);
        // Multiplying spreads neighbouring slot numbers far apart, and the product simply wraps at
        // 32 bits. The seed stays the same for the object's life, so its particles keep their
        // paths.
        in.seed = o.slotId().index * 2654435761u;
        if (beam)
            in.beamLength = beam->range;
        if (kind == EffectKind::Beam)
        {
            const glm::vec3 from = glm::vec3(in.localToWorld[3]);
            const glm::vec3 dir = glm::vec3(in.localToWorld[2]);
            // A direction without length cannot be normalized. The rod's alpha of 0.85 puts it
            // among the see-through shapes, and its full emissive keeps it bright whatever the
            // light.
            if (glm::length(dir) > 1e-6f)
                add(&cylinder, alongDirection(from, dir, in.beamLength * 0.5f, 0.07f),
                    glm::vec4(1.0f, 0.3f, 0.2f, 0.85f), 1.0f);
        }
        emitParticles(in, particleList);
    }

    void forgetGoneEffects()
    {
        // Looks through both memories once in 300 frames. The game does not report objects that go
        // away, so their entries are found by asking the slot table for the id packed in the key.
        if (drawCount % 300 != 0)
            return;
        for (auto it = effectBorn.begin(); it != effectBorn.end();)
        {
            SlotId id;
            id.index = static_cast<std::uint32_t>(it->first >> 32);
            id.gen = static_cast<std::uint32_t>(it->first & 0xFFFFFFFFu);
            it = SlotTable::get(id) ? std::next(it) : effectBorn.erase(it);
        }
        for (auto it = figureTracks.begin(); it != figureTracks.end();)
        {
            SlotId id;
            id.index = static_cast<std::uint32_t>(it->first >> 32);
            id.gen = static_cast<std::uint32_t>(it->first & 0xFFFFFFFFu);
            it = SlotTable::get(id) ? std::next(it) : figureTracks.erase(it);
        }
    }

    // ------------------------------------------------------------------ 3D

    void draw3D(const Camera& cam)
    {
        // The order of this method matters: the eye and the view are set first because collecting
        // measures with them, the lists are filled next, and the shadow map is made before the
        // passes that read it.
        GameObject* co = cam.gameObject();
        const glm::vec2 shake = shakeOffset();
        eye = co->position() + co->right() * shake.x + co->up() * shake.y;
        const glm::vec3 forward = co->forward();
        const glm::vec3 up = co->up();
        const float aspect = static_cast<float>(view.width) / static_cast<float>(std::max(view.height, 1));
        // A near plane at zero, or a far plane no farther than the near one, would make the
        // projection divide by zero.
        const float nearClip = std::max(cam.nearClipPlane, 0.01f);
        const float farClip = std::max(cam.farClipPlane, nearClip + 0.1f);
        // The world's axes are +x right, +y up, +z forward: a left-handed frame, so left-handed
        // view and projection matrices keep +x on the right of the screen.
        const glm::mat4 viewM = glm::lookAtLH(eye, eye + forward, up);
        const glm::mat4 proj =
            glm::perspectiveLH_NO(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)), aspect, nearClip, farClip);
        viewProj = proj * viewM;
        setFrustum();
        // For a view 720 px high with a field of 60 degrees this is 720 / (2 * 0.577), about 624
        // px.
        pixelsPerMeter = static_cast<float>(view.height) /
                         (2.0f * std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)) * 0.5f));
        camRight = co->right();
        camUp = up;

        opaque.clear();
        transparent.clear();
        particleList.clear();
        skinned->begin();
        figureSpans.clear();
        hitsThisFrame.clear();
        for (GameObject* root : World::get().roots())
            collect(root);
        // After the walk, so dust and bursts that figures started in this frame already show.
        collectTransients();
        // Blows and figures are met in whatever order the hierarchy has them, so they are matched
        // once both are complete, and before `opaque` is sorted.
        flashStruckBodies();
        forgetGoneEffects();

        // Replaces last frame's lighting whole, so the eye, the fog and the shadow fields have to
        // be filled in again below.
        lighting = lightingOf(Environment::current());
        const Environment* env = Environment::current();
        lighting.eye = eye;
        // The fog begins at a share of the far plane: 0.45 of 100 m is 45 m. The limit of 0.95
        // keeps its start before its end.
        const float fogStart = env ? std::clamp(env->fogStart, 0.0f, 0.95f) : 0.45f;
        lighting.fog = {farClip * fogStart, farClip};
        renderShadows(forward, env ? env->shadowDistance : 36.0f);

        // Set anew after the shadow pass, which changes depth state of its own. Culling is off
        // because shapes are lit from both sides, whichever way their triangles wind.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);

        glUseProgram(lit.program);
        glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        lighting.apply(lit.program, 1);
        glUniform1i(lit.albedo, 0);

        // Near shapes first: what they hide fails the depth test before it is shaded, which is most of
        // a software renderer's frame.
        std::sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) { return a.distance < b.distance; });
        int drawn = 0;
        // Shapes out of view were collected for their shadows and are passed over here.
        for (const Draw& d : opaque)
            if (d.inView)
            {
                drawMesh(d);
                ++drawn;
            }
        skinned->draw(viewProj, lighting);
        stats.skinned = skinned->drawn();
        stats.drawCalls += skinned->drawCalls();
        // The skinned bodies bind vertex arrays of their own, so the remembered one no longer
        // holds.
        bound = nullptr;
        // The sky after the opaque world: only the pixels nothing covers pass its depth test.
        drawSky();

        if (!transparent.empty())
        {
            // See-through shapes are drawn from far to near, so nearer ones blend over farther
            // ones. They are still tested against the opaque depth but write none, or one could
            // hide another that is drawn after it.
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            std::sort(transparent.begin(), transparent.end(),
                      [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
            glUseProgram(lit.program);
            bound = nullptr;
            for (const Draw& d : transparent)
                if (d.inView)
                {
                    drawMesh(d);
                    ++drawn;
                }
        }
        stats.meshes = drawn;
        drawParticles();
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
    }

    /// Depth from the sun over a square around what the camera looks at, snapped to whole texels so
    /// shadow edges stand still while the camera moves.
    void renderShadows(glm::vec3 forward, float distance)
    {
        // Cleared first, so leaving early means a frame without shadows rather than one with the
        // last frame's map.
        lighting.shadowMap = 0;
        if (!shadowFbo || distance <= 0.0f)
            return;
        const float radius = 0.5f * distance;
        // Just the horizontal part of the view counts, so looking up or down does not move the
        // square away. Looking straight up or down leaves no such part, and +z stands in.
        const glm::vec3 flat = glm::length(glm::vec2(forward.x, forward.z)) > 1e-3f
                                   ? glm::normalize(glm::vec3(forward.x, 0.0f, forward.z))
                                   : glm::vec3(0.0f, 0.0f, 1.0f);
        // Most of the square lies ahead of the camera, where shadows are seen. With a distance of
        // 36 the radius is 18 m and the centre 14.4 m ahead.
        const glm::vec3 centre = eye + flat * (radius * 0.8f);
        const glm::vec3 sun = lighting.sunDirection;
        // The up vector must not be parallel to the sun's direction, or the light's view matrix
        // breaks down.
        const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        // Looks from the world's origin, not from the camera, so the light's axes stay fixed while
        // the camera moves. The snapping below needs such a fixed grid.
        const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), sun, up);
        glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.0f));
        // For a distance of 36 m a texel is 36 / 1024, about 0.035 m. A centre at x = 10 then
        // snaps down to 9.984, and it stays there until the camera has moved a whole texel.
        const float texel = 2.0f * radius / static_cast<float>(kShadowSize);
        c.x = std::floor(c.x / texel) * texel;
        c.y = std::floor(c.y / texel) * texel;
        // The depth range reaches 120 m both ways from the centre, so tall or distant shapes
        // between the sun and the square are not cut off.
        const glm::mat4 lightProj =
            glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - 120.0f, c.z + 120.0f);
        lightViewProj = lightProj * lightView;
        // Clip space runs from -1 to 1 and textures from 0 to 1, so the matrix halves and then
        // adds 0.5.
        const glm::mat4 toTexture =
            glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
        lighting.shadowMatrix = toTexture * lightViewProj;
        lighting.shadowMap = shadowMap;
        lighting.shadowTexel = 1.0f / static_cast<float>(kShadowSize);

        GLint before = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, kShadowSize, kShadowSize);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Pushes the stored depths slightly away from the sun. Without it lit surfaces would
        // shadow themselves in stripes, because a texel holds one depth for a whole patch.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(depth.program);
        glUniformMatrix4fv(depth.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
        // inView is not asked here: a shape behind the camera can still throw its shadow into the
        // picture. See-through shapes are in the other list and cast none.
        for (const Draw& d : opaque)
        {
            if (!d.castsShadow)
                continue;
            // Shapes far outside the square cast nothing into it.
            const glm::vec3 at = glm::vec3(d.model[3]);
            const float size = glm::length(glm::vec3(d.model[0])) + glm::length(glm::vec3(d.model[1])) +
                               glm::length(glm::vec3(d.model[2]));
            const glm::vec3 l = glm::vec3(lightView * glm::vec4(at, 1.0f));
            if (std::abs(l.x - c.x) > radius + 0.5f * size || std::abs(l.y - c.y) > radius + 0.5f * size)
                continue;
            if (bound != d.mesh)
            {
                glBindVertexArray(d.mesh->vao);
                bound = d.mesh;
            }
            glUniformMatrix4fv(depth.model, 1, GL_FALSE, glm::value_ptr(d.model));
            glDrawElements(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
        }
        skinned->drawDepth(lightViewProj);
        bound = nullptr;
        for (const ShadowCaster& caster : shadowCasters)
        {
            caster(lightViewProj);
            // A caster may bind a vertex array of its own, so the remembered one is dropped after
            // each.
            bound = nullptr;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        // Puts back the target and the viewport the caller had; during a capture that target is
        // the off-screen one.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(before));
        glViewport(0, 0, view.width, view.height);
    }

    void drawSky()
    {
        // The triangle lies just before the far plane, so it passes where the buffer still has its
        // cleared depth and fails behind nearer shapes. It writes no depth, which leaves the
        // buffer to the opaque world.
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_LEQUAL);
        glUseProgram(sky.program);
        lighting.apply(sky.program, 1);
        const glm::mat4 inverse = glm::inverse(viewProj);
        glUniformMatrix4fv(sky.inverseViewProj, 1, GL_FALSE, glm::value_ptr(inverse));
        glBindVertexArray(sky.vao);
        bound = nullptr;
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }

    // The vertex array drawMesh believes to be bound, kept to avoid binding it again. Code that
    // binds another one must set this to null, or the next shape is drawn from the wrong buffers.
    const GpuMesh* bound = nullptr;

    // Expects lit.program to be in use with its per-frame uniforms set; this adds the values of
    // one shape.
    void drawMesh(const Draw& d)
    {
        if (bound != d.mesh)
        {
            glBindVertexArray(d.mesh->vao);
            bound = d.mesh;
        }
        glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(d.model));
        // On an unevenly stretched shape the model matrix would tilt the normals. The inverse
        // transpose keeps them at right angles to the surface.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(d.model));
        glUniformMatrix3fv(lit.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        // The lengths of the matrix columns are the scale along each axis. The shader multiplies
        // positions by them, so a picture repeats by metres and is not stretched with the shape.
        const glm::vec3 scale(glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                              glm::length(glm::vec3(d.model[2])));
        glUniform3fv(lit.scale, 1, glm::value_ptr(scale));
        glUniform4fv(lit.color, 1, glm::value_ptr(d.color));
        glUniform1f(lit.emissive, d.emissive);
        glUniform1i(lit.textured, d.texture ? 1 : 0);
        if (d.texture)
        {
            glBindTexture(GL_TEXTURE_2D, d.texture->id);
            glUniform1f(lit.textureSize, d.textureSize);
        }
        glDrawElements(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }

    void drawParticles()
    {
        stats.particles = static_cast<int>(particleList.size());
        if (particleList.empty())
            return;
        // Farthest first, because covering particles blend over what lies behind them. Squared
        // distances sort the same as distances and save the root.
        std::sort(
            particleList.begin(), particleList.end(),
            [this](const Particle& a, const Particle& b)
            { return glm::dot(a.position - eye, a.position - eye) > glm::dot(b.position - eye, b.position - eye); });
        particleVertices.clear();
        // Two triangles of six vertices in all, ten floats each: 100 particles need 6000 floats.
        particleVertices.reserve(particleList.size() * 6 * 10);
        static constexpr std::array<glm::vec2, 6> corners = {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                                             glm::vec2(-1, -1), glm::vec2(1, 1),  glm::vec2(-1, 1)};
        for (const Particle& p : particleList)
        {
            const float h = 0.5f * p.size;
            for (glm::vec2 c : corners)
            {
                // Built from the camera's own right and up vectors, so the square faces the viewer
                // from wherever it is seen.
                const glm::vec3 at = p.position + camRight * (c.x * h) + camUp * (c.y * h);
                particleVertices.insert(particleVertices.end(), {at.x, at.y, at.z, c.x, c.y, p.color.r, p.color.g,
                                                                 p.color.b, p.color.a, p.glow});
            }
        }
        glEnable(GL_BLEND);
        // The shader has already multiplied the colour by its alpha, so the source is added as it
        // is. That lets glowing and covering particles share one draw.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glUseProgram(particles.program);
        glUniformMatrix4fv(particles.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glBindVertexArray(particles.vao);
        bound = nullptr;
        glBindBuffer(GL_ARRAY_BUFFER, particles.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices.size() * sizeof(float)),
                     particleVertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices.size() / 10));
        ++stats.drawCalls;
    }

    // ------------------------------------------------------------------ the canvas

    enum Mode
    {
        // These numbers are the values uMode is compared with in kUiFragment, so the two have to
        // change together.
        Plain = 0,
        FillLeft = 1,
        FillBottom = 2,
        FillRadial = 3,
        Disc = 4,
        Ring = 5,
        RoundedButton = 6,
        SoftShadow = 7,
    };

    /// A box given in canvas px, drawn in drawable px.
    void quad(UiRect r, glm::vec4 color, Mode mode = Plain, float fill = 1.0f, const Texture* tex = nullptr,
              const QuadStyle& style = {})
    {
        // Clear or empty boxes are dropped before they cost a draw; callers may pass them freely.
        if (color.a <= 0.0f || r.w <= 0.0f || r.h <= 0.0f)
            return;
        // From canvas units to window units, then to drawable pixels, which are finer on a dense
        // display.
        const glm::vec2 a = view.canvas.toWindow(r.x, r.y) * view.pixelRatio;
        const glm::vec2 b = view.canvas.toWindow(r.x + r.w, r.y + r.h) * view.pixelRatio;
        QuadStyle s = style;
        // The radius is given in canvas units like the box, so it is scaled along with it.
        s.radius *= view.canvas.scale * view.pixelRatio;
        quadPx(a, b, color, mode, fill, tex, s);
    }

    /// A picture in nine parts: the corners at their own size, the edges stretched along, the
    /// middle both ways.
    void sliced(UiRect r, glm::vec4 color, const Texture& pic, float border)
    {
        // Limited to half the box, so opposite corners meet instead of overlapping: a border of 20
        // in a box 30 wide becomes 15.
        const float bx = std::min(border, 0.5f * r.w), by = std::min(border, 0.5f * r.h);
        // The same border as a share of the picture: 16 px of a picture 64 px wide is 0.25. It is
        // limited separately, as box and picture differ in size.
        const float ux = std::min(border / static_cast<float>(std::max(pic.width, 1)), 0.5f);
        const float uy = std::min(border / static_cast<float>(std::max(pic.height, 1)), 0.5f);
        const float xs[4] = {r.x, r.x + bx, r.x + r.w - bx, r.x + r.w};
        const float ys[4] = {r.y, r.y + by, r.y + r.h - by, r.y + r.h};
        const float us[4] = {0.0f, ux, 1.0f - ux, 1.0f};
        const float vs[4] = {0.0f, uy, 1.0f - uy, 1.0f};
        // Nine quads, row by row. When the corners use up the box, the middle parts have no width
        // or height and quad drops them.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
            {
                QuadStyle s;
                s.pictureUv0 = {us[i], vs[j]};
                s.pictureUv1 = {us[i + 1], vs[j + 1]};
                quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, color, Plain, 1.0f, &pic, s);
            }
    }

    // Puts a box in the queue and draws nothing yet. Quads are painted in the order they are
    // queued, so later ones lie on top.
    void quadPx(glm::vec2 a, glm::vec2 b, glm::vec4 color, Mode mode, float fill, const Texture* tex,
                const QuadStyle& style = {})
    {
        const glm::vec2 p = style.pictureUv0, q = style.pictureUv1;
        const float v[24] = {a.x, a.y, 0, 0, p.x, p.y, b.x, a.y, 1, 0, q.x, p.y,
                             a.x, b.y, 0, 1, p.x, q.y, b.x, b.y, 1, 1, q.x, q.y};
        UiQuad u;
        std::copy(std::begin(v), std::end(v), std::begin(u.vertices));
        u.color = color;
        u.mode = mode;
        u.fill = fill;
        u.size = b - a;
        u.radius = style.radius;
        u.spin = style.spin;
        // The GL id is kept, not the pointer, so the texture itself must not be deleted before
        // flushUi.
        u.texture = tex ? tex->id : 0;
        uiQuads.push_back(u);
    }

    /// Draws the frame's canvas quads from one upload: a software renderer finishes every draw that
    /// reads a buffer before the buffer may change, so quads written one by one would each wait.
    void flushUi()
    {
        // Relies on drawCanvas having bound the program, the vertex array and the buffer.
        if (uiQuads.empty())
            return;
        uiVertices.clear();
        for (const UiQuad& q : uiQuads)
            uiVertices.insert(uiVertices.end(), std::begin(q.vertices), std::end(q.vertices));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(float)), uiVertices.data(),
                     GL_STREAM_DRAW);
        // Neighbouring quads often share a picture, so it is bound again only when it changes.
        // Quads without one leave the binding alone.
        GLuint boundTexture = 0;
        for (std::size_t i = 0; i < uiQuads.size(); ++i)
        {
            const UiQuad& q = uiQuads[i];
            glUniform4fv(ui.color, 1, glm::value_ptr(q.color));
            glUniform1i(ui.mode, q.mode);
            glUniform1f(ui.fill, q.fill);
            glUniform2f(ui.size, q.size.x, q.size.y);
            glUniform1f(ui.radius, q.radius);
            glUniform1f(ui.spin, q.spin);
            glUniform1i(ui.useTexture, q.texture ? 1 : 0);
            if (q.texture && q.texture != boundTexture)
            {
                glBindTexture(GL_TEXTURE_2D, q.texture);
                boundTexture = q.texture;
            }
            // Each quad has four vertices, so the sixth one, with i = 5, starts at vertex 20.
            glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(i * 4), 4);
            ++stats.drawCalls;
        }
        uiQuads.clear();
    }

    /// A text inside a canvas box: aligned across, centred down, wrapped to the box's width.
    void text(const std::string& s, UiRect r, int fontSize, int align, glm::vec4 color,
              glm::vec4 backing = glm::vec4(0.0f))
    {
        if (s.empty() || color.a <= 0.0f)
            return;
        const float pxPerCanvas = view.canvas.scale * view.pixelRatio;
        // Letters are rendered at the size they have on the display, not scaled afterwards: size
        // 24 at a canvas scale of 1.5 and a pixel ratio of 1 is rendered at 36 px.
        const int px = std::max(4, static_cast<int>(std::lround(static_cast<float>(fontSize) * pxPerCanvas)));
        // Kept to at least 8 px, so a box that is very narrow or has a negative width still gives
        // a usable wrap width.
        const int wrap = std::max(8, static_cast<int>(std::lround(std::max(r.w, 8.0f) * pxPerCanvas)));
        const Texture* t = textTexture(s, px, wrap, align, 0);
        if (!t)
            return;
        const glm::vec2 topLeft = view.canvas.toWindow(r.x, r.y) * view.pixelRatio;
        const float boxW = r.w * pxPerCanvas, boxH = r.h * pxPerCanvas;
        const auto tw = static_cast<float>(t->width), th = static_cast<float>(t->height);
        // Centred unless align says 0 for left or 2 for right. The texture is as wide as its text,
        // not as the box, so it has to be placed here.
        float x = topLeft.x + 0.5f * (boxW - tw);
        if (align == 0)
            x = topLeft.x;
        else if (align == 2)
            x = topLeft.x + boxW - tw;
        const float y = topLeft.y + 0.5f * (boxH - th);
        // The backing reaches past the text by 0.3 of the letter size at the sides and a quarter
        // of that above and below. It is queued first and so lies under the letters.
        if (backing.a > 0.0f)
        {
            const float pad = 0.3f * static_cast<float>(px);
            quadPx({std::round(x - pad), std::round(y - 0.25f * pad)},
                   {std::round(x + tw + pad), std::round(y + th + 0.25f * pad)}, backing, Plain, 1.0f, nullptr);
        }
        // On whole pixels a texel falls on exactly one pixel; in between, the linear filter would
        // blur the letters.
        const glm::vec2 at{std::round(x), std::round(y)};
        // Light texts stand out of any background with a dark outline and a drop shadow; dark ones
        // sit on light boxes and need neither.
        const float luminance = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
        if (luminance > 0.45f && px >= 12)
        {
            // About a fourteenth of the letter size: 3 px at 48.
            const int outline = std::max(1, px / 14);
            // This call may add to the cache while `t` still points into it, which is fine because
            // the map does not move its elements. If it fails, the letters are drawn without an
            // outline.
            if (const Texture* o = textTexture(s, px, wrap, align, outline))
            {
                // The outlined picture is larger by the outline's width on each side, so it starts
                // that much further up and left to sit round the letters.
                const glm::vec2 shift = at - glm::vec2(static_cast<float>(outline));
                const glm::vec2 size(static_cast<float>(o->width), static_cast<float>(o->height));
                const float drop = std::max(1.0f, std::round(0.08f * static_cast<float>(px)));
                // The same outlined picture serves twice: first as a black shadow shifted down, 4
                // px at a letter size of 48, then in place as the dark edge. The letters come
                // last, on top.
                quadPx(shift + glm::vec2(0.0f, drop), shift + glm::vec2(0.0f, drop) + size,
                       glm::vec4(0.0f, 0.0f, 0.0f, 0.35f * color.a), Plain, 1.0f, o);
                const glm::vec3 edge = rgb(color) * 0.18f;
                quadPx(shift, shift + size, glm::vec4(edge, 0.85f * color.a), Plain, 1.0f, o);
            }
        }
        quadPx(at, {at.x + tw, at.y + th}, color, Plain, 1.0f, t);
    }

    // The view lists more than one held button, as several fingers can press at once.
    bool isHeld(const Button* b) const { return std::find(view.held.begin(), view.held.end(), b) != view.held.end(); }

    /// How a button shows on the box that carries it: darker while pressed or just clicked,
    /// grey and faint when it does not take clicks.
    glm::vec4 buttonLook(const Button& b, glm::vec4 c) const
    {
        if (!b.interactable)
        {
            // Brightness squeezed into the middle range, so black becomes 0.25 and white 0.75 and
            // both look switched off.
            const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            return {0.5f * grey + 0.25f, 0.5f * grey + 0.25f, 0.5f * grey + 0.25f, c.a * 0.55f};
        }
        // A negative lastPressed means not pressed yet. The 0.15 s afterglow makes a very short
        // tap visible, and unscaled time lets it run while the game is paused.
        const bool pressed = isHeld(&b) || (b.lastPressed >= 0.0 && Time::unscaledTime - b.lastPressed < 0.15);
        if (pressed)
            return {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a};
        return c;
    }

    // Draws an object's own components and then its children, so children lie over their parent
    // and later siblings over earlier ones.
    void drawUiObject(GameObject* o)
    {
        if (!o->activeInHierarchy())
            return;
        // What the world draws (a bar over an opponent) is not part of the screen.
        if (o->getComponent<MeshRenderer>())
        {
            // The object itself is skipped, but its children may still belong to the screen.
            for (GameObject* child : o->children())
                if (!child->isDestroyed())
                    drawUiObject(child);
            return;
        }
        // A first pass over the components, because the picture may stand before the button in the
        // list and yet needs to know about it.
        const Button* button = nullptr;
        bool hasPicture = false;
        for (const auto& c : o->components())
        {
            if (c->isDestroyed() || !c->enabled())
                continue;
            if (!button)
                button = dynamic_cast<const Button*>(c.get());
            if (dynamic_cast<const Image*>(c.get()) || dynamic_cast<const RawImage*>(c.get()))
                hasPicture = true;
        }
        for (const auto& c : o->components())
        {
            if (c->isDestroyed() || !c->enabled())
                continue;
            const Component* comp = c.get();
            if (auto* img = dynamic_cast<const Image*>(comp))
            {
                // A picture on a button takes the button's look, so the press shows on it.
                glm::vec4 col = button ? buttonLook(*button, img->color) : img->color;
                Mode mode = Plain;
                switch (img->fillMethod)
                {
                case FillMethod::None:
                    break;
                case FillMethod::Horizontal:
                    mode = FillLeft;
                    break;
                case FillMethod::Vertical:
                    mode = FillBottom;
                    break;
                case FillMethod::Radial360:
                    mode = FillRadial;
                    break;
                }
                const Texture* pic = picture(img->sprite);
                // Only a picture that is wholly shown is cut in nine; one that is partly filled is
                // drawn as a single quad and stretched.
                if (pic && mode == Plain && img->slice > 0.0f)
                    sliced(img->canvasRect(), col, *pic, img->slice);
                else if (mode == Plain || img->fillAmount() > 0.0f)
                {
                    QuadStyle style;
                    // spin is in degrees a second and is turned into radians: 90 after 2 s gives
                    // 180 degrees, 3.14. It uses unscaled time, so the picture keeps turning while
                    // the game is paused.
                    style.spin = img->spin * static_cast<float>(Time::unscaledTime) * 0.0174532925f;
                    quad(img->canvasRect(), col, mode, img->fillAmount(), pic, style);
                }
                ++stats.uiElements;
            }
            else if (auto* raw = dynamic_cast<const RawImage*>(comp))
            {
                glm::vec4 col = button ? buttonLook(*button, raw->color) : raw->color;
                quad(raw->canvasRect(), col, Plain, 1.0f, picture(raw->texture));
                ++stats.uiElements;
            }
            else if (auto* t = dynamic_cast<const Text*>(comp))
            {
                // Any other word than left or right is centred.
                const int align = t->alignment == "left" ? 0 : t->alignment == "right" ? 2 : 1;
                text(t->text, t->canvasRect(), t->fontSize, align, t->color, t->backing);
                ++stats.uiElements;
            }
            else if (auto* b = dynamic_cast<const Button*>(comp))
            {
                // A button without a picture of its own is a rounded face lit from above, on a soft shadow.
                if (!hasPicture)
                {
                    const UiRect r = b->canvasRect();
                    const glm::vec4 col = buttonLook(*b, b->color);
                    QuadStyle style;
                    // Small buttons get smaller corners: one of 200 x 40 has 0.3 * 40 = 12, a
                    // taller one stops at 14.
                    style.radius = std::min(14.0f, 0.3f * std::min(r.w, r.h));
                    // A held button has its shadow closer, 1 instead of 4 down, which makes it
                    // look pushed in.
                    const float lift = isHeld(b) ? 1.0f : 4.0f;
                    quad({r.x - 2.0f, r.y + lift - 1.0f, r.w + 4.0f, r.h + 4.0f}, glm::vec4(0, 0, 0, 0.35f * col.a),
                         SoftShadow, 1.0f, nullptr, style);
                    quad(r, col, RoundedButton, 1.0f, nullptr, style);
                }
                ++stats.uiElements;
            }
            else if (auto* s = dynamic_cast<const Slider*>(comp))
            {
                const UiRect r = s->canvasRect();
                // The track takes 40% of the height and is centred on it, while the knob uses the
                // full height.
                const float trackH = std::max(4.0f, r.h * 0.4f);
                const UiRect track{r.x, r.y + 0.5f * (r.h - trackH), r.w, trackH};
                quad(track, glm::vec4(0.12f, 0.12f, 0.14f, 0.75f * s->color.a));
                quad(track, s->color, FillLeft, s->normalizedValue());
                const float knob = r.h;
                // The knob's centre sits on the value, so at 0 and 1 half of it reaches past the
                // end of the track.
                quad({r.x + s->normalizedValue() * r.w - 0.5f * knob, r.y, knob, knob},
                     glm::vec4(0.95f, 0.95f, 0.95f, s->color.a), Disc);
                ++stats.uiElements;
            }
            else if (auto* j = dynamic_cast<const Joystick*>(comp))
            {
                // joystickArea gives the place; the base is a faint disc with a stronger ring
                // round it, both of the stick's radius.
                const UiRect area = joystickArea(*j);
                const float cx = area.x + 0.5f * area.w, cy = area.y + 0.5f * area.h;
                const float r = j->radius;
                quad({cx - r, cy - r, 2 * r, 2 * r}, glm::vec4(1.0f, 1.0f, 1.0f, 0.18f), Disc);
                quad({cx - r, cy - r, 2 * r, 2 * r}, glm::vec4(1.0f, 1.0f, 1.0f, 0.55f), Ring);
                const float h = 0.45f * r;
                // The handle is offset from the centre by handleX and handleY, in canvas units and
                // with y downwards like the other boxes. It is queued last and so lies on top.
                quad({cx + j->handleX() - h, cy + j->handleY() - h, 2 * h, 2 * h}, glm::vec4(1.0f, 1.0f, 1.0f, 0.7f),
                     Disc);
                ++stats.uiElements;
            }
        }
        for (GameObject* child : o->children())
            if (!child->isDestroyed())
                drawUiObject(child);
    }

    void drawAds()
    {
        // Ads are optional in the view. They are queued after the game's own canvas and therefore
        // cover it.
        if (!view.ads)
            return;
        for (const AdOnScreen& a : view.ads->ads())
        {
            // An ad that is not full screen is a banner inside its own rectangle: a dark box with
            // a lighter one 2 smaller on each side makes the frame.
            if (!a.fullScreen)
            {
                quad(a.rect, glm::vec4(0.25f, 0.25f, 0.28f, 1.0f));
                quad({a.rect.x + 2, a.rect.y + 2, a.rect.w - 4, a.rect.h - 4}, glm::vec4(0.97f, 0.97f, 0.95f, 1.0f));
                quad({a.rect.x + 4, a.rect.y + 4, 34, 22}, glm::vec4(0.95f, 0.75f, 0.1f, 1.0f));
                text("Ad", {a.rect.x + 4, a.rect.y + 4, 34, 22}, 16, 1, glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
                // The letters follow the banner's height within limits: a height of 80 gives 24.
                const int size = static_cast<int>(std::clamp(a.rect.h * 0.3f, 14.0f, 30.0f));
                text("Test ad · " + a.network + " " + a.kind, {a.rect.x + 40, a.rect.y, a.rect.w - 44, a.rect.h}, size,
                     1, glm::vec4(0.15f, 0.15f, 0.18f, 1.0f));
                continue;
            }
            quad(a.rect, glm::vec4(0.05f, 0.06f, 0.09f, 1.0f));
            // Centred on the canvas: on one of 1280 x 720 the card starts at (240, 150).
            const UiRect card{0.5f * (view.canvas.width - 800.0f), 0.5f * (view.canvas.height - 420.0f), 800.0f,
                              420.0f};
            quad(card, glm::vec4(0.18f, 0.35f, 0.65f, 1.0f));
            if (a.kind == "video")
            {
                const float left = view.ads->videoRemaining();
                text("Video ad (" + a.network + ")", {card.x, card.y + 40, card.w, 70}, 48, 1, glm::vec4(1.0f));
                // Rounded up, so 2.3 s left reads as 3 and the count does not show 0 while the
                // video still runs.
                text(left > 0.0f ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                 : "Video finished",
                     {card.x, card.y + 180, card.w, 60}, 36, 1, glm::vec4(1.0f));
                // The share already played, from 0 at the start to 1 when nothing is left, fills
                // the bar from the left.
                const float played = 1.0f - left / AdOverlay::kVideoSeconds;
                const UiRect bar{card.x + 60, card.y + 320, card.w - 120, 16};
                quad(bar, glm::vec4(1.0f, 1.0f, 1.0f, 0.25f));
                quad(bar, glm::vec4(1.0f, 0.8f, 0.2f, 1.0f), FillLeft, played);
            }
            else
            {
                text("Interstitial ad (" + a.network + ")", {card.x, card.y + 60, card.w, 70}, 48, 1, glm::vec4(1.0f));
                text(a.placement, {card.x, card.y + 200, card.w, 50}, 24, 1, glm::vec4(0.85f, 0.9f, 1.0f, 1.0f));
            }
            // The rectangle comes from AdOverlay and not from the card, so the button's place is
            // defined there.
            const UiRect close = AdOverlay::closeButton();
            quad(close, glm::vec4(0.95f, 0.95f, 0.95f, 1.0f), Disc);
            text("X", close, 44, 1, glm::vec4(0.1f, 0.1f, 0.12f, 1.0f));
        }
    }

    /// A window taller than wide shows only this: the game is played with the phone on its side.
    void drawTurnScreen()
    {
        const float w = view.canvas.width, h = view.canvas.height;
        quad({0.0f, 0.0f, w, h}, glm::vec4(0.06f, 0.08f, 0.14f, 1.0f));
        const glm::vec4 rim(0.96f, 0.96f, 0.98f, 1.0f), glass(0.15f, 0.62f, 0.72f, 1.0f);
        // Everything below is placed from this point, a little above the middle, which leaves room
        // for the two lines of text.
        const float cx = 0.5f * w, cy = 0.5f * h - 110.0f;
        // The phone upright, then on its side, with an arrow between them.
        auto phone = [&](UiRect r)
        {
            // A light box with a coloured one 8 smaller on each side: the rim and the glass.
            quad(r, rim);
            quad({r.x + 8.0f, r.y + 8.0f, r.w - 16.0f, r.h - 16.0f}, glass);
        };
        phone({cx - 230.0f, cy - 110.0f, 120.0f, 220.0f});
        text("\xE2\x9E\x9C", {cx - 100.0f, cy - 50.0f, 140.0f, 100.0f}, 80, 1, glm::vec4(0.98f, 0.55f, 0.12f, 1.0f));
        phone({cx + 50.0f, cy - 60.0f, 220.0f, 120.0f});
        text("Turn your phone", {0.0f, cy + 170.0f, w, 70.0f}, 48, 1, rim);
        text("Zorvel is played with the phone on its side.", {40.0f, cy + 250.0f, w - 80.0f, 80.0f}, 28, 1,
             glm::vec4(0.72f, 0.76f, 0.84f, 1.0f));
        ++stats.uiElements;
    }

    void drawCanvas()
    {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        // Colour blends as usual, but alpha is summed with a factor of one. Otherwise alpha would
        // be multiplied by itself, and drawing a half-clear box would thin out an opaque target.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(ui.program);
        glUniform2f(ui.screen, static_cast<float>(view.width), static_cast<float>(view.height));
        glUniform1i(ui.texture, 0);
        glActiveTexture(GL_TEXTURE0);
        // These bindings stay in place until flushUi, which uploads and draws with them. Queuing
        // quads in between makes no GL draw, though it may create textures.
        glBindVertexArray(ui.vao);
        bound = nullptr;
        glBindBuffer(GL_ARRAY_BUFFER, ui.vbo);
        if (view.canvas.portrait)
            drawTurnScreen();
        else
        {
            for (GameObject* root : World::get().roots())
                drawUiObject(root);
            drawAds();
        }
        // Nothing queued above is on the screen until this call.
        flushUi();
        glDisable(GL_BLEND);
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}
// Defined here, where Impl is a complete type, as the unique_ptr needs that to delete it.
Renderer::~Renderer() = default;

// Returns null with err set if a needed part of the renderer cannot be made. The font is not
// opened here: a wrong path shows up as a logged line when the first text is drawn.
std::unique_ptr<Renderer> Renderer::create(const std::filesystem::path& fontFile, std::string& err)
{
    auto impl = std::make_unique<Impl>();
    impl->fontFile = fontFile;
    if (!impl->init(err))
        return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::drawFrame(const FrameView& view)
{
    Impl& r = *m;
    r.view = view;
    // Counts start from zero for each frame, so stats() describes the last frame drawn.
    r.stats = {};
    ++r.drawCount;
    glViewport(0, 0, view.width, view.height);
    // A scissor box left on would limit the clear below as well as the drawing.
    glDisable(GL_SCISSOR_TEST);
    // Clearing the depth buffer obeys the depth mask; with it off the old depths would stay.
    glDepthMask(GL_TRUE);
    // Without a camera the world is a dark frame; a window held upright shows only the turn screen.
    const Camera* cam = view.canvas.portrait ? nullptr : Camera::current();
    // The horizon's colour lies behind the sky, so it shows wherever nothing else is drawn.
    const glm::vec3 clear = cam ? lightingOf(Environment::current()).horizon : kNoCamera;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Code outside the renderer may have bound something else since the last frame.
    r.bound = nullptr;
    if (cam && cam->gameObject())
        r.draw3D(*cam);
    r.drawCanvas();
    // After the canvas has been drawn, when no queued quad needs the old textures any more.
    r.trimTexts();
    r.stats.cachedTexts = static_cast<int>(r.texts.size());
    glBindVertexArray(0);
}

// Draws a complete new frame into a target of its own and reads it back, so it does not depend on
// what the window holds. It counts as a frame and replaces the stats.
bool Renderer::capture(const FrameView& view, std::vector<std::uint8_t>& rgba, std::string& err)
{
    const int width = view.width, height = view.height;
    if (width <= 0 || height <= 0)
    {
        err = "the window has no size";
        return false;
    }
    GLint before = 0;
    // Kept so the caller's target can be bound again, on success and on failure alike.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete)
    {
        // The shadow pass inside remembers and restores the bound target, so it comes back to this
        // framebuffer.
        drawFrame(view);
        rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(before));
    // Reached whether or not the target was complete, so nothing leaks when the driver refuses it.
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &color);
    glDeleteFramebuffers(1, &fbo);
    if (!complete)
    {
        err = "the driver cannot draw into a picture";
        return false;
    }
    // GL counts rows from the bottom; pictures start at the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends through one spare row. With an odd height the middle row stays
    // where it is.
    for (int y = 0; y < height / 2; ++y)
    {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    // The window is opaque whatever the blending left in the alpha channel.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

// There is no way to remove a caster again, so what it refers to must outlive the renderer's last
// frame. It is called only in frames that have a shadow map.
void Renderer::addShadowCaster(ShadowCaster caster)
{
    m->shadowCasters.push_back(std::move(caster));
}

// A reference to the live counts, which the next drawFrame resets.
const Renderer::Stats& Renderer::stats() const
{
    return m->stats;
}

// Expects four bytes a pixel, the top row first and no gaps between rows, which is how capture
// leaves them. A buffer that is too short is refused before the encoder reads from it.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& err)
{
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    {
        err = "no picture to write";
        return false;
    }
    std::error_code ec;
    const std::filesystem::path p(path);
    // A bare file name has no parent and goes to the working directory. A missing folder is
    // reported, not created.
    if (p.has_parent_path() && !std::filesystem::is_directory(p.parent_path(), ec))
    {
        err = "no folder " + p.parent_path().string();
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
    {
        err = "cannot write " + path;
        return false;
    }
    return true;
}
} // namespace zorvel
