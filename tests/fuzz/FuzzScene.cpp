// The scene file loader must refuse any malformed file with a message and never crash on it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "tests/fuzz/FuzzTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = zorvel::registerFuzzTypes();
    if (!ready)
        __builtin_trap(); // the fixture's types clash with the build's
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string name, err;
    std::vector<zorvel::GameObject*> roots;
    if (zorvel::SceneLoader::parseText(text, "fuzz.json", name, roots, err))
        zorvel::SceneLoader::discard(roots);
    else if (err.empty())
        __builtin_trap(); // a refusal must say why
    return 0;
}
