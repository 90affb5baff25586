#pragma once
#include <initializer_list>
#include <vector>

#include "engine/core/GameObject.h"

class RescueController;

/// One rescue cut-scene as data: the rows of its step table, played by RescueController one row at
/// a time (the row's actions in one frame, then its wait in game time, then the row it names).
/// The tables themselves live in showscene.cpp, showpickingscene.cpp and showpickingscene1.cpp.
struct CutScene
{
    /// One of the controller's six object sets (Level1, Firerescue, ...).
    using Set = std::vector<zorvel::Ref<zorvel::GameObject>> RescueController::*;

    /// What an action does; the names follow the short forms of the cut-scene tables.
    enum class Do
    {
        HideControls,    ///< hide UIcanvas, then re-centre the joystick
        Show,            ///< show each slot in turn
        Hide,            ///< hide each slot in turn
        Arrow,           ///< the arrow points at the slot
        CameraOn,        ///< show SmoothCamera
        CameraOff,       ///< hide SmoothCamera
        Follow,          ///< CameraSwitch with the slot, distance and height
        FollowDamp,      ///< CameraSwitch_damp with the slot, distance, height and both dampings
        Trigger,         ///< animator trigger on the slot
        Scale,           ///< world time scale
        Lock,            ///< set the hero's offjoystickinput
        Unlock,          ///< clear it
        HandBack,        ///< arrow at the slot, show UIcanvas, camera off, unlock
        Carry,           ///< the hero's animator flag "carrystate" = true
        Recentre,        ///< re-centre the joystick
        HidePlayer,      ///< hide the hero
        ShowPlayer,      ///< show the hero
        ShowControls,    ///< show UIcanvas (without the rest of a hand-back)
        PutPlayerAt,     ///< the hero to the slot's position
        PutPlayerAtPose, ///< the hero to the slot's position and rotation angles
        PlayerTrigger,   ///< animator trigger on the hero
        PlaceAtLocalOf,  ///< the slot to the other slot's local position and angles, used as world values
        NudgeForward,    ///< move the slot once along its own forward axis by twice the frame's delta
        FireMsgLater,    ///< delayed call of off_firemsg after 5 seconds
        AttachTo,        ///< make the slot a child of the other slot, with that one's local pose
    };

    struct Action
    {
        Do what;
        Set set = nullptr;
        std::vector<int> slots = {};
        int other = -1;     ///< the second slot of PlaceAtLocalOf and AttachTo
        float values[4]{};  ///< distance, height, height damping, rotation damping; or the time scale
        const char* name{}; ///< animator trigger
    };

    static constexpr int End = -1;

    /// A row: its step number (or, among the first steps, the level index it is chosen by), its
    /// actions in order, then the wait and the step it leads to. A row without a wait ends the routine.
    struct Step
    {
        int at;
        std::vector<Action> actions;
        float wait = 0.0f;
        int next = End;
    };

    /// Step 0, one row per level index that has a chain; any other level ends the routine at once.
    std::vector<Step> firstSteps;
    /// The numbered steps after step 0.
    std::vector<Step> steps;

    /// The step-0 row for a level index, or null.
    const Step* first(int levelIndex) const;
    /// The row of a step number, or null.
    const Step* step(int number) const;
};

// Builders that let a table row read like the design's row: {13, {scale(0.7f)}, 2.6f, 14}.
namespace cutscene
{
using Do = CutScene::Do;
using Set = CutScene::Set;
using Action = CutScene::Action;

inline Action hideControls()
{
    return {Do::HideControls};
}
inline Action show(Set set, std::initializer_list<int> slots)
{
    return {Do::Show, set, slots};
}
inline Action hide(Set set, std::initializer_list<int> slots)
{
    return {Do::Hide, set, slots};
}
inline Action arrow(Set set, int slot)
{
    return {Do::Arrow, set, {slot}};
}
inline Action cameraOn()
{
    return {Do::CameraOn};
}
inline Action cameraOff()
{
    return {Do::CameraOff};
}
inline Action follow(Set set, int slot, float distance, float height)
{
    return {Do::Follow, set, {slot}, -1, {distance, height}};
}
inline Action follow(Set set, int slot, float distance, float height, float heightDamping, float rotationDamping)
{
    return {Do::FollowDamp, set, {slot}, -1, {distance, height, heightDamping, rotationDamping}};
}
inline Action trigger(Set set, int slot, const char* name)
{
    return {Do::Trigger, set, {slot}, -1, {}, name};
}
inline Action scale(float v)
{
    return {Do::Scale, nullptr, {}, -1, {v}};
}
inline Action lock()
{
    return {Do::Lock};
}
inline Action unlock()
{
    return {Do::Unlock};
}
inline Action handBack(Set set, int slot)
{
    return {Do::HandBack, set, {slot}};
}
inline Action carry()
{
    return {Do::Carry};
}
inline Action recentreJoystick()
{
    return {Do::Recentre};
}
inline Action hidePlayer()
{
    return {Do::HidePlayer};
}
inline Action showPlayer()
{
    return {Do::ShowPlayer};
}
inline Action showUIcanvas()
{
    return {Do::ShowControls};
}
inline Action putPlayerAt(Set set, int slot)
{
    return {Do::PutPlayerAt, set, {slot}};
}
inline Action putPlayerAtPose(Set set, int slot)
{
    return {Do::PutPlayerAtPose, set, {slot}};
}
inline Action playerTrigger(const char* name)
{
    return {Do::PlayerTrigger, nullptr, {}, -1, {}, name};
}
inline Action placeAtLocalOf(Set set, int slot, int of)
{
    return {Do::PlaceAtLocalOf, set, {slot}, of};
}
inline Action nudgeForward(Set set, int slot)
{
    return {Do::NudgeForward, set, {slot}};
}
inline Action fireMsgLater()
{
    return {Do::FireMsgLater};
}
inline Action attachTo(Set set, int slot, int parent)
{
    return {Do::AttachTo, set, {slot}, parent};
}
} // namespace cutscene
