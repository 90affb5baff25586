/*
 * Draws skinned characters from a list rebuilt each frame: begin empties it, collect adds bodies
 * that have a model and a pose, flash marks those near a blow, and draw and drawDepth render it in
 * colour or for depth only. Models load on first use and stay cached by name, failures included.
 * Both passes share one vertex shader and go through upload, which turns a body's pose into the
 * palette of bone matrices. The list holds plain pointers to bodies, so these must outlive the
 * frame's last draw.
 */
#include "engine/render/SkinnedMeshes.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/anim/Skeleton.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/models/Models.h"
#include "engine/render/Lighting.h"
#include "engine/render/Shaders.h"

namespace zorvel
{
namespace
{
/// Bones a body may have: the shader's palette.
constexpr int kMaxBones = 32;

// GLSL 3.30 with nothing that GLSL ES 3.00 lacks. Faces are shaded flat from the screen-space
// slopes of the position, the low-poly look, so the mesh carries no normals.
const char* kSkinnedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aJoints;
layout(location = 3) in vec4 aWeights;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat4 uBones[32];
out vec3 vWorld;
out vec4 vColor;
void main()
{
    mat4 skin = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
                uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
    vec4 world = uModel * (skin * vec4(aPosition, 1.0));
    vWorld = world.xyz;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// The fragment shader in two pieces round the world's shared lighting chunk, which declares the
// light's uniforms and `shade`.
const char* kSkinnedFragmentHead = R"(
precision highp float;
in vec3 vWorld;
in vec4 vColor;
uniform float uFlash;
out vec4 fragColor;
)";

// The normal is turned to the eye, so triangle winding does not change the shading. The rim adds 0
// to a face seen head-on and up to 0.25 at a grazing angle. Glow is 0 at alpha 1, 0.5 at alpha
// 0.75 and full from alpha 0.5 down, where the light no longer counts. A full flash still leaves a
// quarter of the colour.
const char* kSkinnedFragmentMain = R"(
void main()
{
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toEye = uEye - vWorld;
    if (dot(n, toEye) < 0.0)
        n = -n;
    // A light rim on the edges turned from the eye keeps a figure readable against a dark wall.
    float rim = pow(1.0 - max(dot(n, normalize(toEye)), 0.0), 3.0) * 0.25;
    // An alpha below 1 marks a part that glows: eyes, visors, cores.
    float glow = clamp((1.0 - vColor.a) * 2.0, 0.0, 1.0);
    vec3 color = mix(shade(vWorld, n, vColor.rgb) + vec3(rim), vColor.rgb * 1.3, glow);
    fragColor = vec4(mix(color, vec3(1.0, 0.95, 0.9), 0.75 * uFlash), 1.0);
}
)";

// The inputs mirror the outputs of the shared vertex shader; the colour is constant because the
// pass is wanted for its depth.
const char* kDepthFragment = R"(
precision highp float;
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
void main()
{
    fragColor = vec4(1.0);
}
)";

/// Whether a sphere (world centre and radius) is inside all six planes of a view's frustum.
bool inView(const glm::mat4& viewProj, glm::vec3 centre, float radius)
{
    // glm stores columns, so each row of the matrix is gathered across them. A visible point has
    // x, y and z between -w and w in clip space, so adding a row to the last one, or subtracting
    // it, gives a plane whose positive side faces inward.
    const glm::vec4 rows[4] = {glm::vec4(viewProj[0][0], viewProj[1][0], viewProj[2][0], viewProj[3][0]),
                               glm::vec4(viewProj[0][1], viewProj[1][1], viewProj[2][1], viewProj[3][1]),
                               glm::vec4(viewProj[0][2], viewProj[1][2], viewProj[2][2], viewProj[3][2]),
                               glm::vec4(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3])};
    const glm::vec4 planes[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                                 rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (const glm::vec4& p : planes)
    {
        // Dividing by the normal's length gives a distance in world units. With radius 2.4, a
        // centre 2 outside a plane is kept and one 3 outside is dropped. A sphere near a corner
        // may pass while out of view, which costs only a draw.
        const float len = glm::length(glm::vec3(p));
        if (len > 0.0f && (glm::dot(glm::vec3(p), centre) + p.w) / len < -radius)
            return false;
    }
    return true;
}

// Searches depth first, at most `depth` levels below `o`; an inactive object ends its whole
// branch.
bool bodyUnder(const GameObject& o, int depth)
{
    if (!o.activeInHierarchy())
        return false;
    if (const auto* s = o.getComponent<SkinnedMeshRenderer>(); s && s->isActiveAndEnabled())
        return true;
    if (depth <= 0)
        return false;
    for (const GameObject* child : o.children())
        if (!child->isDestroyed() && bodyUnder(*child, depth - 1))
            return true;
    return false;
}
} // namespace

bool struckAt(glm::vec3 blow, glm::vec3 feet, float size)
{
    // An upright cylinder round the feet. For size 2 and feet at height 10 it reaches 2.6 sideways
    // and from 9.5 up to 17; the half unit below the feet does not grow with size.
    return glm::length(glm::vec2(blow.x - feet.x, blow.z - feet.z)) <= 1.3f * size && blow.y >= feet.y - 0.5f &&
           blow.y <= feet.y + 3.5f * size;
}

bool hasSkinnedBody(const GameObject& o)
{
    // Looks at the object itself and three levels of descendants.
    return bodyUnder(o, 3);
}

// One uploaded model, owner of its OpenGL objects. `joints` and `inverseBind` run in the same
// order as the joint indices in the vertices.
struct SkinnedMeshes::Model
{
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    std::vector<std::string> joints;
    std::vector<glm::mat4> inverseBind;
    /// Per rig the model has been drawn with: its bone index for each joint (-1: the rig lacks it).
    std::map<const Rig*, std::vector<int>> jointBones;

    ~Model()
    {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
    }
};

std::unique_ptr<SkinnedMeshes> SkinnedMeshes::create(std::string& err)
{
    std::unique_ptr<SkinnedMeshes> s(new SkinnedMeshes());
    s->m_program = linkProgram({kSkinnedVertex}, {kSkinnedFragmentHead, kLightingGlsl, kSkinnedFragmentMain}, err);
    if (!s->m_program)
        return nullptr;
    s->m_depthProgram = linkProgram({kSkinnedVertex}, {kDepthFragment}, err);
    if (!s->m_depthProgram)
        return nullptr;
    const GLuint p = s->m_program;
    s->m_viewProj = glGetUniformLocation(p, "uViewProj");
    s->m_model = glGetUniformLocation(p, "uModel");
    s->m_bones = glGetUniformLocation(p, "uBones");
    s->m_flash = glGetUniformLocation(p, "uFlash");
    s->m_depthViewProj = glGetUniformLocation(s->m_depthProgram, "uViewProj");
    s->m_depthModel = glGetUniformLocation(s->m_depthProgram, "uModel");
    s->m_depthBones = glGetUniformLocation(s->m_depthProgram, "uBones");
    // Sized once to the limit that modelOf enforces, so upload can write every joint without
    // growing it.
    s->m_palette.resize(kMaxBones, glm::mat4(1.0f));
    s->m_items.reserve(256);
    return s;
}

SkinnedMeshes::~SkinnedMeshes()
{
    m_models.clear();
    glDeleteProgram(m_program);
    glDeleteProgram(m_depthProgram);
}

SkinnedMeshes::Model* SkinnedMeshes::modelOf(const std::string& name)
{
    if (auto it = m_models.find(name); it != m_models.end())
        return it->second.get();
    // The slot is made before loading and stays null on failure, so a bad name is logged once and
    // not tried again.
    std::unique_ptr<Model>& slot = m_models[name];
    SkinnedModelData data;
    std::string err;
    const auto path = Assets::pathOf("models", name, ".gltf");
    if (name.empty() || name.find("..") != std::string::npos || !loadSkinnedModelFile(path, data, err))
    {
        log("model \"" + name + "\" (" + path.string() + ") not drawn: " + (err.empty() ? "bad name" : err));
        return nullptr;
    }
    if (data.joints.size() > static_cast<std::size_t>(kMaxBones))
    {
        log("model \"" + name + "\" not drawn: more than " + std::to_string(kMaxBones) + " bones");
        return nullptr;
    }
    auto m = std::make_unique<Model>();
    glGenVertexArrays(1, &m->vao);
    glGenBuffers(1, &m->vbo);
    glGenBuffers(1, &m->ibo);
    glBindVertexArray(m->vao);
    glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(SkinnedVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(SkinnedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SkinnedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SkinnedVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SkinnedVertex, joints)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SkinnedVertex, weights)));
    // The vertex array records the index buffer bound while it is active, so the array must be
    // unbound before that binding changes.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    m->count = static_cast<GLsizei>(data.indices.size());
    m->joints = std::move(data.joints);
    m->inverseBind = std::move(data.inverseBind);
    slot = std::move(m);
    return slot.get();
}

void SkinnedMeshes::begin()
{
    m_items.clear();
    m_drawn = 0;
    m_drawCalls = 0;
}

void SkinnedMeshes::collect(const GameObject& o, const SkinnedMeshRenderer& body)
{
    // A body without a rig or a pose is left out, so upload can use the rig without checking it.
    if (!body.rig || body.bones().empty())
        return;
    Model* m = modelOf(body.model);
    if (!m)
        return;
    m_items.push_back({m, &body, o.localToWorld()});
}

// Writes to the program in use, so `bonesUniform` must be a location of that program.
void SkinnedMeshes::upload(const Item& item, int bonesUniform)
{
    Model& m = *item.model;
    const Rig* rig = item.body->rig.get();
    // Joint names are matched once per rig and the map is reused in later frames; a model shared
    // by different rigs keeps one map for each.
    auto it = m.jointBones.find(rig);
    if (it == m.jointBones.end())
    {
        std::vector<int> map;
        for (const std::string& j : m.joints)
            map.push_back(rig->findBone(j));
        it = m.jointBones.emplace(rig, std::move(map)).first;
    }
    const std::vector<glm::mat4>& pose = item.body->bones();
    for (std::size_t j = 0; j < m.joints.size(); ++j)
    {
        // The inverse bind matrix takes a vertex from the rest pose into its joint's space, and
        // the pose carries it to where the bone is now. A joint the rig lacks, or one past the end
        // of the pose, gets the identity, so its vertices stay at rest.
        const int b = it->second[j];
        m_palette[j] = b >= 0 && static_cast<std::size_t>(b) < pose.size()
                           ? pose[static_cast<std::size_t>(b)] * m.inverseBind[j]
                           : glm::mat4(1.0f);
    }
    glUniformMatrix4fv(bonesUniform, static_cast<GLsizei>(m.joints.size()), GL_FALSE,
                       glm::value_ptr(m_palette.front()));
}

void SkinnedMeshes::flash(glm::vec3 at, float amount)
{
    for (Item& item : m_items)
    {
        // The scale is the length of the body's up axis but at least 1, so a shrunken figure is as
        // easy to strike as a person-sized one. Several blows keep the strongest: 0.4, then 0.7,
        // then 0.5 leaves 0.7.
        if (!struckAt(at, glm::vec3(item.world[3]), std::max(glm::length(glm::vec3(item.world[1])), 1.0f)))
            continue;
        item.flash = std::max(item.flash, std::clamp(amount, 0.0f, 1.0f));
    }
}

void SkinnedMeshes::draw(const glm::mat4& viewProj, const LightingState& light)
{
    if (m_items.empty())
        return;
    glUseProgram(m_program);
    glUniformMatrix4fv(m_viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    light.apply(m_program, 1);
    // Near bodies first, so what they hide fails the depth test before it is shaded.
    std::sort(m_items.begin(), m_items.end(),
              [&](const Item& a, const Item& b)
              {
                  const glm::vec3 pa(a.world[3]), pb(b.world[3]);
                  // Squared distances sort the same as true ones and spare the roots.
                  return glm::dot(pa - light.eye, pa - light.eye) < glm::dot(pb - light.eye, pb - light.eye);
              });
    for (const Item& item : m_items)
    {
        // A software renderer shades every vertex it is given: bodies out of view are skipped.
        const float size = glm::length(glm::vec3(item.world[1]));
        // The sphere is centred one model unit above the origin. Its radius is 2.4 for sizes up to
        // 1 and 4.8 for size 2.
        if (!inView(viewProj, glm::vec3(item.world * glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)),
                    1.6f * std::max(size, 1.0f) * 1.5f))
            continue;
        glUniformMatrix4fv(m_model, 1, GL_FALSE, glm::value_ptr(item.world));
        glUniform1f(m_flash, item.flash);
        upload(item, m_bones);
        glBindVertexArray(item.model->vao);
        glDrawElements(GL_TRIANGLES, item.model->count, GL_UNSIGNED_INT, nullptr);
        ++m_drawCalls;
        ++m_drawn;
    }
    glBindVertexArray(0);
}

void SkinnedMeshes::drawDepth(const glm::mat4& viewProj)
{
    glUseProgram(m_depthProgram);
    glUniformMatrix4fv(m_depthViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    // There is no view test in this pass, and a body drawn here counts as a draw call but not as a
    // drawn body.
    for (const Item& item : m_items)
    {
        if (!item.body->castShadows)
            continue;
        glUniformMatrix4fv(m_depthModel, 1, GL_FALSE, glm::value_ptr(item.world));
        upload(item, m_depthBones);
        glBindVertexArray(item.model->vao);
        glDrawElements(GL_TRIANGLES, item.model->count, GL_UNSIGNED_INT, nullptr);
        ++m_drawCalls;
    }
    glBindVertexArray(0);
}
} // namespace zorvel
