/*
 * Plays the person at the controls: presses and holds buttons, sends input events, steers a walker
 * with the on-screen stick, and also switches animator states and takes pictures. Commands check
 * their words before they use the service or host behind them, and a refusal from it becomes the
 * text given to fail(). Only walk runs frames; the rest return as soon as the call has answered.
 * Walk repeats one cycle: positionNow reads both ends, stickToward turns the ground direction into
 * a push, pushStick sends it, and a frame lets the game react.
 */
#include "engine/app/Driver.h"

#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace zorvel::driver
{
bool Driver::press(const Line& l)
{
    GameObject* o = nullptr;
    // usage() has to come first: it guarantees that words[1] exists before resolveObject reads it.
    if (!usage(l, 2, 2, "press EXPR") || !resolveObject(l.words[1], o))
        return false;
    if (!m_services.ui)
        return fail("press is not available in this build");
    bool clicked = false;
    std::string err;
    if (!m_services.ui->press(o, clicked, err))
        return fail("press " + l.words[1].text + ": " + err);
    return true;
}

// Returns without running a frame, so the button stays held for as long as the commands before the
// matching `release` take. The driver itself keeps no record of the finger.
bool Driver::hold(const Line& l)
{
    GameObject* o = nullptr;
    if (!usage(l, 2, 2, "hold EXPR") || !resolveObject(l.words[1], o))
        return false;
    if (!m_services.ui)
        return fail("hold is not available in this build");
    bool held = false;
    std::string err;
    if (!m_services.ui->hold(o, held, err))
        return fail("hold " + l.words[1].text + ": " + err);
    return true;
}

bool Driver::release(const Line& l)
{
    GameObject* o = nullptr;
    if (!usage(l, 2, 2, "release EXPR") || !resolveObject(l.words[1], o))
        return false;
    if (!m_services.ui)
        return fail("release is not available in this build");
    bool released = false;
    std::string err;
    if (!m_services.ui->release(o, released, err))
        return fail("release " + l.words[1].text + ": " + err);
    return true;
}

// EXPR may lead straight to a component or to an object; for an object, its Animator is looked up
// by registered type name.
bool Driver::animState(const Line& l)
{
    ExprPlace p;
    if (!usage(l, 3, 3, "anim-state EXPR STATE") || !resolve(l.words[1], p))
        return false;
    if (!m_services.animation)
        return fail("anim-state is not available in this build");
    Component* animator = p.value.asComponent();
    if (!animator)
    {
        GameObject* o = p.value.asObject();
        if (!o)
            return fail(l.words[1].text + " is null, not an animator");
        const TypeInfo* t = Registry::find("Animator");
        std::string err;
        // A missing type leaves err empty, so the message depends on which half failed: no
        // Animator type registered, or no such component on this object.
        if (!t || !(animator = detail::componentOn(o, *t, err)))
            return fail(t ? err : "anim-state is not available in this build");
    }
    std::string err;
    if (!m_services.animation->playState(animator, l.words[2].text, err))
        return fail("anim-state " + l.words[1].text + " " + l.words[2].text + ": " + err);
    return true;
}

bool Driver::input(const Line& l)
{
    if (!usage(l, 2, 64,
               "input axis NAME V | input button NAME down|up|tap | input key K down|up | "
               "input joystick H V"))
        return false;
    std::vector<std::string> args = argTexts(l, 1);
    std::string err;
    // Window events go to the window a script runs in; the rest to the input the game reads.
    if (args.front() == "window" && m_host)
    {
        // Without a host, `input window ...` falls through to the input service below, and the
        // answer is whatever that service says of it.
        if (!m_host->windowInput(args, err))
            return fail(err);
        return true;
    }
    if (!m_services.input)
        return fail("input is not available in this build");
    if (!m_services.input->command(args, err))
        return fail(err);
    return true;
}

// Tries a vector first, where one is allowed, then an object. On failure out keeps its old value
// and err names the role, the expression and the kind of value found.
bool Driver::positionNow(const char* role, const std::string& expr, bool vectorsToo, glm::vec3& out, std::string& err,
                         bool* shown)
{
    ExprPlace p;
    if (!evaluateExpr(expr, p, err))
        return false;
    // Cleared before any kind is tried, so a plain position reports false; walk relies on this to
    // tell positions from objects that can go out.
    if (shown)
        *shown = false;
    if (vectorsToo && p.value.isVec3())
    {
        out = p.value.asVec3();
        return true;
    }
    if (GameObject* o = p.value.asObject())
    {
        out = o->position();
        if (shown)
            *shown = o->activeInHierarchy();
        return true;
    }
    err = std::string(role) + " " + expr + " is " + describeKind(p.value) +
          (vectorsToo ? ", not an object or a position" : ", not an object");
    return false;
}

// Projects dir on the camera's flattened right and forward. With forward (1, 0, 0) and right (0,
// 0, -1), dir (1, 0, 0) gives the stick (0, 1), straight up. dir must not be zero, or the last
// normalize has no direction to keep.
glm::vec2 Driver::stickToward(glm::vec3 dir)
{
    constexpr float kFlat = 1e-4f;
    auto flat = [](glm::vec3 v) { return glm::vec3(v.x, 0.0f, v.z); };
    glm::vec3 ahead(0.0f, 0.0f, 1.0f);
    glm::vec3 right(1.0f, 0.0f, 0.0f);
    const Camera* cam = Camera::main();
    if (!cam)
        cam = Camera::current();
    if (cam && cam->gameObject())
    {
        const GameObject* eye = cam->gameObject();
        glm::vec3 f = flat(eye->forward());
        // A camera looking straight down has the top of the screen ahead.
        if (glm::length(f) < kFlat)
            f = flat(eye->up());
        const glm::vec3 r = flat(eye->right());
        // Both axes are replaced together or not at all, so a camera axis is not mixed with a
        // world one.
        if (glm::length(f) >= kFlat && glm::length(r) >= kFlat)
        {
            ahead = glm::normalize(f);
            right = glm::normalize(r);
        }
    }
    glm::vec2 stick(glm::dot(dir, right), glm::dot(dir, ahead));
    // The two flattened axes of a tilted camera need not be at right angles, so dir may have
    // almost no part along either. The world axes then stand in, which avoids normalizing a zero
    // vector.
    if (glm::length(stick) < kFlat)
        stick = glm::vec2(dir.x, dir.z);
    return glm::normalize(stick);
}

// Needs m_services.input to be set; walk checks that before its first push. Nine significant
// digits are enough to carry a float through text unchanged.
bool Driver::pushStick(glm::vec2 stick, std::string& err)
{
    // A hair off zero would print as a denormal the number reader refuses.
    auto word = [](float v)
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.9g", std::fabs(v) < 1e-6f ? 0.0 : static_cast<double>(v));
        return std::string(buf);
    };
    return m_services.input->command({"joystick", word(stick.x), word(stick.y)}, err);
}

bool Driver::walk(const Line& l)
{
    const char* form = "usage: walk EXPR to TARGET [within R] [timeout S]";
    // The fixed part is four words and each option adds a pair, so a valid line has an even count:
    // `walk A to B within 2` has six.
    if (l.words.size() < 4 || l.words.size() % 2 != 0 || l.words[2].quoted || l.words[2].text != "to")
        return fail(form);
    double radius = kWalkRadius;
    double timeout = kWalkTimeout;
    bool sawRadius = false, sawTimeout = false;
    for (std::size_t i = 4; i + 1 < l.words.size(); i += 2)
    {
        const ScriptWord& key = l.words[i];
        const bool isRadius = key.text == "within";
        if (key.quoted || (!isRadius && key.text != "timeout"))
            return fail(std::string(form) + " (got " + asWritten(key) + ")");
        bool& seen = isRadius ? sawRadius : sawTimeout;
        if (seen)
            return fail("walk: " + key.text + " is given twice");
        seen = true;
        double& value = isRadius ? radius : timeout;
        if (!isRadius)
        {
            if (!secondsArg(l.words[i + 1], "walk's timeout", true, value))
                return false;
            continue;
        }
        if (!numberArg(l.words[i + 1], "walk's within", value))
            return false;
        // Written as !(value > 0) so that a NaN is refused too. A radius above zero is also what
        // keeps the division by distance further down from being by zero.
        if (!(value > 0.0) || !std::isfinite(value))
            return fail("walk's " + key.text + " must be more than 0 " + (isRadius ? "m" : "s") + ", got " +
                        asWritten(l.words[i + 1]));
    }
    if (!m_services.input)
        return fail("walk is not available in this build");

    const std::string& walker = l.words[1].text;
    const ScriptWord& targetWord = l.words[3];
    WalkTarget target;
    Value point;
    // Order matters: a readable vector becomes a fixed point, other text that opens with a bracket
    // is reported as a bad position, and only then is the word taken as an expression.
    if (parseVectorText(targetWord.text, point) && point.isVec3())
    {
        target.fixed = true;
        target.point = point.asVec3();
    }
    else if (!targetWord.text.empty() && targetWord.text.front() == '(')
        return fail("walk: " + asWritten(targetWord) + " is not a position \"(x, y, z)\"");
    else if (targetWord.quoted || looksLikeExpr(targetWord.text))
        target.expr = targetWord.text;
    else
        return fail("walk: " + asWritten(targetWord) +
                    " is not a target (an object expression or a quoted position \"(x, y, z)\")");

    // Whole frames, rounded up as `seconds` rounds them.
    std::int64_t lastFrame = 0;
    // At the default 1/60 s frame, the default 30 s comes to 1800 frames.
    if (!framesFor(timeout, "walk's timeout", lastFrame))
        return false;
    const std::string what = "walk " + walker;
    std::string err;
    // Centres the stick before failing, so the walker is not left with a push. An error from that
    // last push is dropped in favour of the one that ended the walk.
    auto stopWith = [&](std::string why)
    {
        std::string ignored;
        pushStick(glm::vec2(0.0f), ignored);
        return fail(std::move(why));
    };
    bool targetWasShown = false;
    // Arrival is tested before a frame is run, so a walker already in range passes without moving,
    // and at most lastFrame frames are run.
    for (std::int64_t frame = 0;; ++frame)
    {
        // Read both ends afresh each frame: either may move, or be gone.
        glm::vec3 from(0.0f), to = target.point;
        bool targetShown = false;
        if (!positionNow("the walker", walker, false, from, err) ||
            (!target.fixed && !positionNow("the target", target.expr, true, to, err, &targetShown)))
            return stopWith(what + ": " + err +
                            (frame == 0 ? std::string()
                                        : " (" + formatFloat(static_cast<double>(frame) * m_dt) + " s into the walk)"));
        // Height is left out: from (0, 0, 0) to (3, 9, 4) is 5 m.
        glm::vec3 toward(to.x - from.x, 0.0f, to.z - from.z);
        const double distance = glm::length(toward);
        // A goal that goes out while it is walked to (a checkpoint or a pickup put out when
        // touched) has been reached, wherever the walker stands now.
        if (frame == 0)
            targetWasShown = targetShown;
        // Only an object that was active on the first look can go out; one that was inactive at
        // the start must be reached by distance.
        const bool targetWentOut = targetWasShown && !targetShown;
        if (distance <= radius || targetWentOut || frame >= lastFrame)
        {
            if (!pushStick(glm::vec2(0.0f), err))
                return fail(what + ": " + err);
            // Running out of time is recorded as a failed expectation and the command still
            // returns true, unlike the script errors above. Arriving on the very last frame
            // passes. The distance is rounded to centimetres: 2.346 is shown as 2.35.
            record(l, distance <= radius || targetWentOut,
                   what + ": still " + formatFloat(std::round(distance * 100.0) / 100.0) + " m from " +
                       asWritten(targetWord) + " after " + formatFloat(timeout) + " s");
            return true;
        }
        if (!pushStick(stickToward(toward / static_cast<float>(distance)), err))
            return stopWith(what + ": " + err);
        // The push goes in before the frame so that this frame's update can read it; the next turn
        // measures the result.
        runFrame();
    }
}

// The path goes to the host as written; it is not joined to the script's folder as spawn-file's
// is.
bool Driver::screenshot(const Line& l)
{
    if (!usage(l, 2, 2, "screenshot PATH"))
        return false;
    if (!m_host)
        return fail("screenshot is not available in this build");
    std::string err;
    if (!m_host->screenshot(l.words[1].text, err))
        return fail("screenshot " + l.words[1].text + ": " + err);
    return true;
}
} // namespace zorvel::driver
