#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Services.h"

namespace zorvel
{
/// What the game reads of the player's hands: axes and buttons by name, keys, and the on-screen
/// joystick. The window feeds it from SDL; the automation driver injects it.
///
/// Axes: "Horizontal", "Vertical" (keys a/d, w/s and the arrows; -1..1), "Mouse X", "Mouse Y".
/// Buttons: "Sprint", "Run", "Jump", "Kick", "Aim", "Fire3", "Fly".
/// Keys are named as SDL names them, in lower case: "a", "space", "escape", "left shift", "up".
/// "Down"/"Up" are true for the one frame after the change (they clear at the end of the frame).
///
/// Axes are not smoothed: getAxis reads what getAxisRaw reads, so an injected 0.8 reads 0.8.
/// A key held for an axis wins over a value set for it; an axis value set stays until it is set again.
/// Which of the player's hands was used last: the game plays by touch or by keyboard after it.
enum class InputDevice
{
    None,          ///< nothing yet: the scene's own choice stands
    Touch,         ///< a finger on the screen, or the mouse on the on-screen stick
    KeyboardMouse, ///< a key (other than back), or the mouse's right button
};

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
    /// Mouse motion of this frame in canvas px; "Mouse X"/"Mouse Y" read it until the frame ends.
    static void addMouseMotion(float dx, float dy);
    static void endFrame();
    static void reset();

    /// The device the player used last (the window says; scripts' own input leaves it alone).
    static InputDevice lastDevice();
    static void useDevice(InputDevice d);

    static bool isAxisName(std::string_view name);
    static bool isButtonName(std::string_view name);
    static bool isKeyName(std::string_view key);

    /// Drives input from the automation driver's words: `axis NAME V`, `button NAME down|up|tap`,
    /// `key K down|up`, `joystick H V` (a leading "input" is skipped). False with err naming the
    /// bad word.
    static bool command(const std::vector<std::string>& args, std::string& err);
};

/// The on-screen joystick: two virtual axes the touch controls read.
class Joystick : public Component
{
    ZV_COMPONENT(Joystick)
public:
    float Horizontal = 0.0f; ///< -1..1
    float Vertical = 0.0f;   ///< -1..1
    float radius = 90.0f;    ///< px of handle travel on the reference canvas
    /// Names the game reads the two axes by (the camera's Axis_X/Axis_Y, the player's "Mouse X"/"Vertical").
    std::string horizontalAxisName = "Mouse X";
    std::string verticalAxisName = "Vertical";

    /// Re-centre: both axes to zero and the handle back to the middle.
    void Joystickintialposition();
    /// The first active and enabled joystick in hierarchy order, else the first loaded one
    /// (hidden controls still answer, with their axes at rest); null when none is loaded.
    static Joystick* current();
    /// The current joystick's axis of that name (horizontalAxisName or verticalAxisName, or the
    /// field names "Horizontal"/"Vertical"); 0 without a joystick or for another name.
    static float axis(std::string_view name);
    /// Set by drag or by scripts; kept within -1..1.
    void setAxes(float h, float v);
    /// A finger at (dx, dy) px from the stick's centre, y down: the handle follows within the radius.
    void drag(float dx, float dy);
    /// Where the handle is drawn, px from the centre, y down.
    float handleX() const { return Horizontal * radius; }
    float handleY() const { return -Vertical * radius; }

    /// A hidden stick is not being held: it lets go.
    void onDisable() override;
};

/// A touch pad: a drag on its box becomes two virtual axes for the frame it happens in, read by
/// name like the joystick's (the orbit camera's "Mouse X"/"Mouse Y"). Put on a UI element that
/// covers the free part of the screen; the buttons and the stick above it take their own touches.
class TouchPad : public Component
{
    ZV_COMPONENT(TouchPad)
public:
    std::string horizontalAxisName = "Mouse X";
    std::string verticalAxisName = "Mouse Y";
    /// canvas px a finger moves in one frame for a full push (1) of the axes.
    float pixelsPerUnit = 20.0f;
    float Horizontal = 0.0f; ///< this frame's push, -1..1, right positive
    float Vertical = 0.0f;   ///< this frame's push, -1..1, up positive

    /// A finger moved by (dx, dy) canvas px, y down, during this frame.
    void drag(float dx, float dy);
    /// The sum of that axis over every shown pad this frame, -1..1; 0 for a name no pad gives.
    static float axis(std::string_view name);
    /// The drags of the frame are spent (FrameSlot::Input, with the input edges).
    static void endFrame();

    void onEnable() override;
    void onDisable() override;

private:
    float m_dx = 0.0f; ///< canvas px dragged this frame
    float m_dy = 0.0f;
};

/// The push of a virtual axis of the on-screen controls: the joystick's and the touch pads' of that
/// name together, -1..1.
float touchAxis(std::string_view name);

class Subsystem;
/// Clears the down and up edges at the end of every frame (FrameSlot::Input).
Subsystem& inputFrames();
/// Scripts' `input` commands (Input::command).
InputService& inputService();
} // namespace zorvel
