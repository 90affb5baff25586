// Removing roots one by one takes one step each, however many there are: a million roots made in
// the active scene are destroyed from the first made (each one then sits at the front of the list),
// a million more go with the scene's clear, and the world is left empty. The test's time limit is
// the bound: a removal that walked the list would take hours here, this takes seconds.
//
// usage: zorvel_limits_roots [ROOTS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "main/Program.h"

int main(int argc, char** argv)
{
    using namespace zorvel;
    const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
    if (count <= 0 || !registerAllTypes())
        return 2;
    World& w = World::get();
    std::vector<GameObject*> made;
    made.reserve(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i)
        made.push_back(w.createObject("R"));
    // The times are printed as figures only; the bound is the test's time limit.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point t0 = Clock::now();
    for (GameObject* o : made)
        w.destroy(o);
    w.flushDestroyed();
    const double destroyS = std::chrono::duration<double>(Clock::now() - t0).count();
    const std::size_t afterDestroy = w.roots().size();
    for (long i = 0; i < count; ++i)
        w.createObject("S");
    const Clock::time_point t1 = Clock::now();
    w.unloadScene(w.activeScene());
    const double clearS = std::chrono::duration<double>(Clock::now() - t1).count();
    const std::size_t afterClear = w.roots().size();
    std::printf("roots: %ld destroyed one by one in %.2f s (%zu left), %ld cleared with their scene in %.2f s (%zu "
                "left)\n",
                count, destroyS, afterDestroy, count, clearS, afterClear);
    w.clear();
    return afterDestroy == 0 && afterClear == 0 ? 0 : 1;
}
