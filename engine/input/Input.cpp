/*
 * Turns keys, buttons, axes and mouse motion fed in from outside into the values and edges that
 * game code reads by name. The feeding calls and the driver words write one process-wide state,
 * and the readers look names up in it. A button is derived: it is held while its own flag or one
 * of its keys is, so every feeding step compares the button before and after the change. Edges and
 * mouse motion last until Input::endFrame, which has to run after the frame's readers. Joystick
 * and TouchPad keep their values in the components themselves, outside that state, and touchAxis
 * adds the two together.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace zorvel
{
ZV_DEFINE_TYPE(Joystick)
ZV_DEFINE_TYPE(TouchPad)

namespace
{
/// Desktop keys behind each button the game reads; touch play presses the buttons themselves.
struct ButtonKeys
{
    const char* button;
    // An unused place is null, which keyHeld takes as not held. The names have to match knownKeys
    // exactly, because setKey rejects anything else and such a key could never be held.
    std::array<const char*, 2> keys;
};
constexpr ButtonKeys kButtons[] = {
    {"Sprint", {"left shift", "right shift"}},
    {"Run", {"r", nullptr}},
    {"Jump", {"space", nullptr}},
    {"Kick", {"k", nullptr}},
    {"Aim", {"mouse 1", "e"}},
    {"Fire3", {"left alt", nullptr}},
    {"Fly", {"f", nullptr}},
};

/// Keys that drive an axis: the first pair pushes towards -1, the second towards +1.
struct AxisKeys
{
    const char* axis;
    std::array<const char*, 2> negative;
    std::array<const char*, 2> positive;
    // Also decides whether setAxis clamps the value it stores, not just what getAxisRaw returns.
    bool clamped; ///< stick axes stay in -1..1; mouse motion does not
};
constexpr AxisKeys kAxes[] = {
    {"Horizontal", {"a", "left"}, {"d", "right"}, true},
    {"Vertical", {"s", "down"}, {"w", "up"}, true},
    {"Mouse X", {nullptr, nullptr}, {nullptr, nullptr}, false},
    {"Mouse Y", {nullptr, nullptr}, {nullptr, nullptr}, false},
};

// The complete list of keys setKey accepts, built on the first call and all in lower case, so
// callers lower a name before looking it up.
const std::set<std::string, std::less<>>& knownKeys()
{
    static const std::set<std::string, std::less<>> keys = []
    {
        std::set<std::string, std::less<>> k;
        for (char c = 'a'; c <= 'z'; ++c)
            k.insert(std::string(1, c));
        for (char c = '0'; c <= '9'; ++c)
            k.insert(std::string(1, c));
        for (int f = 1; f <= 12; ++f)
        {
            // Appended rather than `"f" + std::to_string(f)`, which GCC 12 at -O3 takes for a copy
            // that may overlap itself (-Wrestrict).
            std::string key = "f";
            key += std::to_string(f);
            k.insert(std::move(key));
        }
        for (const char* n :
             {"space",       "escape",    "return",     "tab",      "backspace", "delete",  "insert",  "home",
              "end",         "pageup",    "pagedown",   "left",     "right",     "up",      "down",    "left shift",
              "right shift", "left ctrl", "right ctrl", "left alt", "right alt", "mouse 0", "mouse 1", "mouse 2"})
            k.insert(n);
        return k;
    }();
    return keys;
}

// Both edges can be true at once: a key pressed and let go within one frame ends with held false,
// down true and up true, so a quick press is not lost.
struct Edge
{
    bool held = false;
    bool down = false; ///< became held since the last frame ended
    bool up = false;   ///< was let go since the last frame ended
};

// The edges here belong to the button as a whole, keys included, while set covers the button's own
// flag alone. Whether the button is held is not stored; buttonHeld works it out.
struct ButtonState
{
    bool set = false;          ///< pressed as a button (touch, driver), apart from its keys
    bool releaseAtEnd = false; ///< a tap: let go when the frame that saw it ends
    bool down = false;
    bool up = false;
};

struct State
{
    std::map<std::string, Edge, std::less<>> keys;
    std::map<std::string, ButtonState, std::less<>> buttons;
    // These stay until set again or reset, unlike the motion below, which endFrame empties.
    std::map<std::string, float, std::less<>> axes;   ///< values set by name
    std::map<std::string, float, std::less<>> motion; ///< mouse motion of this frame
    std::set<std::string, std::less<>> warned;        ///< unknown names already reported
    InputDevice device = InputDevice::None;
};

State& state()
{
    static State s;
    return s;
}

// Readers run every frame, so a wrong name would otherwise fill the log. The whole message is what
// is remembered, so reading and setting the same unknown axis give one line each.
void warnOnce(const std::string& what)
{
    if (state().warned.insert(what).second)
        log("Input: " + what);
}

const ButtonKeys* buttonEntry(std::string_view name)
{
    for (const auto& b : kButtons)
        if (name == b.button)
            return &b;
    return nullptr;
}

const AxisKeys* axisEntry(std::string_view name)
{
    for (const auto& a : kAxes)
        if (name == a.axis)
            return &a;
    return nullptr;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A key that has not been pressed yet has no entry and counts as not held; the lookup does not
// create one.
bool keyHeld(const char* key)
{
    if (!key)
        return false;
    const auto& keys = state().keys;
    auto it = keys.find(key);
    return it != keys.end() && it->second.held;
}

// Either source is enough. With space held, setButton("Jump", false) clears the flag but Jump
// stays held until the key is let go too.
bool buttonHeld(const ButtonKeys& b)
{
    auto& buttons = state().buttons;
    auto it = buttons.find(b.button);
    if (it != buttons.end() && it->second.set)
        return true;
    return keyHeld(b.keys[0]) || keyHeld(b.keys[1]);
}

/// Records the edge when a change of its own flag or of one of its keys changed the button.
void noteButtonChange(const ButtonKeys& b, bool before)
{
    // Comparing the whole button gives one edge per real change. For Sprint, pressing right shift
    // while left shift is held adds no second down edge, and the up edge comes when the last of
    // the two is let go.
    const bool after = buttonHeld(b);
    if (before == after)
        return;
    ButtonState& s = state().buttons[b.button];
    if (after)
        s.down = true;
    else
        s.up = true;
}

// Accepts text that is a finite number to its last character, and leaves out untouched on failure.
bool parseNumber(const std::string& text, float& out)
{
    if (text.empty())
        return false;
    // strtof sets errno on a range error but does not clear it on success, so an old value would
    // make a good number fail.
    errno = 0;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // A character left at end rejects both "1.5x" and text with no number in it; "inf" and "nan"
    // do parse, so they need the finite check.
    if (errno != 0 || !end || *end || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

std::string axisNames()
{
    std::string s;
    for (const auto& a : kAxes)
        s += (s.empty() ? "" : ", ") + std::string(a.axis);
    return s;
}

std::string buttonNames()
{
    std::string s;
    for (const auto& b : kButtons)
        s += (s.empty() ? "" : ", ") + std::string(b.button);
    return s;
}
} // namespace

// ----------------------------------------------------------------------------- reading

float Input::getAxisRaw(std::string_view name)
{
    const AxisKeys* a = axisEntry(name);
    if (!a)
    {
        warnOnce("unknown axis \"" + std::string(name) + "\"");
        return 0.0f;
    }
    // Opposite keys cancel: with "a" and "d" both held this is 1 - 1 = 0, and the axis falls
    // through to its set value as if no key were down.
    const float keys = (keyHeld(a->positive[0]) || keyHeld(a->positive[1]) ? 1.0f : 0.0f) -
                       (keyHeld(a->negative[0]) || keyHeld(a->negative[1]) ? 1.0f : 0.0f);
    // A held key overrides a set value rather than adding to it, so "d" gives 1 even when the axis
    // was set to -0.4.
    if (keys != 0.0f)
        return keys;
    const State& s = state();
    float v = 0.0f;
    if (auto it = s.axes.find(name); it != s.axes.end())
        v = it->second;
    // Motion adds to the set value. Mouse X set to 0.5 with 3 of motion reads 3.5, since that axis
    // is not clamped.
    if (auto it = s.motion.find(name); it != s.motion.end())
        v += it->second;
    return a->clamped ? std::clamp(v, -1.0f, 1.0f) : v;
}

float Input::getAxis(std::string_view name)
{
    // No smoothing is applied, so both calls give the same value.
    return getAxisRaw(name);
}

bool Input::getButton(std::string_view name)
{
    const ButtonKeys* b = buttonEntry(name);
    if (!b)
    {
        warnOnce("unknown button \"" + std::string(name) + "\"");
        return false;
    }
    return buttonHeld(*b);
}

bool Input::getButtonDown(std::string_view name)
{
    if (!buttonEntry(name))
    {
        warnOnce("unknown button \"" + std::string(name) + "\"");
        return false;
    }
    // The entry may not exist before the button's first change, which reads as no edge. Reading
    // does not consume the edge: every caller sees it until endFrame.
    auto it = state().buttons.find(name);
    return it != state().buttons.end() && it->second.down;
}

bool Input::getButtonUp(std::string_view name)
{
    if (!buttonEntry(name))
    {
        warnOnce("unknown button \"" + std::string(name) + "\"");
        return false;
    }
    auto it = state().buttons.find(name);
    return it != state().buttons.end() && it->second.up;
}

// Key names match in any letter case, and an unknown one reads as false without a warning, unlike
// buttons and axes, whose names must match exactly.
bool Input::getKey(std::string_view key)
{
    auto it = state().keys.find(lower(key));
    return it != state().keys.end() && it->second.held;
}

bool Input::getKeyDown(std::string_view key)
{
    auto it = state().keys.find(lower(key));
    return it != state().keys.end() && it->second.down;
}

bool Input::getKeyUp(std::string_view key)
{
    auto it = state().keys.find(lower(key));
    return it != state().keys.end() && it->second.up;
}

bool Input::isAxisName(std::string_view name)
{
    return axisEntry(name) != nullptr;
}

bool Input::isButtonName(std::string_view name)
{
    return buttonEntry(name) != nullptr;
}

bool Input::isKeyName(std::string_view key)
{
    return knownKeys().count(lower(key)) != 0;
}

// ----------------------------------------------------------------------------- feeding

void Input::setAxis(std::string_view name, float v)
{
    const AxisKeys* a = axisEntry(name);
    if (!a)
    {
        warnOnce("unknown axis \"" + std::string(name) + "\" set");
        return;
    }
    // Clamping would let a NaN through to every later read, so a value that is not finite becomes
    // 0.
    if (!std::isfinite(v))
        v = 0.0f;
    state().axes[std::string(name)] = a->clamped ? std::clamp(v, -1.0f, 1.0f) : v;
}

void Input::addMouseMotion(float dx, float dy)
{
    // Several mouse events can arrive in one frame, so they add up. Each direction is checked
    // alone, so a bad dx does not lose a good dy.
    if (std::isfinite(dx))
        state().motion["Mouse X"] += dx;
    if (std::isfinite(dy))
        state().motion["Mouse Y"] += dy;
}

void Input::setButton(std::string_view name, bool down)
{
    const ButtonKeys* b = buttonEntry(name);
    if (!b)
    {
        warnOnce("unknown button \"" + std::string(name) + "\" set");
        return;
    }
    // Has to be read before the flag changes, or noteButtonChange would see no difference and
    // record no edge.
    const bool before = buttonHeld(*b);
    ButtonState& s = state().buttons[b->button];
    s.set = down;
    // Cancels a tap still waiting for its release, so a tap followed by a press in the same frame
    // stays held.
    s.releaseAtEnd = false;
    noteButtonChange(*b, before);
}

// Presses now and leaves the release to endFrame: the current frame sees down, the next sees up. A
// button already held gets no down edge, and one held by setButton is let go when the frame ends.
void Input::tapButton(std::string_view name)
{
    const ButtonKeys* b = buttonEntry(name);
    if (!b)
    {
        warnOnce("unknown button \"" + std::string(name) + "\" tapped");
        return;
    }
    const bool before = buttonHeld(*b);
    ButtonState& s = state().buttons[b->button];
    s.set = true;
    s.releaseAtEnd = true;
    noteButtonChange(*b, before);
}

void Input::setKey(std::string_view key, bool down)
{
    const std::string k = lower(key);
    if (!knownKeys().count(k))
    {
        warnOnce("unknown key \"" + k + "\"");
        return;
    }
    // Buttons read their keys, so note every button's state before the key changes.
    bool before[std::size(kButtons)];
    for (std::size_t i = 0; i < std::size(kButtons); ++i)
        before[i] = buttonHeld(kButtons[i]);
    Edge& e = state().keys[k];
    // Repeated presses of a held key change nothing, so key repeat does not produce new down
    // edges.
    if (e.held != down)
    {
        e.held = down;
        (down ? e.down : e.up) = true;
    }
    // Every button is compared, so a key shared by several buttons would give each its own edge.
    for (std::size_t i = 0; i < std::size(kButtons); ++i)
        noteButtonChange(kButtons[i], before[i]);
}

void Input::endFrame()
{
    State& s = state();
    for (auto& [name, e] : s.keys)
        e.down = e.up = false;
    for (auto& [name, b] : s.buttons)
        b.down = b.up = false;
    s.motion.clear();
    // A tap's release lands after the edges are cleared, so the next frame sees it go up.
    for (const auto& b : kButtons)
    {
        // Creates the entry if the button has none. The reference stays good through
        // noteButtonChange, because std::map does not move its elements.
        ButtonState& st = s.buttons[b.button];
        if (!st.releaseAtEnd)
            continue;
        // If one of the button's keys is still held, it stays held after the flag clears and no up
        // edge is recorded.
        const bool before = buttonHeld(b);
        st.set = false;
        st.releaseAtEnd = false;
        noteButtonChange(b, before);
    }
}

InputDevice Input::lastDevice()
{
    return state().device;
}

// The device is what the caller last named here; feeding keys, buttons or axes does not change it.
void Input::useDevice(InputDevice d)
{
    state().device = d;
}

// Held keys and buttons vanish without an up edge. Names already warned about are kept, so they
// are not reported again.
void Input::reset()
{
    State& s = state();
    s.device = InputDevice::None;
    s.keys.clear();
    s.buttons.clear();
    s.axes.clear();
    s.motion.clear();
}

// ----------------------------------------------------------------------------- driver words

bool Input::command(const std::vector<std::string>& argsIn, std::string& err)
{
    // A copy, so that a leading "input" can be dropped; the words mean the same with or without
    // it.
    std::vector<std::string> args = argsIn;
    if (!args.empty() && args.front() == "input")
        args.erase(args.begin());
    if (args.empty())
    {
        err = "input needs axis, button, key or joystick";
        return false;
    }
    const std::string& kind = args[0];
    // The count n includes the kind itself, hence the minus one in the message: "axis NAME V" is 3
    // entries and is reported as taking 2 words.
    auto expectCount = [&](std::size_t n, const char* form)
    {
        if (args.size() == n)
            return true;
        err = std::string("input ") + form + " takes " + std::to_string(n - 1) + " words, got " +
              std::to_string(args.size() - 1);
        return false;
    };
    if (kind == "axis")
    {
        if (!expectCount(3, "axis NAME V"))
            return false;
        // Names are checked here before feeding, so a wrong one comes back in err instead of as a
        // one-time log line.
        if (!isAxisName(args[1]))
        {
            err = "unknown axis \"" + args[1] + "\" (axes: " + axisNames() + ")";
            return false;
        }
        float v = 0.0f;
        if (!parseNumber(args[2], v))
        {
            err = "axis " + args[1] + ": \"" + args[2] + "\" is not a number";
            return false;
        }
        setAxis(args[1], v);
        return true;
    }
    if (kind == "button")
    {
        if (!expectCount(3, "button NAME down|up|tap"))
            return false;
        if (!isButtonName(args[1]))
        {
            err = "unknown button \"" + args[1] + "\" (buttons: " + buttonNames() + ")";
            return false;
        }
        if (args[2] == "down")
            setButton(args[1], true);
        else if (args[2] == "up")
            setButton(args[1], false);
        else if (args[2] == "tap")
            tapButton(args[1]);
        else
        {
            err = "button " + args[1] + ": \"" + args[2] + "\" is not down, up or tap";
            return false;
        }
        return true;
    }
    if (kind == "key")
    {
        // A key name with a space, such as "left shift", has to arrive as a single entry or the
        // count fails.
        if (!expectCount(3, "key K down|up"))
            return false;
        if (!isKeyName(args[1]))
        {
            err = "unknown key \"" + args[1] + "\" (keys are named in lower case: a, space, escape, left shift...)";
            return false;
        }
        if (args[2] != "down" && args[2] != "up")
        {
            err = "key " + args[1] + ": \"" + args[2] + "\" is not down or up";
            return false;
        }
        setKey(args[1], args[2] == "down");
        return true;
    }
    if (kind == "joystick")
    {
        if (!expectCount(3, "joystick H V"))
            return false;
        float h = 0.0f, v = 0.0f;
        if (!parseNumber(args[1], h) || !parseNumber(args[2], v))
        {
            err = "joystick: \"" + args[1] + "\" \"" + args[2] + "\" are not two numbers";
            return false;
        }
        // May be a stick that is not active, since current falls back to one when none is enabled.
        Joystick* j = Joystick::current();
        if (!j)
        {
            err = "joystick: no Joystick is loaded";
            return false;
        }
        j->setAxes(h, v);
        return true;
    }
    err = "input: unknown kind \"" + kind + "\" (axis, button, key or joystick)";
    return false;
}

// ----------------------------------------------------------------------------- Joystick

void Joystick::registerType(TypeBuilder<Joystick>& t)
{
    t.field("Horizontal", &Joystick::Horizontal);
    t.field("Vertical", &Joystick::Vertical);
    t.field("radius", &Joystick::radius);
    t.field("horizontalAxisName", &Joystick::horizontalAxisName);
    t.field("verticalAxisName", &Joystick::verticalAxisName);
    t.operation("Joystickintialposition", &Joystick::Joystickintialposition);
}

// Centres the stick; shared by drag, for input it can't use, and by onDisable.
void Joystick::Joystickintialposition()
{
    Horizontal = 0.0f;
    Vertical = 0.0f;
}

Joystick* Joystick::current()
{
    // Read every frame by the touch controls, so the walk allocates nothing.
    Joystick* live = nullptr;
    // Fallback for when no stick is enabled: the first one met in hierarchy order.
    Joystick* first = nullptr;
    World::get().visitObjects(
        [&](GameObject* o)
        {
            for (const auto& c : o->components())
                if (auto* j = dynamic_cast<Joystick*>(c.get()); j && !j->isDestroyed())
                {
                    if (!first)
                        first = j;
                    if (j->isActiveAndEnabled())
                    {
                        live = j;
                        // Returning true ends the walk, so with several enabled sticks the first
                        // in hierarchy order wins.
                        return true;
                    }
                }
            return false;
        });
    return live ? live : first;
}

float Joystick::axis(std::string_view name)
{
    const Joystick* j = current();
    if (!j)
        return 0.0f;
    // The stick's own names are tried first, then the plain names below, so a stick with custom
    // names still answers to "Horizontal" and "Vertical". Other names read 0 without a warning.
    if (name == j->horizontalAxisName)
        return j->Horizontal;
    if (name == j->verticalAxisName)
        return j->Vertical;
    if (name == "Horizontal")
        return j->Horizontal;
    if (name == "Vertical")
        return j->Vertical;
    return 0.0f;
}

// Each axis is limited alone, so (1, 1) stays as it is, with a length of about 1.41; limiting to
// the disc happens in drag.
void Joystick::setAxes(float h, float v)
{
    Horizontal = std::isfinite(h) ? std::clamp(h, -1.0f, 1.0f) : 0.0f;
    Vertical = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

void Joystick::drag(float dx, float dy)
{
    // Written as a negation so that a NaN radius is caught along with zero and negative ones.
    if (!(radius > 0.0f) || !std::isfinite(dx) || !std::isfinite(dy))
    {
        Joystickintialposition();
        return;
    }
    float h = dx / radius;
    // The sign flips so that a negative dy pushes Vertical up. With radius 50, a drag of (90,
    // -120) gives (1.8, 2.4), length 3, which is scaled back to (0.6, 0.8).
    float v = -dy / radius;
    // The handle stays on the base's disc: a finger beyond it pushes fully in its direction.
    const float len = std::sqrt(h * h + v * v);
    if (len > 1.0f)
    {
        h /= len;
        v /= len;
    }
    setAxes(h, v);
}

void Joystick::onDisable()
{
    // A stick hidden in mid-drag would otherwise keep its push, and current can still return it
    // while disabled.
    Joystickintialposition();
}

// ----------------------------------------------------------------------------- TouchPad

namespace
{
/// The pads shown now, in the order they were shown.
std::vector<TouchPad*>& shownPads()
{
    // Holds plain pointers that it does not own; a pad is listed from onEnable to onDisable, so
    // onDisable has to run before the pad is freed.
    static std::vector<TouchPad*> pads;
    return pads;
}
} // namespace

void TouchPad::registerType(TypeBuilder<TouchPad>& t)
{
    t.field("horizontalAxisName", &TouchPad::horizontalAxisName);
    t.field("verticalAxisName", &TouchPad::verticalAxisName);
    t.field("pixelsPerUnit", &TouchPad::pixelsPerUnit);
    t.field("Horizontal", &TouchPad::Horizontal);
    t.field("Vertical", &TouchPad::Vertical);
}

// Takes movement since the last call, where Joystick::drag takes the whole offset from the centre.
// Unusable input is ignored and keeps what the frame has gathered.
void TouchPad::drag(float dx, float dy)
{
    if (!std::isfinite(dx) || !std::isfinite(dy) || !(pixelsPerUnit > 0.0f))
        return;
    m_dx += dx;
    m_dy += dy;
    // The running total is clamped, not each piece. With pixelsPerUnit 10, moves of 15 and then -8
    // total 7 and read 0.7; clamping piece by piece would give 0.2.
    Horizontal = std::clamp(m_dx / pixelsPerUnit, -1.0f, 1.0f);
    Vertical = std::clamp(-m_dy / pixelsPerUnit, -1.0f, 1.0f);
}

// Adds up the shown pads that use the name, so two at 0.7 and 0.6 read 1 after the clamp. A pad
// with the same name for both axes gives its Horizontal alone.
float TouchPad::axis(std::string_view name)
{
    float v = 0.0f;
    for (const TouchPad* p : shownPads())
    {
        if (name == p->horizontalAxisName)
            v += p->Horizontal;
        else if (name == p->verticalAxisName)
            v += p->Vertical;
    }
    return std::clamp(v, -1.0f, 1.0f);
}

// A pad reports the movement of one frame, so a finger resting still reads 0 in the next.
// Input::endFrame does not do this; it needs its own call.
void TouchPad::endFrame()
{
    for (TouchPad* p : shownPads())
    {
        p->m_dx = p->m_dy = 0.0f;
        p->Horizontal = p->Vertical = 0.0f;
    }
}

void TouchPad::onEnable()
{
    shownPads().push_back(this);
}

void TouchPad::onDisable()
{
    auto& pads = shownPads();
    pads.erase(std::remove(pads.begin(), pads.end(), this), pads.end());
    // endFrame no longer reaches a pad off the list, so movement left here would come back when it
    // is shown again.
    m_dx = m_dy = 0.0f;
    Horizontal = Vertical = 0.0f;
}

float touchAxis(std::string_view name)
{
    // Stick and pad can share an axis name: 0.8 from one and -0.3 from the other give 0.5, and the
    // clamp keeps two full pushes at 1.
    return std::clamp(Joystick::axis(name) + TouchPad::axis(name), -1.0f, 1.0f);
}
} // namespace zorvel
