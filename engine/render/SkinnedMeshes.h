#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace zorvel
{
struct LightingState;
class GameObject;
class Rig;
class SkinnedMeshRenderer;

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
    /// Lights up the bodies of this frame's list that stand where a blow landed (`at`, world space)
    /// by `amount` (0..1), the short flash of a struck body.
    void flash(glm::vec3 at, float amount);
    /// Draws the list with colour and depth, under the world's light and shadows.
    void draw(const glm::mat4& viewProj, const LightingState& light);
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
        float flash = 0.0f; ///< 0..1, how much a blow that just landed lights it up
    };
    void upload(const Item& item, int bonesUniform);

    unsigned m_program = 0, m_depthProgram = 0;
    int m_viewProj = -1, m_model = -1, m_bones = -1, m_flash = -1;
    int m_depthViewProj = -1, m_depthModel = -1, m_depthBones = -1;
    std::map<std::string, std::unique_ptr<Model>> m_models; ///< by name; null for one that failed to load
    std::vector<Item> m_items;
    std::vector<glm::mat4> m_palette; ///< scratch: one frame's bone matrices of one body
    int m_drawn = 0;
    int m_drawCalls = 0;
};

/// Whether a blow that landed at `blow` (world space) struck a figure standing with its feet at `feet`,
/// `size` times a person's size: the body that flashes.
bool struckAt(glm::vec3 blow, glm::vec3 feet, float size);

/// Whether an object's body is drawn skinned: it or one of its near children has an active, enabled
/// SkinnedMeshRenderer, so the figure of its animator is not drawn.
bool hasSkinnedBody(const GameObject& o);
} // namespace zorvel
