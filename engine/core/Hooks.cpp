/*
 * Holds the single program-wide instance of each hook. They all start empty, and calling an empty
 * std::function throws, so a caller tests a hook first; assigning one replaces whatever was
 * installed before.
 */
#include "engine/core/Hooks.h"

namespace zorvel
{
std::function<bool(GameObject*, bool&, std::string&)> Hooks::pressButton;
std::function<bool(const std::vector<std::string>&, std::string&)> Hooks::input;
std::function<bool(Component*, const std::string&, std::string&)> Hooks::animState;
std::function<bool(Component*, const std::string&, Value&)> Hooks::readProperty;
std::function<bool(Component*, const std::string&, const Value&, std::string&)> Hooks::writeProperty;
std::function<bool(const std::vector<std::string>&, std::string&, std::string&)> Hooks::services;
std::function<bool(const std::string&, std::string&)> Hooks::screenshot;
std::function<void()> Hooks::afterFrame;
} // namespace zorvel
