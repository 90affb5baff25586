#pragma once
#include "game/world/CutScene.h"

/// The opening sequence of a level, launched on the rescue controller's first frame: the camera
/// tours of level indices 1, 2, 3 and 6, the staged fall of index 4 and the opening scene of index 0.
const CutScene& showsceneSteps();
