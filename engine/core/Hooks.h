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
    /// Outside services for scripts: `words` is the whole command line split in words, the command
    /// first ("ads", "remote", "expect-ad", "expect-no-ad", "expect-ad-call"). For `remote ORIGIN JSON`
    /// the words are exactly {"remote", ORIGIN, JSON}, the JSON unsplit as the script wrote it.
    /// - ads / remote: true with `output` the text to print (empty prints nothing; one line per
    ///   line of output), or false with err, which stops the script as a script error.
    /// - expect-ad, expect-no-ad, expect-ad-call: the hook judges. True with `output` starting with
    ///   the word "ok" (the expectation held) or "fail" (it did not), optionally followed on the same
    ///   line by a reason the driver prints after FAIL ("fail no ad on screen begins with: fan banner");
    ///   false with err only for a malformed command (a script error).
    static std::function<bool(const std::vector<std::string>& words, std::string& output, std::string& err)> services;
    /// Write the current frame as a PNG.
    static std::function<bool(const std::string& path, std::string& err)> screenshot;
    /// Called after every frame the driver runs (the window draws here).
    static std::function<void()> afterFrame;
};
} // namespace zorvel
