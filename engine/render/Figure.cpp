/*
 * Builds a posed figure from simple shapes, using no stored animation. `poseFigure` has the state
 * name sorted into a family of motion, `poseFor` turns that family, the time and the speed into
 * joint angles, and the angles become a chain of matrices from the feet through pelvis and chest
 * to the limbs. Nothing is kept between calls, so the same input gives the same parts.
 */
#include "engine/render/Figure.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

namespace zorvel
{
namespace
{
constexpr float kPi = 3.14159265358979f;

/// One limb: swing forward (+) or back around the shoulder or hip, spread out to the side, and the
/// bend of the elbow or knee, all in radians.
struct Limb
{
    float swing = 0.0f;
    float spread = 0.0f;
    float bend = 0.0f;
};

struct Pose
{
    Limb arms[2]; ///< left, right
    Limb legs[2];
    float bodyPitch = 0.0f; ///< forward lean (+) around the feet
    float bodyTwist = 0.0f; ///< turn of the chest around y
    float lift = 0.0f;      ///< m the whole body rises
    float headPitch = 0.0f; ///< nod forward (+)
};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Matches a word anywhere in `s`, not only as a whole word. The words are lower case, so `s` has
// to be passed through `lower` first.
bool has(const std::string& s, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (s.find(w) != std::string::npos)
            return true;
    return false;
}

/// 0 at the start of a one-shot state, 1 in its middle, 0 again at its end: how far a strike reaches.
float reach(float normalizedTime)
{
    // The clamp makes a state that has played past its end stay at 0: 0.5 gives full reach, while
    // 1.0 and 2.3 both give none.
    const float t = std::clamp(normalizedTime, 0.0f, 1.0f);
    return std::sin(kPi * t);
}

/// Which side strikes: named sides win, else an odd digit in the name is the right side.
int strikingSide(const std::string& name)
{
    if (has(name, {"left", "_l", "l_"}))
        return 0;
    if (has(name, {"right", "_r", "r_"}))
        return 1;
    // The first digit decides: "kick2" strikes with the left, "punch1" and "punch12" with the
    // right. A name without a side or digit falls through to the right.
    for (char c : name)
        if (std::isdigit(static_cast<unsigned char>(c)))
            return (c - '0') % 2 == 0 ? 0 : 1;
    return 1;
}

// Both arms raised with the elbows folded. Callers apply it first and then overwrite what their
// own move changes.
void guard(Pose& p)
{
    for (Limb& a : p.arms)
    {
        a.swing = 0.9f;
        a.spread = 0.15f;
        a.bend = 2.0f;
    }
}

void walk(Pose& p, float speed, double time)
{
    const bool running = speed > 3.0f;
    const float amplitude = running ? 0.9f : std::clamp(0.25f + speed * 0.15f, 0.25f, 0.6f);
    const float stepsPerSecond = running ? 1.6f : 0.9f + 0.2f * std::min(speed, 3.0f);
    // The remainder is taken in double before narrowing, so the phase stays smooth after hours of
    // game time.
    const float phase = static_cast<float>(std::fmod(time * stepsPerSecond, 1.0)) * 2.0f * kPi;
    const float s = std::sin(phase);
    p.legs[0].swing = amplitude * s;
    p.legs[1].swing = -amplitude * s;
    p.legs[0].bend = amplitude * std::max(0.0f, -std::cos(phase)) * 1.2f;
    p.legs[1].bend = amplitude * std::max(0.0f, std::cos(phase)) * 1.2f;
    // Each arm swings against the leg of its own side.
    p.arms[0].swing = -amplitude * 0.8f * s;
    p.arms[1].swing = amplitude * 0.8f * s;
    p.arms[0].bend = p.arms[1].bend = running ? 1.4f : 0.3f;
    p.bodyPitch = running ? 0.18f : 0.04f;
    // Highest as the legs pass each other (sine 0), lowest at the widest stride.
    p.lift = std::abs(std::cos(phase)) * (running ? 0.06f : 0.02f);
}

Pose poseFor(FigureAction action, const std::string& name, const FigureInput& in)
{
    Pose p;
    const float e = reach(in.normalizedTime);
    const auto t = static_cast<float>(std::fmod(in.time, 1000.0));
    switch (action)
    {
    case FigureAction::Idle:
        p.arms[0].spread = p.arms[1].spread = 0.12f + 0.03f * std::sin(t * 2.0f);
        p.arms[0].bend = p.arms[1].bend = 0.15f;
        p.lift = 0.005f * std::sin(t * 2.0f);
        break;
    case FigureAction::Locomotion:
        // The speed has a floor so the state is readable even when the parameter is 0: a "run"
        // gets 4, above the running threshold of 3, and other names get 1.5, a walk.
        walk(p, std::max(in.speed, has(name, {"run", "sprint"}) ? 4.0f : 1.5f), in.time);
        break;
    case FigureAction::Punch:
    {
        guard(p);
        Limb& a = p.arms[strikingSide(name)];
        // At full reach the swing is 0.9 + 0.67 = 1.57 rad, about a quarter turn, and the bend is
        // 0: the arm is straight and level. At both ends of the state it is back in the guard.
        a.swing = 0.9f + 0.67f * e;
        a.bend = 2.0f * (1.0f - e);
        // The sign brings the striking shoulder forward.
        p.bodyTwist = (strikingSide(name) == 0 ? 0.35f : -0.35f) * e;
        break;
    }
    case FigureAction::Kick:
    {
        guard(p);
        Limb& l = p.legs[strikingSide(name)];
        l.swing = 1.45f * e;
        l.bend = 0.9f * (1.0f - e);
        p.bodyPitch = -0.2f * e;
        break;
    }
    case FigureAction::Reaction:
        p.bodyPitch = -0.35f * e;
        p.headPitch = -0.4f * e;
        p.arms[0].spread = p.arms[1].spread = 0.6f * e;
        p.arms[0].swing = p.arms[1].swing = 0.4f * e;
        p.legs[0].swing = 0.2f * e;
        break;
    case FigureAction::Death:
    {
        // The body falls back over its heels and stays down once the state has played.
        const float fall = std::clamp(in.normalizedTime * 1.5f, 0.0f, 1.0f);
        p.bodyPitch = -0.5f * kPi * fall;
        // Lying flat, the body's centre line would be at height 0 with half its thickness below
        // the ground; the lift makes up for that.
        p.lift = 0.12f * fall;
        p.arms[0].spread = p.arms[1].spread = 1.2f * fall;
        p.legs[0].spread = 0.15f * fall;
        p.legs[1].spread = 0.15f * fall;
        break;
    }
    case FigureAction::Fly:
        p.bodyPitch = 0.45f * kPi;
        p.lift = 0.9f + 0.08f * std::sin(t * 2.5f);
        p.arms[1].swing = kPi * 0.95f;
        p.arms[0].swing = 0.2f;
        p.arms[0].spread = 0.25f;
        p.legs[0].bend = 0.25f;
        p.legs[1].bend = 0.1f;
        // The body lies almost level, so the head tips back to look ahead.
        p.headPitch = -0.9f;
        break;
    case FigureAction::Carry:
        if (in.speed > 0.1f)
            walk(p, in.speed, in.time);
        // Set after `walk`, which would otherwise leave the arms swinging.
        p.arms[0].swing = p.arms[1].swing = 1.25f;
        p.arms[0].bend = p.arms[1].bend = 0.5f;
        p.arms[0].spread = p.arms[1].spread = 0.1f;
        break;
    case FigureAction::Jump:
        p.lift = 0.35f * e;
        p.legs[0].swing = p.legs[1].swing = 0.8f * e;
        p.legs[0].bend = p.legs[1].bend = 1.4f * e;
        p.arms[0].swing = p.arms[1].swing = 2.4f * e;
        break;
    case FigureAction::Block:
        guard(p);
        p.arms[0].swing = p.arms[1].swing = 1.3f;
        p.arms[0].bend = p.arms[1].bend = 2.3f;
        break;
    case FigureAction::Aim:
        p.arms[1].swing = 0.5f * kPi;
        p.arms[0].swing = 1.3f;
        p.arms[0].bend = 0.5f;
        // A negative spread turns the left arm inward, towards the aiming one.
        p.arms[0].spread = -0.3f;
        if (in.speed > 0.1f)
        {
            // Walked in a separate pose and copied leg by leg, so the aiming arms and the upright
            // body are not overwritten.
            Pose legs;
            walk(legs, in.speed, in.time);
            p.legs[0] = legs.legs[0];
            p.legs[1] = legs.legs[1];
        }
        break;
    }
    return p;
}

glm::mat4 rotX(float a)
{
    return glm::rotate(glm::mat4(1.0f), a, glm::vec3(1, 0, 0));
}
glm::mat4 rotY(float a)
{
    return glm::rotate(glm::mat4(1.0f), a, glm::vec3(0, 1, 0));
}
glm::mat4 rotZ(float a)
{
    return glm::rotate(glm::mat4(1.0f), a, glm::vec3(0, 0, 1));
}

/// A capsule from a joint down its segment: `joint` is the frame at the joint, the segment hangs
/// along -y.
FigurePart segment(const glm::mat4& joint, float length, float thickness, glm::vec4 color)
{
    FigurePart part;
    part.shape = FigureShape::Capsule;
    part.transform = joint * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -0.5f * length, 0.0f)) *
                     glm::scale(glm::mat4(1.0f), glm::vec3(thickness, 0.5f * length, thickness));
    part.color = color;
    return part;
}
} // namespace

FigureAction classifyState(std::string_view state, float speed)
{
    // The first group with a match wins, and words match inside longer ones. A word added to an
    // early group therefore also captures names meant for the later groups.
    const std::string n = lower(state);
    // Order matters: "DeathHit" is a death, "HitPunch" a reaction, "KickWalk" a kick.
    if (has(n, {"death", "die", "dead", "knockout", "ko_"}))
        return FigureAction::Death;
    if (has(n, {"hit", "react", "hurt", "damage", "stagger", "stun"}))
        return FigureAction::Reaction;
    if (has(n, {"kick"}))
        return FigureAction::Kick;
    if (has(n, {"punch", "attack", "combo", "strike", "jab", "hook", "smash"}))
        return FigureAction::Punch;
    if (has(n, {"fly", "flight", "hover"}))
        return FigureAction::Fly;
    if (has(n, {"carry", "hold", "lift", "pick"}))
        return FigureAction::Carry;
    if (has(n, {"jump", "fall", "land"}))
        return FigureAction::Jump;
    if (has(n, {"block", "guard", "defend"}))
        return FigureAction::Block;
    if (has(n, {"aim", "shoot", "fire", "gun"}))
        return FigureAction::Aim;
    if (has(n, {"walk", "run", "sprint", "move", "locomotion", "jog", "strafe"}))
        return FigureAction::Locomotion;
    // No known word, or an empty name: the speed alone tells moving from standing.
    return speed > 0.1f ? FigureAction::Locomotion : FigureAction::Idle;
}

std::vector<FigurePart> poseFigure(const FigureInput& in)
{
    const std::string name = lower(in.state);
    const Pose p = poseFor(classifyState(in.state, in.speed), name, in);

    const float size = in.big ? 1.6f : 1.0f;
    const float broad = in.big ? 1.25f : 1.0f; ///< a big body is bulkier, not only taller
    const glm::vec4 limb = in.bodyColor;
    const glm::vec4 skin{0.93f, 0.78f, 0.64f, 1.0f};
    const glm::vec4 dark{in.bodyColor.r * 0.55f, in.bodyColor.g * 0.55f, in.bodyColor.b * 0.55f, 1.0f};

    // Character space: feet on the origin, facing +z. The body leans around the feet.
    const glm::mat4 root = glm::scale(glm::mat4(1.0f), glm::vec3(size * broad, size, size * broad)) *
                           glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, p.lift, 0.0f)) * rotX(p.bodyPitch);
    // Thigh and shin take 0.88 of the hip height and leave 0.04 for the shoe. Change them
    // together, or the feet float or sink.
    const float hipY = 0.92f, thigh = 0.44f, shin = 0.44f;
    const float shoulderY = 1.44f, upperArm = 0.3f, forearm = 0.28f;
    const glm::mat4 pelvis = root * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, hipY, 0.0f));
    // The twist turns chest, head and arms; the legs hang from the pelvis and keep their
    // direction.
    const glm::mat4 chest = pelvis * rotY(p.bodyTwist);

    std::vector<FigurePart> parts;
    // Four parts for pelvis, chest, head and visor, and five for each side.
    parts.reserve(14);
    auto box = [&](const glm::mat4& at, glm::vec3 centre, glm::vec3 extent, glm::vec4 color)
    {
        FigurePart part;
        part.shape = FigureShape::Box;
        part.transform = at * glm::translate(glm::mat4(1.0f), centre) * glm::scale(glm::mat4(1.0f), extent);
        part.color = color;
        parts.push_back(part);
    };

    box(pelvis, {0.0f, 0.05f, 0.0f}, {0.34f, 0.18f, 0.2f}, dark);
    box(chest, {0.0f, 0.33f, 0.0f}, {0.38f, 0.46f, 0.22f}, limb);

    FigurePart head;
    head.shape = FigureShape::Sphere;
    head.transform = chest * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.72f, 0.0f)) * rotX(p.headPitch) *
                     glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.02f, 0.0f)) *
                     glm::scale(glm::mat4(1.0f), glm::vec3(0.24f, 0.27f, 0.25f));
    head.color = skin;
    parts.push_back(head);
    // A visor on the face shows which way the figure looks.
    box(chest * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.72f, 0.0f)) * rotX(p.headPitch), {0.0f, 0.05f, 0.11f},
        {0.18f, 0.06f, 0.06f}, dark);

    for (int side = 0; side < 2; ++side)
    {
        const float sx = side == 0 ? -1.0f : 1.0f;
        const Limb& a = p.arms[side];
        // The swing applies first and the spread then tilts it sideways, so an arm swung level
        // points straight ahead whatever its spread. `shoulderY` counts from the feet and the
        // chest frame starts at the hips, hence the difference of 0.52.
        const glm::mat4 shoulder = chest *
                                   glm::translate(glm::mat4(1.0f), glm::vec3(sx * 0.24f, shoulderY - hipY, 0.0f)) *
                                   rotZ(sx * a.spread) * rotX(-a.swing);
        parts.push_back(segment(shoulder, upperArm, 0.1f, limb));
        const glm::mat4 elbow =
            shoulder * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -upperArm, 0.0f)) * rotX(-a.bend);
        parts.push_back(segment(elbow, forearm, 0.09f, skin));

        const Limb& l = p.legs[side];
        const glm::mat4 hip = pelvis * glm::translate(glm::mat4(1.0f), glm::vec3(sx * 0.1f, 0.0f, 0.0f)) *
                              rotZ(sx * l.spread) * rotX(-l.swing);
        parts.push_back(segment(hip, thigh, 0.14f, dark));
        const glm::mat4 knee = hip * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -thigh, 0.0f)) * rotX(l.bend);
        parts.push_back(segment(knee, shin, 0.12f, dark));
        // Placed in the knee's frame, so the shoe turns with the shin; the offset in z lets the
        // toes point forward.
        box(knee, {0.0f, -shin - 0.02f, 0.05f}, {0.11f, 0.07f, 0.24f}, glm::vec4(0.15f, 0.15f, 0.17f, 1.0f));
    }
    return parts;
}
} // namespace zorvel
