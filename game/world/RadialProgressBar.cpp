#include "game/world/RadialProgressBar.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(RadialProgressBar)

void RadialProgressBar::registerType(TypeBuilder<RadialProgressBar>& t)
{
    t.field("FillImage", &RadialProgressBar::FillImage);
    t.field("LoadingPercent", &RadialProgressBar::LoadingPercent);
}

namespace
{
/// A fraction as a whole percentage, the way the English-speaking players read it: 0.574 shows
/// "57%", halves rounded away from zero.
std::string percentText(float fraction)
{
    return std::to_string(std::lround(static_cast<double>(fraction) * 100.0)) + "%";
}
} // namespace

void RadialProgressBar::update()
{
    Image* ring = FillImage.get();
    if (!ring)
        return;
    // The image keeps its fill within 0 and 1, so the ring stops full.
    ring->setFillAmount(ring->fillAmount() + Time::deltaTime / 10.0f);
    Text* label = LoadingPercent.get();
    if (!label)
        return;
    label->text = percentText(ring->fillAmount());
    if (ring->fillAmount() >= 1.0f)
        label->text = "Done!";
}
