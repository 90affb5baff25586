/*
 * Linear lookups in the step tables; with duplicate numbers the earlier row wins, and returned
 * pointers refer into the vectors.
 */
#include "game/world/CutScene.h"

const CutScene::Step* CutScene::first(int levelIndex) const
{
    for (const Step& s : firstSteps)
        if (s.at == levelIndex)
            return &s;
    return nullptr;
}

const CutScene::Step* CutScene::step(int number) const
{
    for (const Step& s : steps)
        if (s.at == number)
            return &s;
    return nullptr;
}
