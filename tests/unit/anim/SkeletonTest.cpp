// Skinned bodies without a window: the rig files, the clip each state plays, fades, overlays, and
// the objects that follow bones (the hit volumes of the fights).
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "tests/unit/anim/AnimFixture.h"

using namespace zorvel;
using namespace zorvel::animtest;

namespace
{
class SkeletonTest : public AnimTest
{
protected:
    /// A body: an object with the controller's animator and a child with a skinned body on the rig.
    static GameObject* character(const std::string& controller, const std::string& rig = "rig_human",
                                 const std::string& extraChildren = "")
    {
        // The pieces are joined as plain JSON text without escaping. extraChildren follows the
        // "Body" object directly, so it must begin with a comma if it is not empty. "Body"
        // therefore stays child 0 and further children start at 1, which the follower test relies
        // on.
        return spawn(R"({"name": "Fighter", "components": [{"type": "Animator", "controller": ")" + controller +
                     R"("}], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer",
                     "model": "guard", "rig": ")" +
                     rig + "\"}]}" + extraChildren + "]}");
    }
    // Passes a null object through as a null body, so a failed spawn can be reported by the
    // caller.
    static SkinnedMeshRenderer* bodyOf(GameObject* o)
    {
        return o ? o->getComponentInChildren<SkinnedMeshRenderer>() : nullptr;
    }
    /// Where a bone is in the world now.
    static glm::vec3 bone(const SkinnedMeshRenderer* s, const char* name)
    {
        // The fourth column of the matrix holds the translation, which is the bone's origin in the
        // world.
        return glm::vec3(s->boneToWorld(s->boneIndex(name))[3]);
    }
};

// Builds the text of a controller with states "A" and "B" around one motion. The motion is pasted
// in as raw JSON, so a clip's name needs its own quotes, and top adds further top-level keys after
// the states. The parameters cover int, float and bool, so a case can name one of the wrong type.
std::string withMotion(const std::string& motion, const std::string& top = "")
{
    return R"({"parameters": [{"name": "N", "type": "int"}, {"name": "Speed", "type": "float"},
                              {"name": "On", "type": "bool"}],
               "states": [{"name": "A", "motion": )" +
           motion + R"(, "transitions": [{"to": "B", "exitTime": 1, "fade": 0.2}]}, {"name": "B"}])" +
           (top.empty() ? "" : ", " + top) + "}";
}
} // namespace

TEST_F(SkeletonTest, the_rig_file_reads_as_its_skeleton_and_clips)
{
    std::string err;
    auto rig = Assets::load<Rig>("rig_human", err);
    ASSERT_TRUE(rig) << err;
    const int hand = rig->findBone("RightHand");
    ASSERT_GE(hand, 0);
    // The hand hangs from the lower arm, the upper arm and the chest, in that order up the tree.
    const char* chain[] = {"RightLowerArm", "RightUpperArm", "Chest", "Spine", "Hips"};
    // Follows the parent links upward from the hand. The index is checked in each round before it
    // is used, because a bone without a parent has none to give.
    int b = hand;
    for (const char* up : chain)
    {
        b = rig->data.bones[static_cast<std::size_t>(b)].parent;
        ASSERT_GE(b, 0);
        EXPECT_EQ(rig->data.bones[static_cast<std::size_t>(b)].name, up);
    }
    LocalPose rest;
    rig->rest(rest);
    std::vector<glm::mat4> model;
    // rest() gives each bone relative to its parent; compose() multiplies down the tree into
    // matrices relative to the model, where heights can be read off.
    rig->compose(rest, model);
    // At rest the figure stands 1.8 m tall, feet on the ground, the hands hanging at the hips.
    EXPECT_NEAR(model[static_cast<std::size_t>(rig->findBone("Hips"))][3].y, 0.95f, 1e-4f);
    EXPECT_NEAR(model[static_cast<std::size_t>(hand)][3].y, 0.88f, 1e-4f);
    EXPECT_NEAR(model[static_cast<std::size_t>(hand)][3].x, 0.2f, 1e-4f);
    for (const char* clip : {"Idle", "Walk", "Run", "Sprint", "Combo1", "Combo6", "Reaction6", "Death", "Fly", "Hover",
                             "Carry", "Spray", "Transform", "Aim", "Fire", "ZombieWalk"})
        EXPECT_GE(rig->findClip(clip), 0) << clip;

    auto robot = Assets::load<Rig>("rig_robot", err);
    ASSERT_TRUE(robot) << err;
    LocalPose big;
    robot->rest(big);
    // Overwrites the matrices of the human rig, so from here on they may be indexed only with
    // bones found in the robot.
    robot->compose(big, model);
    // The robot is the same figure at 1.5 times the size: hips at 0.95 x 1.5 = 1.425 m.
    EXPECT_NEAR(model[static_cast<std::size_t>(robot->findBone("Hips"))][3].y, 0.95f * 1.5f, 1e-3f);
    EXPECT_EQ(robot->data.clips.size(), rig->data.clips.size());
}

TEST_F(SkeletonTest, every_shipped_controller_finds_its_clips_in_both_rigs)
{
    for (const char* controller : {"char_hero", "char_guard", "char_zombie", "char_gangster", "char_guard_shooter",
                                   "char_civilian", "player_locomotion"})
        for (const char* rig : {"rig_human", "rig_robot"})
        {
            // Emptied before the spawn, so any line found afterwards belongs to this pair of
            // controller and rig. The frame that follows lets complaints from the first update
            // come in too.
            Log::clearCaptured();
            GameObject* o = character(controller, rig);
            ASSERT_NE(o, nullptr) << controller << " on " << rig;
            frames(1);
            // The message is built only when the check fails, so front() is not called on an empty
            // log.
            EXPECT_TRUE(Log::captured().empty()) << controller << " on " << rig << ": " << Log::captured().front();
            World::get().destroy(o);
            frames(1);
        }
}

TEST_F(SkeletonTest, motions_fades_and_overlays_read_and_bad_ones_are_refused_naming_the_place)
{
    std::string err;
    auto c = AnimatorController::parse(
        withMotion(R"({"param": "Speed", "blend": [[0, "Idle"], [1.5, "Walk"]]})",
                   R"("overlays": [{"param": "On", "clip": "Carry", "bone": "Spine", "states": ["B"]}])"),
        err);
    // "B" is stored as its index in the list of states, 1, since "A" is 0. Blend points are split
    // into two lists of equal length, clip i belonging to value i.
    ASSERT_TRUE(c) << err;
    const AnimatorMotion& m = c->states[0].motion;
    EXPECT_EQ(m.kind, AnimatorMotion::Kind::Blend);
    EXPECT_EQ(m.clips, (std::vector<std::string>{"Idle", "Walk"}));
    EXPECT_EQ(m.at, (std::vector<float>{0.0f, 1.5f}));
    EXPECT_FLOAT_EQ(c->states[0].transitions[0].fade, 0.2f);
    ASSERT_EQ(c->overlays.size(), 1u);
    EXPECT_EQ(c->overlays[0].states, (std::vector<int>{1}));

    struct Case
    {
        std::string text;
        const char* mustMention;
    };
    // A pick chooses by an int parameter, a blend needs values in rising order: in [1, 0] it is
    // the second point, index 1, that breaks the order and is named. Overlays are switched by a
    // bool. Each expected text is a part of the message, in most cases with the place where it
    // went wrong.
    const Case cases[] = {
        {withMotion("3"), "states[0] \"A\".motion: \"motion\" must be a clip's name or an object, got an int"},
        {withMotion(R"({"param": "N", "pick": []})"), "\"pick\" must be a list of clips"},
        {withMotion(R"({"param": "Speed", "pick": ["Idle"]})"), "\"Speed\" must be a int parameter"},
        {withMotion(R"({"param": "Nope", "pick": ["Idle"]})"), "unknown parameter \"Nope\""},
        {withMotion(R"({"param": "Speed", "blend": [[1, "Walk"], [0, "Idle"]]})"),
         "states[0] \"A\".motion.blend[1]: blend points must rise"},
        {withMotion(R"({"param": "Speed", "blend": [["fast", "Walk"]]})"), "a blend point is [parameter value, clip]"},
        {withMotion(R"({"param": "Speed"})"), "needs \"pick\" or \"blend\""},
        {withMotion(R"({"param": "N", "pick": ["Idle"], "mix": 1})"), "unknown key \"mix\""},
        {withMotion(R"("")"), "a clip must be named by a text"},
        {withMotion(R"("Idle")", R"("overlays": [{"param": "N", "clip": "Carry", "bone": "Spine"}])"),
         "overlays[0]: \"N\" must be a bool parameter"},
        {withMotion(R"("Idle")", R"("overlays": [{"param": "On", "clip": "Carry", "bone": "Spine", "states": ["C"]}])"),
         "overlays[0].states[0]: unknown state \"C\""},
        {withMotion(R"("Idle")", R"("overlays": [{"param": "On", "clip": "Carry"}])"), "overlays[0]: missing \"bone\""},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "exitTime": 1, "fade": -1}]}]})",
         "\"fade\" must not be negative"},
    };
    for (const Case& k : cases)
    {
        // Cleared so that a message left by the case before cannot satisfy this one.
        err.clear();
        EXPECT_EQ(AnimatorController::parse(k.text, err), nullptr) << k.text;
        EXPECT_NE(err.find(k.mustMention), std::string::npos) << "wanted: " << k.mustMention << "\nerror was: " << err;
    }
}

TEST_F(SkeletonTest, a_body_whose_rig_lacks_a_clip_its_controller_names_fails_the_load_naming_both)
{
    std::string err;
    // The controller parses without complaint, because by itself it knows no rig. The missing clip
    // can show only when a body brings the two together.
    auto bad = AnimatorController::parse(withMotion(R"("Moonwalk")"), err);
    ASSERT_TRUE(bad) << err;
    // Stored under a name so that the scene text below can refer to it like a controller from a
    // file.
    Assets::put<AnimatorController>("test_moonwalk", bad);
    err.clear();
    GameObject* o = Scenes::get().spawn(Json::parse(R"({"name": "Dancer", "components": [
        {"type": "Animator", "controller": "test_moonwalk"}], "children": [{"name": "Body", "components": [
        {"type": "SkinnedMeshRenderer", "model": "guard", "rig": "rig_human"}]}]})"),
                                        err);
    EXPECT_EQ(o, nullptr);
    EXPECT_NE(err.find("rig \"rig_human\" has no clip \"Moonwalk\" (state \"A\" of controller \"test_moonwalk\")"),
              std::string::npos)
        << err;
}

TEST_F(SkeletonTest, a_state_picks_its_clip_by_the_number_it_began_with_and_keeps_it)
{
    // The combo's punch (1) swings the right hand out; its kick (4) lifts the right foot. Both keep
    // their clip after the number resets a tenth of a second in.
    struct Case
    {
        int hitNumber;
        const char* limb;
        float minForward; ///< m ahead of the body the limb reaches at the blow
    };
    for (const Case& k : {Case{1, "RightHand", 0.55f}, Case{4, "RightFoot", 0.6f}})
    {
        GameObject* o = character("char_hero");
        Animator* a = o->getComponent<Animator>();
        SkinnedMeshRenderer* s = bodyOf(o);
        // A few frames of standing, so that the limb's starting place is taken from a settled
        // pose.
        frames(4);
        const glm::vec3 before = bone(s, k.limb);
        a->setInteger("HitNumber", k.hitNumber);
        a->setTrigger("HitTrigger");
        frames(7); // 0.11 s
        // The state began with the number set and is now about 0.11 s old. If the clip were chosen
        // anew in each frame, the number 0 would switch it here and the limb would miss its reach.
        a->setInteger("HitNumber", 0);
        // The body stands unturned at the origin, so z is the distance ahead of it. Starting at -1
        // lets the first sample replace it, and the loop keeps the furthest point until the state
        // ends.
        float reach = -1.0f;
        while (a->isName("Attack"))
        {
            reach = std::max(reach, bone(s, k.limb).z);
            frames(1);
        }
        EXPECT_GT(reach, k.minForward) << "HitNumber " << k.hitNumber;
        EXPECT_LT(before.z, 0.2f) << k.limb << " starts by the body";
        World::get().destroy(o);
        frames(1);
    }
}

TEST_F(SkeletonTest, locomotion_blends_by_speed_and_a_new_state_fades_in)
{
    GameObject* o = character("char_hero");
    Animator* a = o->getComponent<Animator>();
    SkinnedMeshRenderer* s = bodyOf(o);
    frames(8);
    // Standing, the feet are side by side; running, one is well ahead of the other.
    const float standing = std::abs(bone(s, "LeftFoot").z - bone(s, "RightFoot").z);
    EXPECT_LT(standing, 0.05f);
    a->setFloat("Speed", 1.0f);
    // The feet pass each other in every stride, so a single frame could catch them side by side.
    // The largest gap over a second is what tells running from standing.
    float stride = 0.0f;
    for (int i = 0; i < 64; ++i)
    {
        frames(1);
        stride = std::max(stride, std::abs(bone(s, "LeftFoot").z - bone(s, "RightFoot").z));
    }
    EXPECT_TRUE(a->isName("Movement"));
    EXPECT_GT(stride, 0.5f);

    // Landing from flight fades over the transition's 0.15 s: a frame after the state changes the
    // head is still out in front where flight had it, and some frames later it is over the feet.
    a->setFloat("Speed", 1.0f); // flying forward, not hovering
    a->setBool("Fly", true);
    frames(64);
    ASSERT_TRUE(a->isName("Fly"));
    const float flying = bone(s, "Head").z;
    EXPECT_GT(flying, 0.4f);
    a->setBool("Fly", false);
    a->setFloat("Speed", 0.0f);
    frames(1);
    ASSERT_TRUE(a->isName("Idle"));
    // One frame is 1/64 s, about a tenth of the 0.15 s fade, so most of the flying pose must
    // remain. A change without a fade would put the head over the feet at once.
    EXPECT_GT(bone(s, "Head").z, 0.7f * flying);
    // 16 frames are 0.25 s, which is past the end of the fade.
    frames(16);
    EXPECT_LT(std::abs(bone(s, "Head").z), 0.1f);
}

TEST_F(SkeletonTest, the_carry_overlay_raises_the_arms_only_while_the_flag_holds_and_not_in_a_blow)
{
    GameObject* o = character("char_hero");
    Animator* a = o->getComponent<Animator>();
    SkinnedMeshRenderer* s = bodyOf(o);
    frames(8);
    const float hanging = bone(s, "RightHand").y;
    a->setBool("carrystate", true);
    frames(32);
    const float carrying = bone(s, "RightHand").y;
    // Above 1.6 m the hand is near the top of a figure of 1.8 m, against less than 1 m when it
    // hangs.
    EXPECT_GT(carrying, 1.6f);
    EXPECT_LT(hanging, 1.0f);
    a->setInteger("HitNumber", 1);
    // The flag stays set during the blow. The hand must come down all the same, because the
    // overlay is not applied in the attack state.
    a->setTrigger("HitTrigger");
    frames(32);
    EXPECT_TRUE(a->isName("Attack"));
    EXPECT_LT(bone(s, "RightHand").y, 1.6f) << "the jab is thrown from the shoulder, not held overhead";
    a->setInteger("HitNumber", 0);
    // Gives the blow a second to end before the flag is dropped, so the last check sees the arm
    // return to its hanging place and not the tail of the jab.
    frames(64);
    a->setBool("carrystate", false);
    frames(32);
    EXPECT_NEAR(bone(s, "RightHand").y, hanging, 0.05f);
}

TEST_F(SkeletonTest, a_bone_follower_rides_the_active_body_and_keeps_the_facing_it_is_told)
{
    // The order fixes the indices used below: "Body" 0, "Big" 1, "Fist" 2, "Marker" 3. The big
    // body starts inactive, so two bodies exist but one shows.
    GameObject* o = character("char_hero", "rig_human", R"(,
        {"name": "Big", "active": false, "components": [{"type": "SkinnedMeshRenderer", "model": "robot_hulk",
         "rig": "rig_robot"}]},
        {"name": "Fist", "components": [{"type": "BoneFollower", "bone": "RightHand", "offset": [0, -0.07, 0],
         "followRotation": false}]},
        {"name": "Marker", "components": [{"type": "BoneFollower", "bone": "Chest"}]})");
    ASSERT_NE(o, nullptr);
    o->setPosition({5.0f, 0.0f, 2.0f});
    // Moved and turned away from the defaults, so a follower that mixed up local and world space
    // would land in the wrong place.
    o->setEulerAngles({0.0f, 90.0f, 0.0f}); // facing +x
    frames(4);
    GameObject* fist = o->children()[2];
    GameObject* marker = o->children()[3];
    SkinnedMeshRenderer* small = bodyOf(o);
    const glm::vec3 hand = bone(small, "RightHand");
    // The offset's length is compared, not its direction, since the direction depends on how the
    // hand is turned.
    EXPECT_NEAR(glm::distance(fist->position(), hand), 0.07f, 1e-3f);
    EXPECT_NEAR(fist->rotation().y, o->rotation().y, 1e-4f) << "a volume that keeps the body's facing";
    EXPECT_NEAR(glm::distance(marker->position(), bone(small, "Chest")), 0.0f, 1e-4f);

    // The large form: the small body goes, the big one shows, and the fist rides the big hand.
    o->children()[0]->setActive(false);
    // Only the active flags change; the followers are told nothing and must find the showing body
    // by themselves.
    o->children()[1]->setActive(true);
    frames(2);
    SkinnedMeshRenderer* big = o->children()[1]->getComponent<SkinnedMeshRenderer>();
    // The wide tolerance around 0.105 m accepts the offset both as given, 0.07, and scaled with
    // the big body.
    EXPECT_NEAR(glm::distance(fist->position(), bone(big, "RightHand")), 0.07f * 1.5f, 0.11f);
    // The two chests are at least 0.4 m apart in height, so the marker's match below to 1e-4 can
    // only come from the big one.
    EXPECT_GT(bone(big, "Chest").y, bone(small, "Chest").y + 0.4f);
    EXPECT_NEAR(marker->position().y, bone(big, "Chest").y, 1e-4f);
}
