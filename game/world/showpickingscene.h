#pragma once
#include "game/world/CutScene.h"

/// The pick-up cut-scene of level indices 2 and 3 and the first fire cut-scene of index 1, launched
/// by the first destination; it also holds the lying-person chain of index 6, which no destination
/// launches.
const CutScene& showpickingsceneSteps();
