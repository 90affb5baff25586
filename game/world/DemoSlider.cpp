/*
 * Zeroes a slider at start and then adds to its value every frame, finding it anew below `loading`
 * each time.
 */
#include "game/world/DemoSlider.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(DemoSlider)

void DemoSlider::registerType(TypeBuilder<DemoSlider>& t)
{
    t.field("loading", &DemoSlider::loading);
}

Slider* DemoSlider::slider() const
{
    // An unset parent gives null here, and both callers then skip their step.
    GameObject* parent = loading.get();
    return parent ? parent->getComponentInChildren<Slider>() : nullptr;
}

void DemoSlider::start()
{
    if (Slider* bar = slider())
        bar->setValue(0.0f);
}

void DemoSlider::update()
{
    if (Slider* bar = slider())
        bar->setValue(bar->value() + Time::deltaTime * 0.099f);
}
