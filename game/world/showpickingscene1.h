#pragma once
#include "game/world/CutScene.h"

/// The second fire cut-scene of level index 1, launched by its third destination.
const CutScene& showpickingscene1Steps();
