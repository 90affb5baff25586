/*
 * Holds the opening sequence of the levels as a table of steps, with no control flow of its own.
 * Step 0 picks a row by level index, and an index without a row, such as 5, ends the routine
 * there. From then on a row runs its actions in order, waits, and jumps to the step number it
 * names, until a row without a wait ends the chain. Camera, time scale and visibility are shared
 * with normal play, so the last row of a chain has to undo what the chain changed.
 */
#include "game/world/showscene.h"

#include "game/world/RescueController.h"

using namespace cutscene;

namespace
{
// Each constant names one object set of the RescueController, and the numbers in the show and hide
// lists pick objects inside that set. Reordering a set therefore changes what the table acts on.
// The sets are not tied to one level each: the last step of level index 0 also shows object 6 of
// Level1.
const Set Level1 = &RescueController::Level1;
const Set LayonGround = &RescueController::LayonGround;
const Set Hangwithwall = &RescueController::Hangwithwall;
const Set Firerescue = &RescueController::Firerescue;
const Set FreeFall = &RescueController::FreeFall;
const Set B_FreeFall = &RescueController::B_FreeFall;
} // namespace

// The table is built on the first call and the same object is returned for the rest of the
// program, so the reference stays valid. Step numbers are jump targets shared by all chains;
// renumbering a row means changing the rows that lead to it. Waits count game seconds, so the time
// scale stretches them: in step 15 a wait of 1.0 at scale 0.1 takes about ten real seconds. For
// level index 2 the camera comes on at 0.5 + 2.0 = 2.5 and goes off at 6.5; the tours of 1, 3 and
// 6 keep the same times.
const CutScene& showsceneSteps()
{
    // clang-format off
    static const CutScene scene{
        // Step 0, by level index: {level, actions in order, wait, next step}.
        {
            {0, {hideControls(), show(B_FreeFall, {0, 1, 2, 6}), hide(B_FreeFall, {7})},        0.1f, 22},
            {1, {show(Firerescue, {0, 1, 2, 3, 4, 5}), arrow(Firerescue, 5)},                 0.5f, 7},
            {2, {show(Level1, {5, 8, 9}), arrow(Level1, 9)},                                   0.5f, 1},
            {3, {show(Hangwithwall, {5, 8, 9}), arrow(Hangwithwall, 9)},                       0.5f, 4},
            {4, {},                                                                            3.0f, 12},
            {6, {},                                                                            2.5f, 10},
        },
        // {step, actions in order, wait, next step}; a row without a wait ends the routine.
        {
            // Camera tours of level indices 1, 2, 3 and 6: the controls stay visible and the hero free.
            {1,  {},                                                                           2.0f, 2},
            {2,  {cameraOn(), follow(Level1, 0, 10, 5)},                                       4.0f, 3},
            {3,  {cameraOff()}},
            {4,  {},                                                                           2.0f, 5},
            {5,  {cameraOn(), follow(Hangwithwall, 0, 10, 5)},                                 4.0f, 6},
            {6,  {cameraOff()}},
            {7,  {},                                                                           2.0f, 8},
            {8,  {cameraOn(), follow(Firerescue, 6, 10, 5)},                                   4.0f, 9},
            {9,  {cameraOff()}},
            {10, {cameraOn(), show(LayonGround, {6, 4}), arrow(LayonGround, 6), follow(LayonGround, 0, 10, 5)},
                                                                                               4.0f, 11},
            {11, {cameraOff()}},

            // Level index 4, the staged fall; the controls stay visible.
            {12, {cameraOn(), show(FreeFall, {0, 2}), placeAtLocalOf(FreeFall, 0, 4), follow(FreeFall, 3, 10, 5)},
                                                                                               0.1f, 13},
            {13, {trigger(FreeFall, 0, "FreeFall")},                                          4.0f, 14},
            {14, {follow(FreeFall, 6, 1, 0, 5, 0), scale(0.4f)},                               2.0f, 15},
            {15, {scale(0.1f)},                                                                1.0f, 16},
            {16, {scale(0.6f)},                                                                4.0f, 17},
            {17, {scale(1.0f)},                                                                1.0f, 18},
            {18, {follow(FreeFall, 7, 5, 1, 2, 3), scale(1.0f)},                               6.0f, 19},
            {19, {scale(0.3f)},                                                                1.0f, 20},
            {20, {follow(FreeFall, 7, 5, 1, 2, 0), scale(1.0f)},                               5.0f, 21},
            {21, {scale(1.0f), cameraOff()}},

            // Level index 0, the opening scene: the controls stay hidden from step 0 to step 31, the
            // joystick is not re-centred at the end and the hero is never locked.
            {22, {hidePlayer(), cameraOn(), follow(B_FreeFall, 12, 5, 1)},                     6.0f, 23},
            {23, {show(B_FreeFall, {13}), nudgeForward(B_FreeFall, 13)},                       1.0f, 24},
            {24, {show(B_FreeFall, {3}), cameraOff()},                                         4.5f, 25},
            {25, {hide(B_FreeFall, {13}), show(B_FreeFall, {15})},                             1.0f, 26},
            {26, {hide(B_FreeFall, {3}), show(B_FreeFall, {4, 23})},                           5.0f, 27},
            {27, {hide(B_FreeFall, {23, 4, 15}), show(B_FreeFall, {5}), trigger(B_FreeFall, 6, "FreeFall")},
                                                                                               1.5f, 28},
            {28, {scale(0.8f), show(B_FreeFall, {20, 19})},                                    2.0f, 29},
            {29, {scale(0.5f)},                                                                1.5f, 30},
            {30, {hide(B_FreeFall, {7}), scale(2.0f)},                                         1.8f, 31},
            {31, {hide(B_FreeFall, {20, 6, 19}), show(B_FreeFall, {21}), showPlayer(), carry(), show(Level1, {6}),
                  scale(1.0f), showUIcanvas(), putPlayerAtPose(B_FreeFall, 22), arrow(B_FreeFall, 21)}},
        },
    };
    // clang-format on
    return scene;
}
