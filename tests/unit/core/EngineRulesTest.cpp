// Rules of the engine that hold whatever the game does: types register in any order, and a broken
// invariant stops the engine at once instead of corrupting a frame.
#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "main/Program.h"

using namespace zorvel;

namespace
{
// Registered in the wrong order on purpose: the derived type and the holder before what they name.
class LateTarget : public Component
{
    ZV_COMPONENT(LateTarget)
};
class LateBase : public Component
{
    ZV_COMPONENT(LateBase)
public:
    int baseField = 3;
};
class EarlyDerived : public LateBase
{
    ZV_COMPONENT(EarlyDerived)
public:
    int ownField = 4;
};
class EarlyHolder : public Component
{
    ZV_COMPONENT(EarlyHolder)
public:
    // A single reference and a list of them are described differently, so the test checks both
    // kinds.
    Ref<LateTarget> target;
    std::vector<Ref<LateTarget>> targets;
    // The body is empty because only the argument's type matters: it must show up as LateTarget in
    // the operation's description.
    void Aim(LateTarget*) {}
};
ZV_DEFINE_TYPE(LateTarget)
ZV_DEFINE_TYPE(LateBase)
ZV_DEFINE_TYPE(EarlyDerived)
ZV_DEFINE_TYPE(EarlyHolder)
void LateTarget::registerType(TypeBuilder<LateTarget>&) {}
void LateBase::registerType(TypeBuilder<LateBase>& t)
{
    t.field("baseField", &LateBase::baseField);
}
void EarlyDerived::registerType(TypeBuilder<EarlyDerived>& t)
{
    // EarlyDerived is added before LateBase, so this names a type that the registry may not know
    // yet.
    t.base<LateBase>();
    t.field("ownField", &EarlyDerived::ownField);
}
void EarlyHolder::registerType(TypeBuilder<EarlyHolder>& t)
{
    t.field("target", &EarlyHolder::target);
    t.field("targets", &EarlyHolder::targets);
    t.operation("Aim", &EarlyHolder::Aim);
}

/// Runs a frame from inside its own per-frame call.
class Reentrant : public Component
{
    ZV_COMPONENT(Reentrant)
public:
    // The world calls this while a frame is running, so the inner frame meets the m_inFrame check.
    // Without that check each inner frame would call update again, without end.
    void update() override { World::get().frame(1.0f / 60.0f); }
};
ZV_DEFINE_TYPE(Reentrant)
void Reentrant::registerType(TypeBuilder<Reentrant>&) {}

class EngineRules : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        registerAllTypes();
        // The five types are added together, so finding one of them means that all are there. This
        // keeps a repeated set-up from adding them twice.
        if (!Registry::find("EarlyDerived"))
        {
            Registry::add<EarlyDerived>("EarlyDerived");
            Registry::add<EarlyHolder>("EarlyHolder");
            Registry::add<LateBase>("LateBase");
            Registry::add<LateTarget>("LateTarget");
            Registry::add<Reentrant>("Reentrant");
            // Comes after the last add, when every type named by another one is present and can be
            // looked up.
            Registry::finish();
        }
    }
    void SetUp() override
    {
        World::get().clear();
        Time::reset();
    }
    void TearDown() override { World::get().clear(); }
};
} // namespace

TEST_F(EngineRules, a_type_may_name_types_registered_after_it)
{
    const TypeInfo* derived = Registry::find("EarlyDerived");
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->base, Registry::find("LateBase"));
    EXPECT_NE(derived->field("baseField"), nullptr) << "the base's fields are inherited";
    EXPECT_TRUE(derived->derivesFrom(typeOf<LateBase>()));

    const TypeInfo* holder = Registry::find("EarlyHolder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->field("target")->kind, "LateTarget");
    EXPECT_EQ(holder->field("targets")->kind, "list of LateTarget");
    ASSERT_EQ(holder->operation("Aim")->argKinds.size(), 1u);
    EXPECT_EQ(holder->operation("Aim")->argKinds[0], "LateTarget");

    // And a scene file loads through the inherited field.
    std::string err;
    GameObject* o = Scenes::get().spawn(
        Json::parse(R"({"name": "D", "components": [{"type": "EarlyDerived", "baseField": 9}]})"), err);
    ASSERT_NE(o, nullptr) << err;
    // The default is 3, so 9 can only have come from the scene's JSON.
    EXPECT_EQ(o->getComponent<EarlyDerived>()->baseField, 9);
}

#if defined(ZORVEL_ASSERTS)
// The death tests need the engine's checks compiled in; without them nothing would stop the
// process at the broken rule.
TEST_F(EngineRules, a_frame_run_from_inside_a_frame_stops_the_engine)
{
    // In this style the child process starts the test binary anew and runs this test from its
    // beginning, instead of going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string err;
    ASSERT_NE(Scenes::get().spawn(Json::parse(R"({"name": "R", "components": [{"type": "Reentrant"}]})"), err), nullptr)
        << err;
    // The frame runs in the child, so the parent survives. The text is a pattern looked for in the
    // child's error output.
    EXPECT_DEATH(World::get().frame(1.0f / 60.0f), "engine invariant broken: !m_inFrame");
}

TEST_F(EngineRules, a_handle_slot_removed_twice_stops_the_engine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameObject* o = World::get().createObject("Gone");
    // The id is copied first, because the object must not be touched once it has been destroyed.
    const SlotId id = o->slotId();
    World::get().destroy(o);
    // The flush completes the destruction and gives up the slot, which makes the remove below the
    // second one.
    World::get().flushDestroyed();
    EXPECT_DEATH(SlotTable::remove(id), "engine invariant broken");
}
#endif
