#pragma once
#include <algorithm>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"
#include "engine/ui/Ui.h"

namespace zorvel
{
/// Space a phone keeps for itself along each edge (a notch, rounded corners, the gesture bar), in
/// window px: the interface stays inside it, the world and full-screen panels do not.
struct SafeInsets
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

/// How the canvas covers a window: it always fills the whole window, scaled by the window's shorter
/// side, so that side is 720 canvas px and the other grows with the window's shape (1600 x 720 on a
/// 20:9 phone, 1280 x 720 at 16:9). Elements anchored to an edge stay on that edge; nothing is
/// stretched or letterboxed.
struct CanvasView
{
    float scale = 1.0f;                      ///< window px per canvas px
    float width = UiElement::kCanvasWidth;   ///< canvas px across the window
    float height = UiElement::kCanvasHeight; ///< canvas px down the window
    UiRect safe{0.0f, 0.0f, width, height};  ///< the safe area, canvas px
    bool portrait = false;                   ///< taller than wide: the game asks to be turned

    static CanvasView fit(float windowWidth, float windowHeight, SafeInsets insets = {})
    {
        CanvasView v;
        if (!(windowWidth > 0.0f) || !(windowHeight > 0.0f))
            return v;
        v.portrait = windowHeight > windowWidth;
        v.scale = std::min(windowWidth, windowHeight) / UiElement::kCanvasHeight;
        v.width = windowWidth / v.scale;
        v.height = windowHeight / v.scale;
        auto inset = [&](float px) { return std::clamp(px, 0.0f, std::max(windowWidth, windowHeight)) / v.scale; };
        const float l = inset(insets.left), t = inset(insets.top), r = inset(insets.right), b = inset(insets.bottom);
        v.safe = {l, t, std::max(0.0f, v.width - l - r), std::max(0.0f, v.height - t - b)};
        return v;
    }
    /// What the UI lays itself out on.
    UiCanvas layout() const { return {width, height, safe}; }
    glm::vec2 toCanvas(float windowX, float windowY) const { return {windowX / scale, windowY / scale}; }
    glm::vec2 toWindow(float canvasX, float canvasY) const { return {canvasX * scale, canvasY * scale}; }
};

/// Where a joystick sits on the canvas: the box of a UI element on its object (the game's stick
/// background), else the lower-left corner where a thumb rests on a phone held sideways.
inline UiRect joystickArea(const Joystick& j)
{
    if (GameObject* o = j.gameObject())
        if (auto* e = o->getComponent<UiElement>())
            return e->canvasRect();
    const UiRect safe = UiElement::canvas().safe;
    const float d = 2.0f * j.radius;
    return {safe.x + 170.0f - j.radius, safe.y + safe.h - 170.0f - j.radius, d, d};
}
} // namespace zorvel
