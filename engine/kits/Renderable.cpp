/*
 * Exposes the shape, tint and slot colours as fields, with no behaviour of its own.
 */
#include "engine/kits/Renderable.h"

namespace zorvel
{
ZV_DEFINE_TYPE(Renderable)

void Renderable::registerType(TypeBuilder<Renderable>& t)
{
    t.field("shape", &Renderable::shape);
    t.field("color", &Renderable::color);
    t.field("materials", &Renderable::materials);
}
} // namespace zorvel
