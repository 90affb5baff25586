#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace zorvel
{
class GameObject;
class Rig;
class SkinnedMeshRenderer;

/// The light the characters are shaded with: the same the renderer gives the rest of the world.
struct SkinnedLight
{
    glm::vec3 direction{0.0f, -1.0f, 0.0f}; ///< the way the light travels
    glm::vec3 color{1.0f};
    glm::vec3 ambient{0.3f};
    glm::vec3 eye{0.0f}; ///< world position of the camera
    glm::vec3 fogColor{0.5f};
    glm::vec2 fog{50.0f, 100.0f}; ///< m where the fog starts and where it is full
};

/// Draws the skinned characters: each model uploaded once (from assets/models when a body first
/// shows), posed on the GPU from the bone matrices the animation worked out. Needs the window's
/// OpenGL context, like the renderer that owns it.
class SkinnedMeshes
{
public:
    /// Null with `err` when the shaders do not build.
    static std::unique_ptr<SkinnedMeshes> create(std::string& err);
    ~SkinnedMeshes();

    /// Starts a frame's list.
    void begin();
    /// Adds a body to this frame's list (an object with an active, enabled SkinnedMeshRenderer).
    void collect(const GameObject& o, const SkinnedMeshRenderer& body);
    /// Draws the list with colour and depth.
    void draw(const glm::mat4& viewProj, const SkinnedLight& light);
    /// Draws the list's depth only, from another view (a shadow map's): binds its own program.
    void drawDepth(const glm::mat4& viewProj);

    int drawn() const { return m_drawn; }
    int drawCalls() const { return m_drawCalls; }

    struct Model;

private:
    SkinnedMeshes() = default;
    Model* modelOf(const std::string& name);
    struct Item
    {
        Model* model = nullptr;
        const SkinnedMeshRenderer* body = nullptr;
        glm::mat4 world{1.0f};
    };
    void upload(const Item& item, int bonesUniform);

    unsigned m_program = 0, m_depthProgram = 0;
    int m_viewProj = -1, m_model = -1, m_bones = -1, m_lightDirection = -1, m_lightColor = -1, m_ambient = -1,
        m_eye = -1, m_fogColor = -1, m_fog = -1;
    int m_depthViewProj = -1, m_depthModel = -1, m_depthBones = -1;
    std::map<std::string, std::unique_ptr<Model>> m_models; ///< by name; null for one that failed to load
    std::vector<Item> m_items;
    std::vector<glm::mat4> m_palette; ///< scratch: one frame's bone matrices of one body
    int m_drawn = 0;
    int m_drawCalls = 0;
};

/// Whether an object's body is drawn skinned: it or one of its near children has an active, enabled
/// SkinnedMeshRenderer, so the figure of its animator is not drawn.
bool hasSkinnedBody(const GameObject& o);
} // namespace zorvel
