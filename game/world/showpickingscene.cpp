#include "game/world/showpickingscene.h"

#include "game/world/RescueController.h"

using namespace cutscene;

namespace
{
const Set Level1 = &RescueController::Level1;
const Set LayonGround = &RescueController::LayonGround;
const Set Hangwithwall = &RescueController::Hangwithwall;
const Set Firerescue = &RescueController::Firerescue;
} // namespace

const CutScene& showpickingsceneSteps()
{
    // clang-format off
    static const CutScene scene{
        // Step 0, by level index: {level, actions in order, wait, next step}.
        {
            {2, {hideControls()},                                                              0.1f, 1},
            {3, {hideControls()},                                                              0.1f, 6},
            {1, {hideControls()},                                                              0.1f, 12},
            // No destination launches this chain; it runs only when the scene starts the routine by name.
            {6, {cameraOn(), follow(LayonGround, 1, 10, 5), hideControls(), lock()},           1.0f, 15},
        },
        // {step, actions in order, wait, next step}; a row without a wait ends the routine.
        {
            // Level index 2: the boy is picked up, in slow motion from 3.1 to 5.4 game seconds.
            {1,  {hidePlayer(), show(Level1, {3}), trigger(Level1, 3, "boyanim"), cameraOn(), follow(Level1, 1, 5, 1),
                  lock()},                                                                     3.1f, 2},
            {2,  {scale(0.2f)},                                                                1.3f, 3},
            {3,  {scale(0.7f), hide(Level1, {5}), show(Level1, {4}), showPlayer(), show(Level1, {6}), carry()},
                                                                                               1.0f, 4},
            {4,  {scale(1.0f), follow(Level1, 2, 10, 5)},                                      2.0f, 5},
            {5,  {hide(Level1, {8, 3}), cameraOff(), show(Level1, {7}), handBack(Level1, 7), recentreJoystick()}},

            // Level index 3: the person hanging from the wall.
            {6,  {hidePlayer(), lock(), show(Hangwithwall, {3}), trigger(Hangwithwall, 3, "hanganim"), cameraOn(),
                  follow(Hangwithwall, 1, 5, 1)},                                              2.4f, 7},
            {7,  {scale(0.2f)},                                                                0.4f, 8},
            {8,  {scale(0.7f)},                                                                1.0f, 9},
            {9,  {hide(Hangwithwall, {5}), show(Hangwithwall, {4}), showPlayer(), show(Hangwithwall, {6}), carry()},
                                                                                               1.0f, 10},
            {10, {scale(1.0f), follow(Hangwithwall, 2, 10, 5)},                                2.0f, 11},
            {11, {hide(Hangwithwall, {8, 3}), cameraOff(), show(Hangwithwall, {7}), handBack(Hangwithwall, 7),
                  recentreJoystick()}},

            // Level index 1, the first fire cut-scene. It leaves the world at time scale 0.7.
            {12, {hidePlayer(), show(Firerescue, {8}), trigger(Firerescue, 8, "Fireanim"), cameraOn(),
                  follow(Firerescue, 9, 5, 1), lock()},                                        2.4f, 13},
            {13, {scale(0.7f)},                                                                2.6f, 14},
            {14, {hide(Firerescue, {8}), cameraOff(), showPlayer(), putPlayerAt(Firerescue, 7), show(Firerescue, {11, 19}),
                  fireMsgLater(), handBack(Firerescue, 7), recentreJoystick(), hide(Firerescue, {0, 1, 16}),
                  show(Firerescue, {18})}},

            // Level index 6, the person lying on the ground; the joystick is not re-centred at its end.
            {15, {putPlayerAtPose(LayonGround, 2), playerTrigger("rescue")},                   2.0f, 16},
            {16, {attachTo(LayonGround, 4, 3)},                                                1.0f, 17},
            {17, {hide(LayonGround, {4}), show(LayonGround, {5}), carry(), hide(LayonGround, {6}), show(LayonGround, {7}),
                  handBack(LayonGround, 7)}},
        },
    };
    // clang-format on
    return scene;
}
