#pragma once
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// Circles its object (a menu camera) about the point where the target stood on the first frame,
/// keeping its view of that point.
class MovementCamera : public zorvel::Component
{
    ZV_COMPONENT(MovementCamera)
public:
    zorvel::Ref<zorvel::GameObject> target;
    /// Scales the orbit's 20 degrees per second.
    float speedMove = 1.0f;

private:
    /// The orbit centre, fixed on the first frame.
    glm::vec3 point{0.0f};

public:
    void start() override;
    void update() override;
};
