#pragma once
#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// Once its prop is destroyed, one material of the prop drifts to the destroyed colour and stays.
class Change_Color : public zorvel::Component
{
    ZV_COMPONENT(Change_Color)
public:
    /// Index into the object's renderer materials.
    std::int32_t materialIndex = 0;
    glm::vec4 DestroyedColor{1.0f};
    /// Set (by a designer or by Set_Destroyed_Color) to start the drift; it is never cleared.
    bool isDestroy = false;

    void update() override;

private:
    void Set_Destroyed_Color();
};
