#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
/// What an object looks like: a shape and the colours of its material slots. It holds data only;
/// the window draws it, and game code changes the colours (a prop that darkens once destroyed).
class Renderable : public Component
{
    ZV_COMPONENT(Renderable)
public:
    std::string shape = "cube";       ///< "cube", "sphere", "capsule", "plane" or a mesh asset name
    glm::vec4 color{1.0f};            ///< rgba 0..1, the tint of the whole shape
    std::vector<glm::vec4> materials; ///< rgba 0..1 per material slot, in the model's slot order
};
} // namespace zorvel
