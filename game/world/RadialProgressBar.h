#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Ui.h"

/// A loading ring (or bar) that fills in ten seconds of game time with its percentage beside it,
/// then reads "Done!".
class RadialProgressBar : public zorvel::Component
{
    ZV_COMPONENT(RadialProgressBar)
public:
    /// The ring or bar that fills.
    zorvel::Ref<zorvel::Image> FillImage;
    /// Its percentage label.
    zorvel::Ref<zorvel::Text> LoadingPercent;

    void update() override;
};
