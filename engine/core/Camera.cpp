/*
 * Registers the fields of the camera, mesh renderer and environment types, and picks the camera
 * and environment in force. The pickers keep no state and search the world on each call, so a
 * component switched on or off counts from the next call. They return null when nothing active is
 * found.
 */
#include "engine/core/Camera.h"

#include "engine/core/Environment.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace zorvel
{
ZV_DEFINE_TYPE(Camera)
ZV_DEFINE_TYPE(MeshRenderer)
ZV_DEFINE_TYPE(Environment)

void Camera::registerType(TypeBuilder<Camera>& t)
{
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("farClipPlane", &Camera::farClipPlane);
    t.field("nearClipPlane", &Camera::nearClipPlane);
    t.field("depth", &Camera::depth);
}

Camera* Camera::current()
{
    Camera* best = nullptr;
    for (Component* c : World::get().componentsOfType(typeOf<Camera>(), false))
        if (c->isActiveAndEnabled())
        {
            auto* cam = static_cast<Camera*>(c);
            // The >= makes a later camera win a tie: depths 0, 1, 1 pick the third, where > would
            // keep the second.
            if (!best || cam->depth >= best->depth)
                best = cam;
        }
    return best;
}

Camera* Camera::main()
{
    // A tagged object whose camera is absent or inactive is passed over and the search goes on.
    // Depth plays no part, so the result can differ from current().
    for (GameObject* o : World::get().findGameObjectsWithTag("MainCamera"))
        if (auto* cam = o->getComponent<Camera>(); cam && cam->isActiveAndEnabled())
            return cam;
    return nullptr;
}

void MeshRenderer::registerType(TypeBuilder<MeshRenderer>& t)
{
    t.field("shape", &MeshRenderer::shape);
    t.field("mesh", &MeshRenderer::mesh);
    t.field("materials", &MeshRenderer::materials);
    t.field("castShadows", &MeshRenderer::castShadows);
    t.field("texture", &MeshRenderer::texture);
    t.field("textureSize", &MeshRenderer::textureSize);
}

void Environment::registerType(TypeBuilder<Environment>& t)
{
    t.field("sunDirection", &Environment::sunDirection);
    t.field("sunColor", &Environment::sunColor);
    t.field("skyColor", &Environment::skyColor);
    t.field("horizonColor", &Environment::horizonColor);
    t.field("groundColor", &Environment::groundColor);
    t.field("ambient", &Environment::ambient);
    t.field("fogStart", &Environment::fogStart);
    t.field("shadowDistance", &Environment::shadowDistance);
}

const Environment* Environment::current()
{
    const Environment* last = nullptr;
    // Runs to the end on purpose: the last active environment wins, so one that comes later
    // overrides those before it.
    for (Component* c : World::get().componentsOfType(typeOf<Environment>(), false))
        if (c->isActiveAndEnabled())
            last = static_cast<const Environment*>(c);
    return last;
}
} // namespace zorvel
