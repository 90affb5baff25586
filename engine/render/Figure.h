#pragma once
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace zorvel
{
/// The shapes a figure is built from (the renderer's built-in meshes).
enum class FigureShape
{
    Box,
    Sphere,
    Capsule,
};

struct FigurePart
{
    FigureShape shape = FigureShape::Box;
    glm::mat4 transform{1.0f}; ///< from the shape's own space to the character's space (feet at the origin, facing +z)
    glm::vec4 color{1.0f};
};

/// What a figure's pose is made from: the animator's current state and the few parameters that
/// change how it looks.
struct FigureInput
{
    std::string_view state;      ///< current state name of layer 0 ("" without a controller)
    float normalizedTime = 0.0f; ///< of the current state: plays so far
    float speed = 0.0f;          ///< the "Speed" parameter, m/s
    double time = 0.0;           ///< s of game time, for loops that carry on across states
    bool big = false;            ///< the avatar is a big form: a taller, broader body
    glm::vec4 bodyColor{0.75f, 0.7f, 0.6f, 1.0f};
};

/// How the state looks: the family of motion its name belongs to.
enum class FigureAction
{
    Idle,
    Locomotion,
    Punch,
    Kick,
    Reaction,
    Death,
    Fly,
    Carry,
    Jump,
    Block,
    Aim,
};

/// Reads a state name the way the animation assets name them ("Idle", "Run", "Punch_Left",
/// "Kick2", "HitReaction", "Death", "Flying", "CarryWalk"...), case-blind.
FigureAction classifyState(std::string_view state, float speed);

/// The characters have no models: each is a figure of boxes, spheres and capsules, posed from the
/// animator so a player can read what it does. About 1.8 m tall (2.9 m when big).
std::vector<FigurePart> poseFigure(const FigureInput& in);
} // namespace zorvel
