#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Ui.h"

/// A loading slider that fills from empty at 0.099 a second of game time; the slider's own
/// maximum stops it.
class DemoSlider : public zorvel::Component
{
    ZV_COMPONENT(DemoSlider)
public:
    /// The parent of the slider control.
    zorvel::Ref<zorvel::GameObject> loading;

    void start() override;
    void update() override;

private:
    zorvel::Slider* slider() const;
};
