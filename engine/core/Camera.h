#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
/// A camera: the renderer draws through the active one (the main camera unless another is enabled
/// later in hierarchy order, such as a cut-scene's follow camera).
class Camera : public Component
{
    ZV_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;    ///< vertical, degrees
    float farClipPlane = 1000.0f; ///< m
    float nearClipPlane = 0.3f;   ///< m
    float depth = 0.0f;           ///< higher draws later (on top)

    /// The camera that draws now: the enabled one with the highest depth, the last in hierarchy order on a tie.
    static Camera* current();
    /// The first enabled camera on an object tagged "MainCamera".
    static Camera* main();
};

} // namespace zorvel
