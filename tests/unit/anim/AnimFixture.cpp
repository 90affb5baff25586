/*
 * Puts the animator tests in a known world and drives it by hand. Registration runs at suite start
 * and must come before any spawn, since the JSON names components by their registered types. SetUp
 * and TearDown then clear the shared world, clock and log around a test, which spawns an actor and
 * steps frames while probes record the events they receive.
 */
#include "tests/unit/anim/AnimFixture.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "main/Program.h"

namespace zorvel::animtest
{
ZV_DEFINE_TYPE(EventProbe)
ZV_DEFINE_TYPE(WrongProbe)

void EventProbe::registerType(TypeBuilder<EventProbe>& t)
{
    t.operation("AttackStart", &EventProbe::AttackStart);
    t.operation("Step", &EventProbe::Step);
    t.operation("Say", &EventProbe::Say);
}

void EventProbe::note(std::string what)
{
    // The time is noted before play() can change it; -1 marks a probe with no Animator beside it.
    Animator* a = getComponent<Animator>();
    calls.push_back({std::move(what), a ? a->normalizedTime() : -1.0f});
    if (a && !playOnFirstCall.empty())
    {
        a->play(playOnFirstCall);
        // Emptied after use, so later calls are only recorded.
        playOnFirstCall.clear();
    }
}

// AttackStart and Say take an int here, unlike in EventProbe, so the names match while the
// arguments do not; Step has the same signature in both.
void WrongProbe::registerType(TypeBuilder<WrongProbe>& t)
{
    t.operation("AttackStart", &WrongProbe::AttackStart);
    t.operation("Step", &WrongProbe::Step);
    t.operation("Say", &WrongProbe::Say);
}

namespace
{
/// Only what root motion reaches through reflection: the velocity and the kinematic switch.
class StandInBody : public Component
{
    ZV_COMPONENT(StandInBody)
public:
    glm::vec3 velocity{0.0f};
    bool useGravity = true;
    bool isKinematic = false;
};
ZV_DEFINE_TYPE(StandInBody)
void StandInBody::registerType(TypeBuilder<StandInBody>& t)
{
    t.field("useGravity", &StandInBody::useGravity);
    t.field("isKinematic", &StandInBody::isKinematic);
    t.field("velocity", &StandInBody::velocity, Field::Private);
}
} // namespace

void registerTypes()
{
    registerAllTypes();
    Assets::setRoot(ZORVEL_SOURCE_DIR "/assets");
    // Several suites in one process may run this, so the names are added only when absent.
    if (!Registry::find("AnimEventProbe"))
    {
        Registry::add<EventProbe>("AnimEventProbe");
        Registry::add<WrongProbe>("AnimWrongProbe");
    }
    if (!Registry::find("Rigidbody"))
        Registry::add<StandInBody>("Rigidbody");
}

void AnimTest::SetUp()
{
    World::get().clear();
    Time::reset();
    Log::setEcho(false);
    Log::clearCaptured();
}

void AnimTest::TearDown()
{
    World::get().clear();
    Time::reset();
    Log::clearCaptured();
    Log::setEcho(true);
}

GameObject* AnimTest::spawn(const std::string& json)
{
    std::string err;
    // EXPECT rather than ASSERT, because ASSERT needs a void function; the caller still gets the
    // null.
    GameObject* o = Scenes::get().spawn(Json::parse(json), err);
    EXPECT_NE(o, nullptr) << err;
    return o;
}

Animator* AnimTest::actor(const std::string& controller, const std::string& more)
{
    GameObject* o = spawn(R"({"name": "Actor", "components": [{"type": "Animator", "controller": ")" + controller +
                          "\"}" + (more.empty() ? "" : ", " + more) + "]}");
    return o ? o->getComponent<Animator>() : nullptr;
}

void AnimTest::frames(int n, float dt)
{
    for (int i = 0; i < n; ++i)
        World::get().frame(dt);
}

double AnimTest::gameSecondsUntil(const std::function<bool()>& done, double limit)
{
    // The condition is tested before the first frame, so one that already holds gives 0.
    const double start = Time::time;
    while (!done())
    {
        if (Time::time - start > limit)
            return -1.0;
        World::get().frame(kDt);
    }
    return Time::time - start;
}
} // namespace zorvel::animtest
