#include "engine/app/Window.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include "engine/app/Automation.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/AdOverlay.h"
#include "engine/render/Renderer.h"
#include "engine/services/AdNetworks.h"
#include "engine/services/AppServices.h"
#include "engine/services/SimulatedAds.h"
#include "engine/ui/Ui.h"

namespace zorvel
{
namespace
{
using Clock = std::chrono::steady_clock;

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

double nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

/// The wall-clock moment the process was launched: what a measuring script says it was (it starts
/// the clock before the process exists), else the first time anyone asks.
double launchNs()
{
    static const double launch = []
    {
        if (const char* env = std::getenv("ZORVEL_LAUNCH_NS"); env && *env)
            return std::atof(env);
        return nowNs();
    }();
    return launch;
}

/// One finger on the screen, or the mouse's left button, from the moment it goes down.
struct Pointer
{
    enum class Role
    {
        Ad,       ///< an ad took it
        Button,   ///< it holds a button down: the click lands when it comes up on the same button
        Joystick, ///< it drags the stick until it lets go
        Pad,      ///< it went down on a touch pad: dragging pushes the pad's axes
        Look,     ///< it went down on the open screen: dragging turns the camera
        Nothing,  ///< it went down on a panel, which swallows it
    };
    std::int64_t id = 0;
    bool mouse = false;
    Role role = Role::Nothing;
    Ref<Button> button;
    std::uint64_t hold = 0; ///< the button's number for this finger's hold
    Ref<Joystick> stick;
    Ref<TouchPad> pad;
    glm::vec2 last{0.0f}; ///< canvas px
};

constexpr std::int64_t kMousePointer = -1;
/// canvas px of a look drag in one frame that turn the camera at full speed.
constexpr float kLookPixelsPerUnit = 20.0f;
/// How many canvas px a phone's density-independent unit is: a phone's shorter side is about 360 of
/// them, which the canvas makes 720 px. The ad networks size their banners in those units.
constexpr float kCanvasPxPerUnit = UiElement::kCanvasHeight / 360.0f;

/// A key holding an on-screen button down.
struct KeyHold
{
    std::string key;
    Ref<Button> button;
    std::uint64_t hold = 0;
};

/// Keeps every library loaded so far (the GL driver and what it pulled in) until the process ends.
/// Drivers unload when the display closes, and what they kept would then be reported by the leak
/// checker of the sanitized test build as allocated from nowhere it could name or set aside.
void keepLoadedLibraries()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*)
        {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
} // namespace

struct Window::Impl
{
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<Renderer> renderer;
    AdOverlay ads;
    bool attached = false;
    bool videoInit = false;
    bool closed = false;
    std::vector<Pointer> pointers;
    std::set<std::string> heldKeys;
    std::vector<KeyHold> keyHolds;
    bool rightHeld = false;
    SafeInsets insets;            ///< window px the interface keeps clear of
    bool wasPortrait = false;     ///< the window was taller than wide at the last look
    int screenW = 0, screenH = 0; ///< window px last told to the ad networks

    // Frame measures: time between shown frames, and launch to the first shown frame.
    std::vector<double> frameMs;
    std::vector<double> drawMs;    ///< drawing and showing alone, without the world's frame
    Clock::time_point drawStart{}; ///< when the frame being shown began to draw
    Clock::time_point lastShown{};
    double firstFrameMs = -1.0;
    Renderer::Stats lastStats;
    /// Real s between frames when the game paces itself: without vsync, or with a rate asked for;
    /// 0 when vsync alone paces it.
    double pacePeriod = 0.0;

    ~Impl()
    {
        if (context)
            SDL_GL_MakeCurrent(window, context);
        renderer.reset();
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        if (videoInit)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // ------------------------------------------------------------------ geometry

    void windowSize(int& w, int& h) const { SDL_GetWindowSize(window, &w, &h); }

    CanvasView canvas() const
    {
        int w = 0, h = 0;
        windowSize(w, h);
        return CanvasView::fit(static_cast<float>(w), static_cast<float>(h), insets);
    }

    /// The interface lays itself out on the window as it is now, and the ad networks learn the
    /// screen's size in their units. Turned to portrait, the game lets go of every hand and pauses.
    void applyCanvas()
    {
        const CanvasView cv = canvas();
        UiElement::setCanvas(cv.layout());
        int w = 0, h = 0;
        windowSize(w, h);
        if (w != screenW || h != screenH)
        {
            screenW = w;
            screenH = h;
            SimulatedAds::get().setScreen(cv.width / kCanvasPxPerUnit, cv.height / kCanvasPxPerUnit);
        }
        if (cv.portrait && !wasPortrait)
            letGo(true);
        wasPortrait = cv.portrait;
    }

    glm::vec2 toCanvas(float windowX, float windowY) const { return canvas().toCanvas(windowX, windowY); }

    // ------------------------------------------------------------------ the screen's controls

    /// The shown button for the back key: the topmost active button named for pausing or going back.
    static Button* shownButton(bool pauseOnly)
    {
        Button* found = nullptr;
        for (Component* c : World::get().componentsOfType(typeOf<Button>(), false))
        {
            auto* b = static_cast<Button*>(c);
            if (!b->isActiveAndEnabled() || !b->interactable)
                continue;
            const std::string& n = b->gameObject()->name();
            if (n.find("Pause") != std::string::npos || (!pauseOnly && n.find("Back") != std::string::npos))
                found = b;
        }
        return found;
    }

    void backKey()
    {
        // On a phone the back key first closes a full-screen ad.
        if (ads.fullScreen())
        {
            std::string err;
            if (!SimulatedAds::get().close(err))
                log("ads: close: " + err);
            return;
        }
        if (Button* b = shownButton(false))
            b->press();
    }

    /// Whatever the hands held is let go: the fingers' buttons and stick, the keys (their up events
    /// would go to another window); then the shown pause button is pressed.
    void letGo(bool pause)
    {
        for (const std::string& k : heldKeys)
            Input::setKey(k, false);
        heldKeys.clear();
        for (const KeyHold& k : keyHolds)
            if (Button* b = k.button.get())
                b->pointerUp(k.hold, false);
        keyHolds.clear();
        const std::vector<Pointer> was = std::move(pointers);
        pointers.clear();
        for (const Pointer& p : was)
            release(p);
        if (rightHeld)
            Input::setKey("mouse 1", false);
        rightHeld = false;
        if (pause)
            if (Button* b = shownButton(true))
                b->press();
    }

    /// A finger's hold ends without a click.
    static void release(const Pointer& p)
    {
        switch (p.role)
        {
        case Pointer::Role::Button:
            if (Button* b = p.button.get())
                b->pointerUp(p.hold, false);
            break;
        case Pointer::Role::Joystick:
            if (Joystick* j = p.stick.get())
                j->setAxes(0.0f, 0.0f);
            break;
        case Pointer::Role::Look:
            if (p.mouse)
                Input::setKey("mouse 0", false);
            break;
        case Pointer::Role::Pad:
        case Pointer::Role::Ad:
        case Pointer::Role::Nothing:
            break;
        }
    }

    void focusLost() { letGo(true); }

    /// The touch pad the topmost element at that point belongs to, if it is one.
    static TouchPad* padAt(glm::vec2 c)
    {
        const auto hits = uiHitTest(c.x, c.y);
        if (hits.empty())
            return nullptr;
        for (GameObject* o = hits.front()->gameObject(); o && o->getComponent<UiElement>(); o = o->parent())
            if (auto* pad = o->getComponent<TouchPad>(); pad && pad->isActiveAndEnabled())
                return pad;
        return nullptr;
    }

    Joystick* joystickAt(glm::vec2 c) const
    {
        for (Component* comp : World::get().componentsOfType(typeOf<Joystick>(), false))
        {
            auto* j = static_cast<Joystick*>(comp);
            if (!j->isActiveAndEnabled())
                continue;
            const bool taken =
                std::any_of(pointers.begin(), pointers.end(), [j](const Pointer& p) { return p.stick.get() == j; });
            if (taken)
                continue;
            const UiRect a = joystickArea(*j);
            const glm::vec2 centre(a.x + 0.5f * a.w, a.y + 0.5f * a.h);
            // A thumb lands roughly: a little outside the ring still takes the stick.
            if (a.contains(c.x, c.y) || glm::length(c - centre) <= j->radius * 1.25f)
                return j;
        }
        return nullptr;
    }

    static void dragStick(Joystick& j, glm::vec2 c)
    {
        const UiRect a = joystickArea(j);
        j.drag(c.x - (a.x + 0.5f * a.w), c.y - (a.y + 0.5f * a.h));
    }

    void pointerDown(std::int64_t id, bool mouse, glm::vec2 c)
    {
        for (auto it = pointers.begin(); it != pointers.end();)
            if (it->id == id)
            {
                const Pointer stale = *it;
                it = pointers.erase(it);
                release(stale);
            }
            else
                ++it;
        if (wasPortrait)
            return;
        Pointer p;
        p.id = id;
        p.mouse = mouse;
        p.last = c;
        if (ads.tap(c.x, c.y) != AdOverlay::Tap::Missed)
            p.role = Pointer::Role::Ad;
        else if (Joystick* j = joystickAt(c))
        {
            p.role = Pointer::Role::Joystick;
            p.stick = j;
            dragStick(*j, c);
            Input::useDevice(InputDevice::Touch);
        }
        else if (Button* b = uiButtonAt(c.x, c.y))
        {
            p.hold = b->pointerDown();
            p.role = p.hold ? Pointer::Role::Button : Pointer::Role::Nothing;
            p.button = b;
        }
        else if (TouchPad* pad = padAt(c))
        {
            p.role = Pointer::Role::Pad;
            p.pad = pad;
        }
        else if (!uiHitTest(c.x, c.y).empty())
            p.role = Pointer::Role::Nothing;
        else
        {
            p.role = Pointer::Role::Look;
            if (mouse)
                Input::setKey("mouse 0", true);
        }
        pointers.push_back(p);
    }

    void pointerMove(std::int64_t id, glm::vec2 c)
    {
        for (Pointer& p : pointers)
        {
            if (p.id != id)
                continue;
            switch (p.role)
            {
            case Pointer::Role::Joystick:
                if (Joystick* j = p.stick.get())
                    dragStick(*j, c);
                break;
            case Pointer::Role::Pad:
                if (TouchPad* pad = p.pad.get())
                    pad->drag(c.x - p.last.x, c.y - p.last.y);
                break;
            case Pointer::Role::Look:
                lookBy(c - p.last);
                break;
            case Pointer::Role::Button:
                // A finger that slides off lets the button go: it comes up without a click.
                if (Button* b = p.button.get(); !b || uiButtonAt(c.x, c.y) != b)
                {
                    release(p);
                    p.role = Pointer::Role::Nothing;
                }
                break;
            case Pointer::Role::Ad:
            case Pointer::Role::Nothing:
                break;
            }
            p.last = c;
        }
    }

    void pointerUp(std::int64_t id, glm::vec2 c)
    {
        for (auto it = pointers.begin(); it != pointers.end(); ++it)
        {
            if (it->id != id)
                continue;
            const Pointer p = *it;
            pointers.erase(it);
            // A click is a press and a release on the same button.
            if (p.role == Pointer::Role::Button)
            {
                if (Button* b = p.button.get())
                    b->pointerUp(p.hold, uiButtonAt(c.x, c.y) == b);
            }
            else
                release(p);
            return;
        }
    }

    /// Dragging on the open screen turns the camera: canvas px, up positive like a stick's up.
    static void lookBy(glm::vec2 d) { Input::addMouseMotion(d.x / kLookPixelsPerUnit, -d.y / kLookPixelsPerUnit); }

    // ------------------------------------------------------------------ events

    void key(const SDL_KeyboardEvent& e, bool down)
    {
        if (e.repeat)
            return;
        const bool back = e.keysym.sym == SDLK_ESCAPE || e.keysym.sym == SDLK_AC_BACK;
        const std::string name = e.keysym.sym == SDLK_AC_BACK ? "escape" : lower(SDL_GetKeyName(e.keysym.sym));
        if (wasPortrait && down)
            return;
        if (Input::isKeyName(name))
        {
            Input::setKey(name, down);
            if (down)
                heldKeys.insert(name);
            else
                heldKeys.erase(name);
            // The back key belongs to the phone too; every other key is the keyboard's.
            if (!back)
                Input::useDevice(InputDevice::KeyboardMouse);
        }
        keyButtons(name, down);
        if (back && down)
            backKey();
    }

    /// A key bound to on-screen buttons holds the shown ones down while it is down, as a finger would.
    void keyButtons(const std::string& name, bool down)
    {
        if (down)
        {
            for (Component* c : World::get().componentsOfType(typeOf<Button>(), false))
            {
                auto* b = static_cast<Button*>(c);
                if (b->key.empty() || lower(b->key) != name || !b->isActiveAndEnabled())
                    continue;
                if (const std::uint64_t hold = b->pointerDown())
                    keyHolds.push_back({name, Ref<Button>(b), hold});
            }
            return;
        }
        const std::vector<KeyHold> was = keyHolds;
        keyHolds.erase(
            std::remove_if(keyHolds.begin(), keyHolds.end(), [&](const KeyHold& k) { return k.key == name; }),
            keyHolds.end());
        for (const KeyHold& k : was)
            if (k.key == name)
                if (Button* b = k.button.get())
                    b->pointerUp(k.hold, true);
    }

    static const char* mouseKey(Uint8 button)
    {
        switch (button)
        {
        case SDL_BUTTON_LEFT:
            return "mouse 0";
        case SDL_BUTTON_RIGHT:
            return "mouse 1";
        case SDL_BUTTON_MIDDLE:
            return "mouse 2";
        default:
            return nullptr;
        }
    }

    void handle(const SDL_Event& e)
    {
        int w = 0, h = 0;
        windowSize(w, h);
        switch (e.type)
        {
        case SDL_QUIT:
            closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                focusLost();
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                closed = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(e.key, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        {
            // Touches arrive as fingers too; their copies as mouse clicks would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID)
                break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const glm::vec2 c = toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.button.button == SDL_BUTTON_LEFT)
                down ? pointerDown(kMousePointer, true, c) : pointerUp(kMousePointer, c);
            else if (const char* k = mouseKey(e.button.button))
            {
                Input::setKey(k, down);
                if (e.button.button == SDL_BUTTON_RIGHT)
                {
                    rightHeld = down;
                    Input::useDevice(InputDevice::KeyboardMouse);
                }
            }
            break;
        }
        case SDL_MOUSEMOTION:
        {
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                break;
            const glm::vec2 c = toCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            const bool leftDragging =
                std::any_of(pointers.begin(), pointers.end(), [](const Pointer& p) { return p.id == kMousePointer; });
            if (leftDragging)
                pointerMove(kMousePointer, c);
            else if (rightHeld)
            {
                // Aiming with the right button held turns the camera as a drag would.
                const float s = canvas().scale;
                lookBy(glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)) / s);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        {
            const glm::vec2 c = toCanvas(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
            {
                Input::useDevice(InputDevice::Touch);
                pointerDown(id, false, c);
            }
            else if (e.type == SDL_FINGERMOTION)
                pointerMove(id, c);
            else
                pointerUp(id, c);
            break;
        }
        default:
            break;
        }
    }

    bool pump()
    {
        applyCanvas();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handle(e);
        return !closed;
    }

    // ------------------------------------------------------------------ drawing

    void updateAds(float dt, bool reportResults)
    {
        const double sw = AdNetworks::installed() ? AdNetworks::audienceNetwork().deviceWidth() : 800.0;
        const double sh = AdNetworks::installed() ? AdNetworks::audienceNetwork().deviceHeight() : 360.0;
        ads.update(SimulatedAds::get().shown(), sw, sh, dt, reportResults);
    }

    FrameView frameView() const
    {
        FrameView v;
        SDL_GL_GetDrawableSize(window, &v.width, &v.height);
        int w = 0, h = 0;
        windowSize(w, h);
        v.pixelRatio = w > 0 ? static_cast<float>(v.width) / static_cast<float>(w) : 1.0f;
        v.canvas = canvas();
        v.held = heldButtons();
        v.ads = &ads;
        return v;
    }

    void render()
    {
        applyCanvas();
        const Clock::time_point start = Clock::now();
        renderer->drawFrame(frameView());
        lastStats = renderer->stats();
        drawStart = start;
    }

    void show()
    {
        SDL_GL_SwapWindow(window);
        const Clock::time_point now = Clock::now();
        drawMs.push_back(std::chrono::duration<double, std::milli>(now - drawStart).count());
        if (firstFrameMs < 0.0)
            firstFrameMs = (nowNs() - launchNs()) / 1e6;
        else
            frameMs.push_back(std::chrono::duration<double, std::milli>(now - lastShown).count());
        lastShown = now;
    }

    bool screenshot(const std::string& path, std::string& err)
    {
        applyCanvas();
        // Off the driver's frames (a headless run) nothing else keeps the ads up to date.
        if (!attached)
            updateAds(0.0f, false);
        const FrameView v = frameView();
        std::vector<std::uint8_t> rgba;
        if (!renderer->capture(v, rgba, err))
            return false;
        return writePng(path, v.width, v.height, rgba, err);
    }

    // ------------------------------------------------------------------ scripts' window events

    /// `input window ...` from a script, sent as real window events and handled at once, so the
    /// click has landed before the script's next line (X Y are canvas px).
    bool scriptEvent(const std::vector<std::string>& args, std::string& err)
    {
        auto number = [&](std::size_t i, float& out)
        {
            if (i >= args.size())
            {
                err = "input window " + args[1] + ": missing a number";
                return false;
            }
            char* end = nullptr;
            out = std::strtof(args[i].c_str(), &end);
            if (!end || *end || args[i].empty())
            {
                err = "input window " + args[1] + ": \"" + args[i] + "\" is not a number";
                return false;
            }
            return true;
        };
        auto expect = [&](std::size_t n, const char* form)
        {
            if (args.size() == n)
                return true;
            err = std::string("usage: input window ") + form;
            return false;
        };
        if (args.size() < 2)
        {
            err = "usage: input window click|down|move|up X Y | key K | key-down K | key-up K | "
                  "touch down|move|up ID X Y | focus-lost | close";
            return false;
        }
        const std::string& what = args[1];
        const CanvasView cv = canvas();
        auto mouseButton = [&](Uint32 type, glm::vec2 at)
        {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(window);
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<Sint32>(std::lround(at.x));
            e.button.y = static_cast<Sint32>(std::lround(at.y));
            SDL_PushEvent(&e);
        };
        auto mouseMotion = [&](glm::vec2 at)
        {
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = SDL_GetWindowID(window);
            e.motion.which = 0;
            e.motion.x = static_cast<Sint32>(std::lround(at.x));
            e.motion.y = static_cast<Sint32>(std::lround(at.y));
            SDL_PushEvent(&e);
        };
        auto keyEvent = [&](Uint32 type, const std::string& name)
        {
            const SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
            if (k == SDLK_UNKNOWN)
            {
                err = "input window: unknown key \"" + name + "\"";
                return false;
            }
            SDL_Event e{};
            e.type = type;
            e.key.windowID = SDL_GetWindowID(window);
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = k;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
            SDL_PushEvent(&e);
            return true;
        };

        if (what == "click" || what == "down" || what == "move" || what == "up")
        {
            float x = 0, y = 0;
            if (!expect(4, (what + " X Y").c_str()) || !number(2, x) || !number(3, y))
                return false;
            const glm::vec2 at = cv.toWindow(x, y);
            if (what == "click" || what == "down")
            {
                mouseMotion(at);
                mouseButton(SDL_MOUSEBUTTONDOWN, at);
            }
            if (what == "move")
                mouseMotion(at);
            if (what == "click" || what == "up")
                mouseButton(SDL_MOUSEBUTTONUP, at);
        }
        else if (what == "key" || what == "key-down" || what == "key-up")
        {
            if (!expect(3, (what + " K").c_str()))
                return false;
            if (what != "key-up" && !keyEvent(SDL_KEYDOWN, args[2]))
                return false;
            if (what != "key-down" && !keyEvent(SDL_KEYUP, args[2]))
                return false;
        }
        else if (what == "touch")
        {
            float id = 0, x = 0, y = 0;
            if (!expect(6, "touch down|move|up ID X Y") || !number(3, id) || !number(4, x) || !number(5, y))
                return false;
            const std::string& phase = args[2];
            Uint32 type = 0;
            if (phase == "down")
                type = SDL_FINGERDOWN;
            else if (phase == "move")
                type = SDL_FINGERMOTION;
            else if (phase == "up")
                type = SDL_FINGERUP;
            else
            {
                err = "input window touch: \"" + phase + "\" is not down, move or up";
                return false;
            }
            int w = 0, h = 0;
            windowSize(w, h);
            const glm::vec2 at = cv.toWindow(x, y);
            SDL_Event e{};
            e.type = type;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = static_cast<SDL_FingerID>(id);
            e.tfinger.x = at.x / static_cast<float>(std::max(w, 1));
            e.tfinger.y = at.y / static_cast<float>(std::max(h, 1));
            e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
            e.tfinger.windowID = SDL_GetWindowID(window);
            SDL_PushEvent(&e);
        }
        else if (what == "focus-lost")
        {
            if (!expect(2, "focus-lost"))
                return false;
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = SDL_GetWindowID(window);
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&e);
        }
        else
        {
            err = "input window: unknown event \"" + what +
                  "\" (click, down, move, up, key, key-down, key-up, touch, "
                  "focus-lost)";
            return false;
        }
        pump();
        return true;
    }
};

Window::Window(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}

Window::~Window() = default;

bool displayAvailable(std::string& why)
{
    // A video driver named on purpose (offscreen, kmsdrm) is the user's choice: let SDL try it.
    if (const char* d = std::getenv("SDL_VIDEODRIVER"); d && *d)
        return true;
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    if ((x && *x) || (wl && *wl))
        return true;
    why = "no display: DISPLAY and WAYLAND_DISPLAY are not set";
    return false;
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& why)
{
    launchNs();
    if (!options.hidden && !displayAvailable(why))
        return nullptr;
    auto impl = std::make_unique<Impl>();
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool driverChosen = chosen && *chosen;
    // Off-screen pictures need no display: SDL's off-screen driver draws through EGL.
    if (options.hidden)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else if (!driverChosen)
    {
        // Only the display systems the environment names: otherwise SDL goes on to its off-screen
        // driver when the display does not answer, and the game would run with no window to see.
        const char* wl = std::getenv("WAYLAND_DISPLAY");
        const char* x = std::getenv("DISPLAY");
        std::string drivers = wl && *wl ? "wayland" : "";
        if (x && *x)
            drivers += drivers.empty() ? "x11" : ",x11";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    // The engine's own frame owns the mouse-from-touch decisions.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        const char* x = std::getenv("DISPLAY");
        why =
            !options.hidden && !driverChosen && x && *x
                ? std::string("cannot open a window: no display answers at DISPLAY=") + x + " (" + SDL_GetError() + ")"
                : std::string("the video system did not start: ") + SDL_GetError();
        return nullptr;
    }
    impl->videoInit = true;
    impl->insets = {static_cast<float>(options.safeLeft), static_cast<float>(options.safeTop),
                    static_cast<float>(options.safeRight), static_cast<float>(options.safeBottom)};
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    impl->window = SDL_CreateWindow("Zorvel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height, flags);
    if (!impl->window)
    {
        why = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context)
    {
        why = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // Without vsync (a virtual display has none) the game paces its frames itself, to the display's
    // rate; a rate asked for paces it in any case.
    const bool vsync = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0 && options.vsync;
    if (options.vsync && !vsync)
        logDebug(std::string("window: no vsync (") + SDL_GetError() + "): frames are paced by the game");
    int rate = options.fps;
    if (rate <= 0)
    {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(impl->window);
        rate = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                   ? mode.refresh_rate
                   : 60;
    }
    impl->pacePeriod = !vsync || options.fps > 0 ? 1.0 / static_cast<double>(rate) : 0.0;
    std::string err;
    impl->renderer = Renderer::create(options.fontFile, err);
    if (!impl->renderer)
    {
        why = "the renderer did not start: " + err;
        return nullptr;
    }
    keepLoadedLibraries();
    // The interface and the ad networks know the screen before the first scene loads.
    impl->applyCanvas();
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

bool Window::pumpEvents()
{
    return m->pump();
}

void Window::present()
{
    m->render();
    m->show();
}

bool Window::screenshot(const std::string& path, std::string& err)
{
    return m->screenshot(path, err);
}

namespace
{
/// A script run in the window: every frame the driver runs is drawn and shown, and window events
/// come from the script. The window is the driver's for as long as this lives.
class WindowScriptHost final : public ScriptHost
{
public:
    explicit WindowScriptHost(Window::Impl* impl) : m(impl) { m->attached = true; }
    ~WindowScriptHost() override { m->attached = false; }

    void afterFrame() override
    {
        // Closing the window mid-script is the player quitting: the driver ends the run after this command.
        if (!m->pump())
        {
            AppServices::quit();
            return;
        }
        // The script decides how a video ends (`ads result`), as it would without a window.
        m->updateAds(Time::unscaledDeltaTime, false);
        m->render();
        m->show();
    }
    bool screenshot(const std::string& path, std::string& err) override { return m->screenshot(path, err); }
    bool windowInput(const std::vector<std::string>& args, std::string& err) override
    {
        return m->scriptEvent(args, err);
    }

private:
    Window::Impl* m;
};
} // namespace

std::unique_ptr<ScriptHost> Window::hostScripts()
{
    return std::make_unique<WindowScriptHost>(m.get());
}

int Window::play(const std::string& scene, const std::string& screenshotPath, double screenshotAfter)
{
    Scenes& scenes = Scenes::get();
    if (scene.empty())
    {
        if (scenes.buildList().empty())
        {
            std::cerr << "zorvel: the build list names no scene to start in\n";
            return 2;
        }
        scenes.loadScene(0);
    }
    else
    {
        if (scenes.buildIndexOf(scene) < 0)
        {
            std::cerr << "zorvel: --scene " << scene << ": not in the build list\n";
            return 2;
        }
        scenes.loadScene(scene);
    }

    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(m->pacePeriod));
    Clock::time_point nextFrame = start;
    int rc = 0;
    while (true)
    {
        if (m->pacePeriod > 0.0)
        {
            // Each frame starts a period after the last one was due; one that fell behind starts the
            // count again instead of rushing to catch up.
            nextFrame += period;
            const Clock::time_point now = Clock::now();
            if (nextFrame > now)
                std::this_thread::sleep_until(nextFrame);
            else if (now - nextFrame > period)
                nextFrame = now;
        }
        if (!m->pump())
            break;
        const Clock::time_point now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        World::get().frame(dt);
        // A start-up scene that does not load leaves nothing to play; later bad loads keep the old
        // scene, as the game itself would.
        if (scenes.loadCount() == 0 && !scenes.loadPending() && !scenes.lastError().empty())
        {
            std::cerr << "zorvel: " << scenes.lastError() << "\n";
            rc = 2;
            break;
        }
        if (AppServices::quitRequested())
            break;
        m->updateAds(dt, true);
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (!screenshotPath.empty() && elapsed >= screenshotAfter)
        {
            std::string err;
            if (!m->screenshot(screenshotPath, err))
            {
                std::cerr << "zorvel: screenshot " << screenshotPath << ": " << err << "\n";
                rc = 2;
            }
            m->show();
            break;
        }
        m->render();
        m->show();
    }
    World::get().applicationQuit();
    return rc;
}

void Window::printFrameStats(std::ostream& out) const
{
    std::vector<double> f = m->frameMs;
    out << "window: first frame shown " << m->firstFrameMs << " ms after launch\n";
    if (f.empty())
        return;
    std::sort(f.begin(), f.end());
    auto at = [&f](double q)
    { return f[std::min(f.size() - 1, static_cast<std::size_t>(q * static_cast<double>(f.size())))]; };
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m->window, &w, &h);
    const Renderer::Stats& s = m->lastStats;
    out << "window: " << f.size() << " frames at " << w << "x" << h << ", median " << at(0.5) << " ms, 95th percentile "
        << at(0.95) << " ms, worst " << f.back() << " ms\n";
    std::vector<double> d = m->drawMs;
    std::sort(d.begin(), d.end());
    if (!d.empty())
        out << "window: drawing and showing alone: median " << d[d.size() / 2] << " ms\n";
    out << "window: last frame drew " << s.meshes << " meshes, " << s.figures << " figures, " << s.particles
        << " particles, " << s.uiElements << " ui elements in " << s.drawCalls << " draw calls (" << s.cachedTexts
        << " texts cached)\n";
    const char* gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    out << "window: OpenGL renderer " << (gl ? gl : "?") << "\n";
}
} // namespace zorvel
