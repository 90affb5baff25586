/*
 * Holds the one asset root, builds file paths under it and reads asset names from scene JSON.
 * Changing the root affects paths built afterwards; assets already cached by name stay as they
 * are.
 */
#include "engine/core/Assets.h"
#include "engine/core/TypeBuilder.h"

#include <nlohmann/json.hpp>

namespace zorvel
{
namespace
{
// A local static is built on first use, so static initialisers elsewhere may call this.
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
bool detail::assetNameFromJson(const Json& j, std::string& name, std::string& err)
{
    if (j.is_null())
    {
        name.clear();
        return true;
    }
    if (!j.is_string())
    {
        err = "expected an asset name, got " + jsonKind(j);
        return false;
    }
    name = j.get<std::string>();
    return true;
}
} // namespace zorvel
