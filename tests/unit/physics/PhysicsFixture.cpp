/*
 * Registers the engine's types and the probe component before a suite's tests, so that scene JSON
 * can name them.
 */
#include "tests/unit/physics/PhysicsFixture.h"
#include "engine/core/TypeBuilder.h"

namespace zorvel::test
{
ZV_DEFINE_TYPE(PhysicsProbe)

void PhysicsProbe::registerType(TypeBuilder<PhysicsProbe>&) {}

void PhysicsTest::SetUpTestSuite()
{
    registerAllTypes();
    // Runs once per suite in the same process, so the probe may already be there.
    if (!Registry::find("PhysicsProbe"))
        Registry::add<PhysicsProbe>("PhysicsProbe");
}
} // namespace zorvel::test
