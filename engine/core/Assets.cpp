#include "engine/core/Assets.h"

namespace zorvel
{
namespace
{
std::filesystem::path& rootPath()
{
    static std::filesystem::path p = "assets";
    return p;
}
} // namespace

void Assets::setRoot(std::filesystem::path root)
{
    rootPath() = std::move(root);
}

const std::filesystem::path& Assets::root()
{
    return rootPath();
}

std::filesystem::path Assets::pathOf(const char* folder, const std::string& name, const char* extension)
{
    return rootPath() / folder / (name + extension);
}
} // namespace zorvel
