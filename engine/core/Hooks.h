#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace zorvel
{
class GameObject;
class Component;

/// Ways for tools (the automation driver, the window) to reach engine folders that the core must
/// not include. Each folder installs its hook when its module starts; an absent hook means the
/// feature is not built.
struct Hooks
{
    /// Click the button on an object as a player would. False with err when there is no button;
    /// `clicked` tells whether it reacted (active and interactable).
    static std::function<bool(GameObject*, bool& clicked, std::string& err)> pressButton;
    /// Drive input by the names the game reads: kind is "axis", "button", "key" or "joystick".
    static std::function<bool(const std::vector<std::string>& args, std::string& err)> input;
    /// Put an animator (the component) into a state of its controller now.
    static std::function<bool(Component* animator, const std::string& state, std::string& err)> animState;
    /// Read a built-in property the reflection does not cover (e.g. Animator param.NAME).
    static std::function<bool(Component*, const std::string& name, Value& out)> readProperty;
    /// Write such a property.
    static std::function<bool(Component*, const std::string& name, const Value& v, std::string& err)> writeProperty;
    /// Outside services for scripts ("remote ...", "ads ..."): the whole command line split in words.
    static std::function<bool(const std::vector<std::string>& words, std::string& output, std::string& err)> services;
    /// Write the current frame as a PNG.
    static std::function<bool(const std::string& path, std::string& err)> screenshot;
    /// Called after every frame the driver runs (the window draws here).
    static std::function<void()> afterFrame;
};
} // namespace zorvel
