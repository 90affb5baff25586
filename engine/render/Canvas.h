#pragma once
#include <algorithm>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"
#include "engine/ui/Ui.h"

namespace zorvel
{
/// Where the 1280 x 720 reference canvas lands in a window: scaled as large as fits without
/// stretching, centred, so a layout made for a 16:9 phone keeps its proportions on any window.
struct CanvasView
{
    float scale = 1.0f;   ///< window px per canvas px
    float offsetX = 0.0f; ///< window px left of the canvas
    float offsetY = 0.0f; ///< window px above the canvas

    static CanvasView fit(float windowWidth, float windowHeight)
    {
        CanvasView v;
        if (!(windowWidth > 0.0f) || !(windowHeight > 0.0f))
            return v;
        v.scale = std::min(windowWidth / UiElement::kCanvasWidth, windowHeight / UiElement::kCanvasHeight);
        v.offsetX = 0.5f * (windowWidth - UiElement::kCanvasWidth * v.scale);
        v.offsetY = 0.5f * (windowHeight - UiElement::kCanvasHeight * v.scale);
        return v;
    }
    glm::vec2 toCanvas(float windowX, float windowY) const
    {
        return {(windowX - offsetX) / scale, (windowY - offsetY) / scale};
    }
    glm::vec2 toWindow(float canvasX, float canvasY) const
    {
        return {canvasX * scale + offsetX, canvasY * scale + offsetY};
    }
};

/// Where a joystick sits on the canvas: the box of a UI element on its object (the game's stick
/// background), else the lower-left corner where a thumb rests on a phone held sideways.
inline UiRect joystickArea(const Joystick& j)
{
    if (GameObject* o = j.gameObject())
        if (auto* e = o->getComponent<UiElement>())
            return e->canvasRect();
    const float d = 2.0f * j.radius;
    return {170.0f - j.radius, UiElement::kCanvasHeight - 170.0f - j.radius, d, d};
}
} // namespace zorvel
