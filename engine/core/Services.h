#pragma once
#include <string>
#include <vector>

namespace zorvel
{
class GameObject;
class Component;

// What the tools (the script driver, the window) ask of engine folders that the core must not
// include. Each interface is implemented once, by the folder that owns the concern, and handed to
// the tool that needs it (DriverServices); nothing is kept in a global slot or chained. A tool
// handed no service for a concern says that the feature is not built.

/// The on-screen interface (engine/ui).
class UiService
{
public:
    virtual ~UiService() = default;
    /// Click the button on an object as a player would. False with err when there is no button;
    /// `clicked` tells whether it reacted (active and interactable).
    virtual bool press(GameObject* o, bool& clicked, std::string& err) = 0;
    /// A script's finger goes down on the button and stays (its press bindings run); `held` tells
    /// whether the button took it (active and interactable). False with err when there is no
    /// button, or the script already holds it.
    virtual bool hold(GameObject* o, bool& held, std::string& err) = 0;
    /// The script's finger on the button lifts: its release bindings run, then its click bindings.
    /// `released` is false when the hold had already ended (the button was hidden, made not
    /// interactable, or the window lost focus) or never took. False with err when there is no
    /// button, or the script holds no finger on it.
    virtual bool release(GameObject* o, bool& released, std::string& err) = 0;
};

/// The input the game reads (engine/input).
class InputService
{
public:
    virtual ~InputService() = default;
    /// Drive input by the names the game reads: args[0] is "axis", "button", "key" or "joystick".
    virtual bool command(const std::vector<std::string>& args, std::string& err) = 0;
};

/// Animators (engine/anim).
class AnimationService
{
public:
    virtual ~AnimationService() = default;
    /// Put an animator (the component, or another component of its object) into a state of its
    /// controller now.
    virtual bool playState(Component* c, const std::string& state, std::string& err) = 0;
};

/// The outside services for scripts (engine/services): `words` is the whole command line split in
/// words, the command first ("ads", "remote", "expect-ad", "expect-no-ad", "expect-ad-call"). For
/// `remote ORIGIN JSON` the words are exactly {"remote", ORIGIN, JSON}.
/// - ads / remote: true with `output` the text to print (empty prints nothing; one line per line of
///   output), or false with err, which stops the script as a script error.
/// - expect-ad, expect-no-ad, expect-ad-call: true with `output` starting with the word "ok" (the
///   expectation held) or "fail" (it did not), optionally followed on the same line by a reason the
///   driver prints after FAIL; false with err only for a malformed command (a script error).
class OutsideService
{
public:
    virtual ~OutsideService() = default;
    virtual bool command(const std::vector<std::string>& words, std::string& output, std::string& err) = 0;
};

/// What the script driver reaches beyond the world; each is implemented by the folder that owns it
/// (engineServices() in engine/app/Engine.h gives them all).
struct DriverServices
{
    UiService* ui = nullptr;
    InputService* input = nullptr;
    AnimationService* animation = nullptr;
    OutsideService* outside = nullptr;
};
} // namespace zorvel
