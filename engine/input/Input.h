#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
/// What the game reads of the player's hands: axes and buttons by name, keys, and the on-screen
/// joystick. The window feeds it from SDL; the automation driver injects it.
///
/// Axes: "Horizontal", "Vertical" (keys a/d, w/s and the arrows; -1..1), "Mouse X", "Mouse Y".
/// Buttons: "Sprint", "Run", "Jump", "Kick", "Aim", "Fire3", "Fly".
/// "Down"/"Up" are true for the one frame after the change (they clear at the end of the frame).
class Input
{
public:
    static float getAxis(std::string_view name);
    static float getAxisRaw(std::string_view name);
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);
    static bool getKey(std::string_view key);
    static bool getKeyDown(std::string_view key);
    static bool getKeyUp(std::string_view key);

    // feeding
    static void setAxis(std::string_view name, float v);
    static void setButton(std::string_view name, bool down);
    static void tapButton(std::string_view name); ///< down this frame, up next frame
    static void setKey(std::string_view key, bool down);
    static void endFrame();
    static void reset();
};

/// The on-screen joystick: two virtual axes the touch controls read.
class Joystick : public Component
{
    ZV_COMPONENT(Joystick)
public:
    float Horizontal = 0.0f; ///< -1..1
    float Vertical = 0.0f;   ///< -1..1
    float radius = 90.0f;    ///< px of handle travel on the reference canvas

    /// Re-centre: both axes to zero and the handle back to the middle.
    void Joystickintialposition();
    /// The first live joystick (the touch controls read this one).
    static Joystick* current();
    /// Set by drag or by scripts; kept within -1..1.
    void setAxes(float h, float v);
};
} // namespace zorvel
