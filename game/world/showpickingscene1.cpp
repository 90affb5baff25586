#include "game/world/showpickingscene1.h"

#include "game/world/RescueController.h"

using namespace cutscene;

namespace
{
const Set Firerescue = &RescueController::Firerescue;
} // namespace

const CutScene& showpickingscene1Steps()
{
    // clang-format off
    static const CutScene scene{
        // Step 0: on any level but index 1 the routine ends.
        {
            {1, {hideControls()},                                                              0.1f, 1},
        },
        // {step, actions in order, wait, next step}; a row without a wait ends the routine.
        {
            {1, {hidePlayer(), show(Firerescue, {8}), trigger(Firerescue, 8, "Fireanim"), cameraOn(),
                 follow(Firerescue, 9, 5, 1), lock()},                                         2.4f, 2},
            // Nothing sets the scale back: play goes on at 0.7 until the level flow sets it.
            {2, {scale(0.7f)},                                                                 2.6f, 3},
            {3, {hide(Firerescue, {8}), cameraOff(), showPlayer(), putPlayerAt(Firerescue, 7), handBack(Firerescue, 7),
                 recentreJoystick(), hide(Firerescue, {2, 3}), show(Firerescue, {17, 15, 10}), arrow(Firerescue, 10),
                 carry()}},
        },
    };
    // clang-format on
    return scene;
}
