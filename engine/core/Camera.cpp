#include "engine/core/Camera.h"

#include "engine/core/MeshRenderer.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace zorvel
{
ZV_DEFINE_TYPE(Camera)
ZV_DEFINE_TYPE(MeshRenderer)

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
            if (!best || cam->depth >= best->depth)
                best = cam;
        }
    return best;
}

Camera* Camera::main()
{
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
}
} // namespace zorvel
