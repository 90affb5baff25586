// Blow sounds of the health rules: which list a blow draws from, and silence when the list is empty.
// The sounds play at the listener, where no script can hear them, so the played clips are read here.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Automation.h"
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "main/Program.h"

using namespace zorvel;

namespace
{
/// A body that fights back with sounds: trigger blows and amounts from "punch", collision blows and
/// the death from GUNHIT. A fist on its relay and a gun aimed at it deal the two kinds of blow.
std::string bodyTree(const std::string& gunhit)
{
    return R"(spawn {"name":"Arena","children":[)"
           R"({"name":"Body","tag":"Player","components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},)"
           R"({"type":"Animator"},{"type":"Health_Bar","HP":100,"EnemyTag":"Enemy","clips":["punch"],"gunhitclips":[)" +
           gunhit +
           R"(]}],"children":[{"name":"Relay","position":[0,1,0],"components":[{"type":"BoxCollider","size":[1,1,0.5]},)"
           R"({"type":"HitBoxEnemy","parentobj":"Body"}]}]},)"
           R"({"name":"Fist","tag":"Hit","position":[0,1,0.2],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.2,"enabled":false}]},)"
           R"({"name":"bullet_normal","tag":"Hit","active":false,"position":[0,-20,0],"components":[{"type":"Rigidbody","useGravity":false},)"
           R"({"type":"SphereCollider","radius":0.1},{"type":"damageGiver","DamageToGive":1}]},)"
           R"({"name":"Gun","position":[0,1,-3],"components":[{"type":"ProjectileLauncher","projectile":"bullet_normal","projectileLifetime":0.4}]}]})"
           "\nframes 1\n";
}

const char* const kTriggerBlow = "set /Arena/Fist:SphereCollider.enabled true\nsteps 2\n";
const char* const kBulletBlow = "call /Arena/Gun Fire\ngame-seconds 0.3\n";
const char* const kAmountBlow = "call /Arena/Body:Health_Bar OnHit 5\n";
const char* const kDeath = "call /Arena/Body:Health_Bar Die\n";

struct SoundCase
{
    const char* what;
    std::string gunhitclips;
    std::string blows;
    std::vector<std::string> heard;
};

class BlowSoundsTest : public ::testing::TestWithParam<SoundCase>
{
protected:
    static void SetUpTestSuite()
    {
        registerAllTypes();
        std::string err;
        ASSERT_TRUE(initAssets(std::filesystem::path(ZORVEL_SOURCE_DIR) / "assets", err)) << err;
    }
    void SetUp() override
    {
        World::get().clear();
        Time::reset();
        Log::setEcho(false);
        Audio::playedAtPoint().clear();
    }
    void TearDown() override
    {
        World::get().clear();
        Log::setEcho(true);
    }
};

TEST_P(BlowSoundsTest, each_blow_plays_one_clip_of_its_own_list_at_the_listener)
{
    const SoundCase& c = GetParam();
    std::istringstream script(bodyTree(c.gunhitclips) + c.blows);
    std::ostringstream out;
    ASSERT_EQ(runScript(script, "sounds.zs", out, engineServices()), 0) << out.str();
    EXPECT_EQ(Audio::playedAtPoint(), c.heard) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    HealthRules, BlowSoundsTest,
    ::testing::Values(SoundCase{"a trigger blow sounds from clips", R"("hit")", kTriggerBlow, {"punch"}},
                      SoundCase{"an amount sounds from clips", R"("hit")", kAmountBlow, {"punch"}},
                      SoundCase{"a bullet's collision blow sounds from gunhitclips", R"("hit")", kBulletBlow, {"hit"}},
                      SoundCase{"the death sounds from gunhitclips", R"("hit")", kDeath, {"hit"}},
                      SoundCase{"with gunhitclips empty a collision blow is silent", "", kBulletBlow, {}},
                      SoundCase{"with gunhitclips empty the death is silent", "", kDeath, {}},
                      SoundCase{"a corpse struck again makes no second death sound",
                                R"("hit")",
                                std::string(kDeath) + kDeath + kBulletBlow,
                                {"hit"}}));
} // namespace
