#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
enum class MeshShape
{
    Box,
    Sphere,
    Capsule,
    Cylinder,
    Plane,
    Mesh, ///< the asset named by `mesh` (assets/meshes)
};
template <> struct EnumNames<MeshShape>
{
    static std::vector<std::pair<int, const char*>> entries()
    {
        return {{0, "Box"}, {1, "Sphere"}, {2, "Capsule"}, {3, "Cylinder"}, {4, "Plane"}, {5, "Mesh"}};
    }
};

/// What the window draws for an object: a shape scaled by the object's transform, in the colours
/// of its materials. Game code swaps and tints materials; the renderer only reads them.
class MeshRenderer : public Component
{
    ZV_COMPONENT(MeshRenderer)
public:
    MeshShape shape = MeshShape::Box;
    std::string mesh; ///< asset name when shape is Mesh
    /// rgba 0..1; the first is the main one. From the pool: every copy of a template makes its own list.
    std::vector<glm::vec4, PoolAllocator<glm::vec4>> materials{glm::vec4(0.8f, 0.8f, 0.8f, 1.0f)};
    bool castShadows = true;
    /// A surface picture (assets/textures/NAME.png) laid over the shape in its colour, repeating
    /// every `textureSize` m of the shape's own surface, so a long wall keeps bricks of one size.
    std::string texture;
    float textureSize = 2.0f; ///< m one repeat of the texture covers

    glm::vec4 color() const { return materials.empty() ? glm::vec4(1.0f) : materials.front(); }
    void setColor(glm::vec4 c)
    {
        if (materials.empty())
            materials.push_back(c);
        else
            materials.front() = c;
    }
};
} // namespace zorvel
