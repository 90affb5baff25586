#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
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
#include "engine/core/Assets.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/kits/BeamEmitter.h"
#include "engine/physics/Mesh.h"
#include "engine/render/AdOverlay.h"
#include "engine/render/Figure.h"
#include "engine/render/Particles.h"
#include "engine/render/Primitives.h"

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
out vec3 vNormal;
out vec3 vWorld;
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uEmissive;
out vec4 fragColor;
void main()
{
    vec3 n = normalize(vNormal);
    vec3 toEye = uEye - vWorld;
    // Shapes are lit on the side the camera sees, whichever way their triangles wind.
    if (dot(n, toEye) < 0.0)
        n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = uColor.rgb * (uAmbient + uLightColor * diffuse);
    vec3 color = mix(lit, uColor.rgb, uEmissive);
    float fog = clamp((length(toEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog * (1.0 - uEmissive)), uColor.a);
}
)";

const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main()
{
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kParticleFragment = R"(
precision highp float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main()
{
    float r2 = dot(vCorner, vCorner);
    if (r2 > 1.0)
        discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r2) * (1.0 - r2));
}
)";

const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main()
{
    vUv = aUv;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Modes: 0 a box, 1 filled from the left, 2 filled from the bottom, 3 filled clockwise from the
// top, 4 a disc, 5 a ring. uv runs from the top-left corner (0, 0) to the bottom-right (1, 1).
const char* kUiFragment = R"(
precision highp float;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uUseTexture;
uniform int uMode;
uniform float uFill;
out vec4 fragColor;
void main()
{
    vec2 p = vUv - vec2(0.5);
    float alpha = 1.0;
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
    if (uUseTexture == 1)
        c *= texture(uTexture, vUv);
    fragColor = vec4(c.rgb, c.a * alpha);
}
)";

GLuint compileShader(GLenum kind, const char* body, std::string& err)
{
    const std::string src = std::string("#version 330 core\n") + body;
    const char* text = src.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char info[2048] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        err = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + info;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint linkProgram(const char* vertex, const char* fragment, std::string& err)
{
    GLuint vs = compileShader(GL_VERTEX_SHADER, vertex, err);
    if (!vs)
        return 0;
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragment, err);
    if (!fs)
    {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char info[2048] = {};
        glGetProgramInfoLog(p, sizeof info, nullptr, info);
        err = std::string("shader program: ") + info;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

struct GpuMesh
{
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei count = 0;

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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
                 d.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(d.indices.size());
    return m;
}

struct Texture
{
    GLuint id = 0;
    int width = 0;
    int height = 0;
};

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
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

/// Pictures the simulated native ad names stand in for what a real network downloads: a simple
/// drawn badge, so the game's native panel shows pictures where the phone would.
bool placeholderPicture(const std::string& name, std::vector<std::uint8_t>& rgba, int& w, int& h)
{
    if (name.rfind("native_", 0) != 0)
        return false;
    w = h = 64;
    rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
    const bool image = name.find("image") != std::string::npos;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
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
    const glm::vec3 helper = std::abs(y.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 x = glm::normalize(glm::cross(helper, y));
    const glm::vec3 z = glm::cross(x, y);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x * thickness, 0.0f);
    m[1] = glm::vec4(y * (0.5f * length), 0.0f);
    m[2] = glm::vec4(z * thickness, 0.0f);
    m[3] = glm::vec4(from + y * (0.5f * length), 1.0f);
    return m;
}

std::uint64_t keyOf(SlotId id)
{
    return (static_cast<std::uint64_t>(id.index) << 32) | id.gen;
}

glm::vec4 colorOfCharacter(const GameObject& o)
{
    if (o.compareTag("Player"))
        return {0.2f, 0.42f, 0.85f, 1.0f};
    if (o.compareTag("Enemy"))
        return {0.8f, 0.22f, 0.18f, 1.0f};
    return {0.62f, 0.6f, 0.52f, 1.0f};
}

constexpr glm::vec3 kSky{0.55f, 0.72f, 0.88f};
constexpr glm::vec3 kNoCamera{0.08f, 0.09f, 0.11f};
} // namespace

// ----------------------------------------------------------------------------- the renderer

struct Renderer::Impl
{
    struct Lit
    {
        GLuint program = 0;
        GLint viewProj = -1, model = -1, normalMatrix = -1, color = -1, lightDirection = -1, lightColor = -1,
              ambient = -1, eye = -1, fogColor = -1, fog = -1, emissive = -1;
    } lit;
    struct ParticleProgram
    {
        GLuint program = 0;
        GLint viewProj = -1;
        GLuint vao = 0, vbo = 0;
    } particles;
    struct UiProgram
    {
        GLuint program = 0;
        GLint screen = -1, color = -1, texture = -1, useTexture = -1, mode = -1, fill = -1;
        GLuint vao = 0, vbo = 0;
    } ui;

    GpuMesh box, sphere, capsule, cylinder, plane;
    /// Coarser rounds for shapes that cover few pixels: a software renderer shades vertices on one
    /// thread, so small far spheres and a figure's limbs would cost as much as near ones.
    GpuMesh sphereLow, capsuleLow, cylinderLow;
    float pixelsPerMeter = 600.0f; ///< px an object 1 m across covers 1 m in front of the camera
    std::map<std::string, GpuMesh> levelMeshes;
    std::set<std::string> badMeshes; ///< level meshes that failed to load, reported once

    std::map<std::string, Texture> pictures;
    std::set<std::string> missingPictures;

    struct TextKey
    {
        std::string text;
        int px;
        int wrap;
        int align;
        bool operator<(const TextKey& o) const
        {
            return std::tie(px, wrap, align, text) < std::tie(o.px, o.wrap, o.align, o.text);
        }
    };
    struct TextEntry
    {
        Texture texture;
        std::int64_t lastUsed = 0;
    };
    std::map<TextKey, TextEntry> texts;
    std::map<int, TTF_Font*> fonts;
    std::filesystem::path fontFile;
    bool fontMissing = false;
    bool ttfStarted = false;
    std::int64_t drawCount = 0;

    /// When each effect object first showed (game time), so an explosion starts with its burst.
    std::unordered_map<std::uint64_t, double> effectBorn;

    struct Draw
    {
        const GpuMesh* mesh;
        glm::mat4 model;
        glm::vec4 color;
        float emissive;
        float distance; ///< from the eye, for sorting see-through shapes
    };
    std::vector<Draw> opaque, transparent;
    std::vector<Particle> particleList;
    std::vector<float> particleVertices;
    Stats stats;

    FrameView view;
    glm::mat4 viewProj{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 camRight{1, 0, 0}, camUp{0, 1, 0};

    ~Impl()
    {
        for (GpuMesh* m : {&box, &sphere, &capsule, &cylinder, &plane, &sphereLow, &capsuleLow, &cylinderLow})
            m->release();
        for (auto& [n, m] : levelMeshes)
            m.release();
        for (auto& [n, t] : pictures)
            glDeleteTextures(1, &t.id);
        for (auto& [k, t] : texts)
            glDeleteTextures(1, &t.texture.id);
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
        for (GLuint p : {lit.program, particles.program, ui.program})
            if (p)
                glDeleteProgram(p);
    }

    bool init(std::string& err)
    {
        lit.program = linkProgram(kLitVertex, kLitFragment, err);
        if (!lit.program)
            return false;
        auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
        lit.viewProj = u(lit.program, "uViewProj");
        lit.model = u(lit.program, "uModel");
        lit.normalMatrix = u(lit.program, "uNormalMatrix");
        lit.color = u(lit.program, "uColor");
        lit.lightDirection = u(lit.program, "uLightDirection");
        lit.lightColor = u(lit.program, "uLightColor");
        lit.ambient = u(lit.program, "uAmbient");
        lit.eye = u(lit.program, "uEye");
        lit.fogColor = u(lit.program, "uFogColor");
        lit.fog = u(lit.program, "uFog");
        lit.emissive = u(lit.program, "uEmissive");

        particles.program = linkProgram(kParticleVertex, kParticleFragment, err);
        if (!particles.program)
            return false;
        particles.viewProj = u(particles.program, "uViewProj");
        glGenVertexArrays(1, &particles.vao);
        glBindVertexArray(particles.vao);
        glGenBuffers(1, &particles.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, particles.vbo);
        const GLsizei stride = 9 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));

        ui.program = linkProgram(kUiVertex, kUiFragment, err);
        if (!ui.program)
            return false;
        ui.screen = u(ui.program, "uScreen");
        ui.color = u(ui.program, "uColor");
        ui.texture = u(ui.program, "uTexture");
        ui.useTexture = u(ui.program, "uUseTexture");
        ui.mode = u(ui.program, "uMode");
        ui.fill = u(ui.program, "uFill");
        glGenVertexArrays(1, &ui.vao);
        glBindVertexArray(ui.vao);
        glGenBuffers(1, &ui.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, ui.vbo);
        glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
        glBindVertexArray(0);

        box = upload(makeBox());
        sphere = upload(makeSphere());
        capsule = upload(makeCapsule());
        cylinder = upload(makeCylinder());
        plane = upload(makePlane());
        sphereLow = upload(makeSphere(8, 6));
        capsuleLow = upload(makeCapsule(8, 2));
        cylinderLow = upload(makeCylinder(8));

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

    void add(const GpuMesh* mesh, const glm::mat4& model, glm::vec4 color, float emissive = 0.0f)
    {
        if (!mesh || color.a <= 0.0f)
            return;
        const float d = glm::length(glm::vec3(model[3]) - eye);
        if (mesh == &sphere || mesh == &capsule || mesh == &cylinder)
        {
            const float across = std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
            if (across * pixelsPerMeter < 60.0f * std::max(d, 0.01f))
                mesh = mesh == &sphere ? &sphereLow : mesh == &capsule ? &capsuleLow : &cylinderLow;
        }
        (color.a < 0.999f ? transparent : opaque).push_back({mesh, model, color, emissive, d});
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
    const Texture* textTexture(const std::string& text, int px, int wrap, int align)
    {
        TextKey key{text, px, wrap, align};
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
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(wrap, 1)));
        if (!s)
            return nullptr;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba)
            return nullptr;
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
        if (!o->activeInHierarchy())
            return;
        const MeshRenderer* mr = nullptr;
        const Animator* an = nullptr;
        const BeamEmitter* beam = nullptr;
        const Image* bar = nullptr;
        for (const auto& c : o->components())
        {
            if (c->isDestroyed() || !c->enabled())
                continue;
            if (!mr)
                mr = dynamic_cast<const MeshRenderer*>(c.get());
            if (!bar)
                bar = dynamic_cast<const Image*>(c.get());
            if (!an)
                an = dynamic_cast<const Animator*>(c.get());
            if (!beam)
                beam = dynamic_cast<const BeamEmitter*>(c.get());
        }
        if (mr && bar)
        {
            // A bar in the world (an opponent's health): the shape shrinks toward its left end
            // with the picture's fill.
            const float fill = bar->fillAmount();
            if (fill > 0.0f)
                add(meshOf(*mr),
                    o->localToWorld() * glm::translate(glm::mat4(1.0f), glm::vec3(-0.5f * (1.0f - fill), 0.0f, 0.0f)) *
                        glm::scale(glm::mat4(1.0f), glm::vec3(fill, 1.0f, 1.0f)),
                    mr->color());
        }
        else if (mr)
            add(meshOf(*mr), o->localToWorld(), mr->color());
        else if (an)
            collectFigure(*o, *an);

        if (const EffectKind kind = effectKindOf(o->name()); kind != EffectKind::None)
            collectEffect(*o, kind, beam);

        for (GameObject* child : o->children())
            if (!child->isDestroyed())
                collect(child);
    }

    void collectFigure(const GameObject& o, const Animator& a)
    {
        const AnimatorStateInfo s = a.currentState();
        FigureInput in;
        in.state = s.name;
        in.normalizedTime = s.normalizedTime;
        Value speed;
        if (a.hasParameter("Speed") && a.readParameter("Speed", speed) && speed.isNumber())
            in.speed = static_cast<float>(std::abs(speed.asNumber()));
        in.time = Time::time;
        in.big = a.avatar.find("big") != std::string::npos || a.avatar.find("Big") != std::string::npos;
        in.bodyColor = colorOfCharacter(o);
        const glm::mat4 world = o.localToWorld();
        for (const FigurePart& p : poseFigure(in))
            add(meshOf(p.shape), world * p.transform, p.color);
        ++stats.figures;
    }

    void collectEffect(const GameObject& o, EffectKind kind, const BeamEmitter* beam)
    {
        const std::uint64_t key = keyOf(o.slotId());
        auto [it, fresh] = effectBorn.try_emplace(key, Time::time);
        EffectInput in;
        in.kind = kind;
        in.localToWorld = o.localToWorld();
        in.age = static_cast<float>(Time::time - it->second);
        in.seed = o.slotId().index * 2654435761u;
        if (beam)
            in.beamLength = beam->range;
        if (kind == EffectKind::Beam)
        {
            const glm::vec3 from = glm::vec3(in.localToWorld[3]);
            const glm::vec3 dir = glm::vec3(in.localToWorld[2]);
            if (glm::length(dir) > 1e-6f)
                add(&cylinder, alongDirection(from, dir, in.beamLength * 0.5f, 0.07f),
                    glm::vec4(1.0f, 0.3f, 0.2f, 0.85f), 1.0f);
        }
        emitParticles(in, particleList);
    }

    void forgetGoneEffects()
    {
        if (drawCount % 300 != 0)
            return;
        for (auto it = effectBorn.begin(); it != effectBorn.end();)
        {
            SlotId id;
            id.index = static_cast<std::uint32_t>(it->first >> 32);
            id.gen = static_cast<std::uint32_t>(it->first & 0xFFFFFFFFu);
            it = SlotTable::get(id) ? std::next(it) : effectBorn.erase(it);
        }
    }

    // ------------------------------------------------------------------ 3D

    void draw3D(const Camera& cam)
    {
        GameObject* co = cam.gameObject();
        eye = co->position();
        const glm::vec3 forward = co->forward();
        const glm::vec3 up = co->up();
        const float aspect = static_cast<float>(view.width) / static_cast<float>(std::max(view.height, 1));
        const float nearClip = std::max(cam.nearClipPlane, 0.01f);
        const float farClip = std::max(cam.farClipPlane, nearClip + 0.1f);
        // The world's axes are +x right, +y up, +z forward: a left-handed frame, so left-handed
        // view and projection matrices keep +x on the right of the screen.
        const glm::mat4 viewM = glm::lookAtLH(eye, eye + forward, up);
        const glm::mat4 proj =
            glm::perspectiveLH_NO(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)), aspect, nearClip, farClip);
        viewProj = proj * viewM;
        pixelsPerMeter = static_cast<float>(view.height) /
                         (2.0f * std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)) * 0.5f));
        camRight = co->right();
        camUp = up;

        opaque.clear();
        transparent.clear();
        particleList.clear();
        for (GameObject* root : World::get().roots())
            collect(root);
        forgetGoneEffects();

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);

        glUseProgram(lit.program);
        glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        const glm::vec3 light = glm::normalize(glm::vec3(0.35f, -0.85f, 0.4f));
        glUniform3fv(lit.lightDirection, 1, glm::value_ptr(light));
        glUniform3f(lit.lightColor, 0.85f, 0.82f, 0.76f);
        glUniform3f(lit.ambient, 0.36f, 0.38f, 0.44f);
        glUniform3fv(lit.eye, 1, glm::value_ptr(eye));
        glUniform3fv(lit.fogColor, 1, glm::value_ptr(kSky));
        glUniform2f(lit.fog, farClip * 0.55f, farClip);

        // Near shapes first: what they hide fails the depth test before it is shaded, which is most of
        // a software renderer's frame.
        std::sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) { return a.distance < b.distance; });
        for (const Draw& d : opaque)
            drawMesh(d);

        if (!transparent.empty())
        {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            std::sort(transparent.begin(), transparent.end(),
                      [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
            for (const Draw& d : transparent)
                drawMesh(d);
        }
        stats.meshes = static_cast<int>(opaque.size() + transparent.size());
        drawParticles();
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
    }

    const GpuMesh* bound = nullptr;

    void drawMesh(const Draw& d)
    {
        if (bound != d.mesh)
        {
            glBindVertexArray(d.mesh->vao);
            bound = d.mesh;
        }
        glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(d.model));
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(d.model));
        glUniformMatrix3fv(lit.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4fv(lit.color, 1, glm::value_ptr(d.color));
        glUniform1f(lit.emissive, d.emissive);
        glDrawElements(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }

    void drawParticles()
    {
        stats.particles = static_cast<int>(particleList.size());
        if (particleList.empty())
            return;
        std::sort(
            particleList.begin(), particleList.end(),
            [this](const Particle& a, const Particle& b)
            { return glm::dot(a.position - eye, a.position - eye) > glm::dot(b.position - eye, b.position - eye); });
        particleVertices.clear();
        particleVertices.reserve(particleList.size() * 6 * 9);
        static constexpr std::array<glm::vec2, 6> corners = {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                                             glm::vec2(-1, -1), glm::vec2(1, 1),  glm::vec2(-1, 1)};
        for (const Particle& p : particleList)
        {
            const float h = 0.5f * p.size;
            for (glm::vec2 c : corners)
            {
                const glm::vec3 at = p.position + camRight * (c.x * h) + camUp * (c.y * h);
                particleVertices.insert(particleVertices.end(),
                                        {at.x, at.y, at.z, c.x, c.y, p.color.r, p.color.g, p.color.b, p.color.a});
            }
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glUseProgram(particles.program);
        glUniformMatrix4fv(particles.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glBindVertexArray(particles.vao);
        bound = nullptr;
        glBindBuffer(GL_ARRAY_BUFFER, particles.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices.size() * sizeof(float)),
                     particleVertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices.size() / 9));
        ++stats.drawCalls;
    }

    // ------------------------------------------------------------------ the canvas

    enum Mode
    {
        Plain = 0,
        FillLeft = 1,
        FillBottom = 2,
        FillRadial = 3,
        Disc = 4,
        Ring = 5,
    };

    /// A box given in canvas px, drawn in drawable px.
    void quad(UiRect r, glm::vec4 color, Mode mode = Plain, float fill = 1.0f, const Texture* tex = nullptr)
    {
        if (color.a <= 0.0f || r.w <= 0.0f || r.h <= 0.0f)
            return;
        const glm::vec2 a = view.canvas.toWindow(r.x, r.y) * view.pixelRatio;
        const glm::vec2 b = view.canvas.toWindow(r.x + r.w, r.y + r.h) * view.pixelRatio;
        quadPx(a, b, color, mode, fill, tex);
    }

    void quadPx(glm::vec2 a, glm::vec2 b, glm::vec4 color, Mode mode, float fill, const Texture* tex)
    {
        const float v[16] = {a.x, a.y, 0, 0, b.x, a.y, 1, 0, a.x, b.y, 0, 1, b.x, b.y, 1, 1};
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
        glUniform4fv(ui.color, 1, glm::value_ptr(color));
        glUniform1i(ui.mode, mode);
        glUniform1f(ui.fill, fill);
        glUniform1i(ui.useTexture, tex ? 1 : 0);
        if (tex)
            glBindTexture(GL_TEXTURE_2D, tex->id);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++stats.drawCalls;
    }

    /// A text inside a canvas box: aligned across, centred down, wrapped to the box's width.
    void text(const std::string& s, UiRect r, int fontSize, int align, glm::vec4 color,
              glm::vec4 backing = glm::vec4(0.0f))
    {
        if (s.empty() || color.a <= 0.0f)
            return;
        const float pxPerCanvas = view.canvas.scale * view.pixelRatio;
        const int px = std::max(4, static_cast<int>(std::lround(static_cast<float>(fontSize) * pxPerCanvas)));
        const int wrap = std::max(8, static_cast<int>(std::lround(std::max(r.w, 8.0f) * pxPerCanvas)));
        const Texture* t = textTexture(s, px, wrap, align);
        if (!t)
            return;
        const glm::vec2 topLeft = view.canvas.toWindow(r.x, r.y) * view.pixelRatio;
        const float boxW = r.w * pxPerCanvas, boxH = r.h * pxPerCanvas;
        const auto tw = static_cast<float>(t->width), th = static_cast<float>(t->height);
        float x = topLeft.x + 0.5f * (boxW - tw);
        if (align == 0)
            x = topLeft.x;
        else if (align == 2)
            x = topLeft.x + boxW - tw;
        const float y = topLeft.y + 0.5f * (boxH - th);
        if (backing.a > 0.0f)
        {
            const float pad = 0.3f * static_cast<float>(px);
            quadPx({std::round(x - pad), std::round(y - 0.25f * pad)},
                   {std::round(x + tw + pad), std::round(y + th + 0.25f * pad)}, backing, Plain, 1.0f, nullptr);
        }
        quadPx({std::round(x), std::round(y)}, {std::round(x) + tw, std::round(y) + th}, color, Plain, 1.0f, t);
    }

    bool isHeld(const Button* b) const { return std::find(view.held.begin(), view.held.end(), b) != view.held.end(); }

    /// How a button shows on the box that carries it: darker while pressed or just clicked,
    /// grey and faint when it does not take clicks.
    glm::vec4 buttonLook(const Button& b, glm::vec4 c) const
    {
        if (!b.interactable)
        {
            const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            return {0.5f * grey + 0.25f, 0.5f * grey + 0.25f, 0.5f * grey + 0.25f, c.a * 0.55f};
        }
        const bool pressed = isHeld(&b) || (b.lastPressed >= 0.0 && Time::unscaledTime - b.lastPressed < 0.15);
        if (pressed)
            return {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a};
        return c;
    }

    void drawUiObject(GameObject* o)
    {
        if (!o->activeInHierarchy())
            return;
        // What the world draws (a bar over an opponent) is not part of the screen.
        if (o->getComponent<MeshRenderer>())
        {
            for (GameObject* child : o->children())
                if (!child->isDestroyed())
                    drawUiObject(child);
            return;
        }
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
                if (mode == Plain || img->fillAmount() > 0.0f)
                    quad(img->canvasRect(), col, mode, img->fillAmount(), picture(img->sprite));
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
                const int align = t->alignment == "left" ? 0 : t->alignment == "right" ? 2 : 1;
                text(t->text, t->canvasRect(), t->fontSize, align, t->color, t->backing);
                ++stats.uiElements;
            }
            else if (auto* b = dynamic_cast<const Button*>(comp))
            {
                // A button without a picture of its own is drawn as a box with a darker rim.
                if (!hasPicture)
                {
                    const UiRect r = b->canvasRect();
                    const glm::vec4 col = buttonLook(*b, b->color);
                    quad(r, glm::vec4(rgb(col) * 0.6f, col.a));
                    quad({r.x + 3.0f, r.y + 3.0f, r.w - 6.0f, r.h - 6.0f}, col);
                }
                ++stats.uiElements;
            }
            else if (auto* s = dynamic_cast<const Slider*>(comp))
            {
                const UiRect r = s->canvasRect();
                const float trackH = std::max(4.0f, r.h * 0.4f);
                const UiRect track{r.x, r.y + 0.5f * (r.h - trackH), r.w, trackH};
                quad(track, glm::vec4(0.12f, 0.12f, 0.14f, 0.75f * s->color.a));
                quad(track, s->color, FillLeft, s->normalizedValue());
                const float knob = r.h;
                quad({r.x + s->normalizedValue() * r.w - 0.5f * knob, r.y, knob, knob},
                     glm::vec4(0.95f, 0.95f, 0.95f, s->color.a), Disc);
                ++stats.uiElements;
            }
            else if (auto* j = dynamic_cast<const Joystick*>(comp))
            {
                const UiRect area = joystickArea(*j);
                const float cx = area.x + 0.5f * area.w, cy = area.y + 0.5f * area.h;
                const float r = j->radius;
                quad({cx - r, cy - r, 2 * r, 2 * r}, glm::vec4(1.0f, 1.0f, 1.0f, 0.18f), Disc);
                quad({cx - r, cy - r, 2 * r, 2 * r}, glm::vec4(1.0f, 1.0f, 1.0f, 0.55f), Ring);
                const float h = 0.45f * r;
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
        if (!view.ads)
            return;
        for (const AdOnScreen& a : view.ads->ads())
        {
            if (!a.fullScreen)
            {
                quad(a.rect, glm::vec4(0.25f, 0.25f, 0.28f, 1.0f));
                quad({a.rect.x + 2, a.rect.y + 2, a.rect.w - 4, a.rect.h - 4}, glm::vec4(0.97f, 0.97f, 0.95f, 1.0f));
                quad({a.rect.x + 4, a.rect.y + 4, 34, 22}, glm::vec4(0.95f, 0.75f, 0.1f, 1.0f));
                text("Ad", {a.rect.x + 4, a.rect.y + 4, 34, 22}, 16, 1, glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
                const int size = static_cast<int>(std::clamp(a.rect.h * 0.3f, 14.0f, 30.0f));
                text("Test ad · " + a.network + " " + a.kind, {a.rect.x + 40, a.rect.y, a.rect.w - 44, a.rect.h}, size,
                     1, glm::vec4(0.15f, 0.15f, 0.18f, 1.0f));
                continue;
            }
            quad(a.rect, glm::vec4(0.05f, 0.06f, 0.09f, 1.0f));
            const UiRect card{0.5f * (view.canvas.width - 800.0f), 0.5f * (view.canvas.height - 420.0f), 800.0f,
                              420.0f};
            quad(card, glm::vec4(0.18f, 0.35f, 0.65f, 1.0f));
            if (a.kind == "video")
            {
                const float left = view.ads->videoRemaining();
                text("Video ad (" + a.network + ")", {card.x, card.y + 40, card.w, 70}, 48, 1, glm::vec4(1.0f));
                text(left > 0.0f ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                 : "Video finished",
                     {card.x, card.y + 180, card.w, 60}, 36, 1, glm::vec4(1.0f));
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
        const float cx = 0.5f * w, cy = 0.5f * h - 110.0f;
        // The phone upright, then on its side, with an arrow between them.
        auto phone = [&](UiRect r)
        {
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
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(ui.program);
        glUniform2f(ui.screen, static_cast<float>(view.width), static_cast<float>(view.height));
        glUniform1i(ui.texture, 0);
        glActiveTexture(GL_TEXTURE0);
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
        glDisable(GL_BLEND);
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}
Renderer::~Renderer() = default;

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
    r.stats = {};
    ++r.drawCount;
    glViewport(0, 0, view.width, view.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Without a camera the world is a dark frame; a window held upright shows only the turn screen.
    const Camera* cam = view.canvas.portrait ? nullptr : Camera::current();
    const glm::vec3 clear = cam ? kSky : kNoCamera;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    r.bound = nullptr;
    if (cam && cam->gameObject())
        r.draw3D(*cam);
    r.drawCanvas();
    r.trimTexts();
    r.stats.cachedTexts = static_cast<int>(r.texts.size());
    glBindVertexArray(0);
}

bool Renderer::capture(const FrameView& view, std::vector<std::uint8_t>& rgba, std::string& err)
{
    const int width = view.width, height = view.height;
    if (width <= 0 || height <= 0)
    {
        err = "the window has no size";
        return false;
    }
    GLint before = 0;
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
        drawFrame(view);
        rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(before));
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

const Renderer::Stats& Renderer::stats() const
{
    return m->stats;
}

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
