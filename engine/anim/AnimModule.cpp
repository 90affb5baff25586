/*
 * Ties the animator classes into the engine's registry, world loop and tool hooks. The three
 * factories return closures that answer for an Animator and otherwise call the hook they captured,
 * so requests travel from the newest hook to the oldest. When no earlier hook exists, the closure
 * reports failure itself. initAnimModule registers the types, adds the system and puts the
 * closures in place.
 */
#include "engine/anim/AnimHooks.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/app/Modules.h"
#include "engine/core/World.h"

namespace zorvel
{
namespace
{
constexpr std::string_view kParamPrefix = "param.";

Animator* asAnimator(Component* c)
{
    return c && c->isA(typeOf<Animator>()) ? static_cast<Animator*>(c) : nullptr;
}
} // namespace

ReadPropertyHook animatorReadProperty(ReadPropertyHook previous)
{
    return [previous](Component* c, const std::string& name, Value& out)
    {
        // "param.speed" arrives as "speed". A parameter that cannot be read ends the search here;
        // the earlier hook is not tried.
        if (Animator* a = asAnimator(c); a && name.starts_with(kParamPrefix))
            return a->readParameter(std::string_view(name).substr(kParamPrefix.size()), out);
        return previous ? previous(c, name, out) : false;
    };
}

WritePropertyHook animatorWriteProperty(WritePropertyHook previous)
{
    return [previous](Component* c, const std::string& name, const Value& v, std::string& err)
    {
        if (Animator* a = asAnimator(c); a && name.starts_with(kParamPrefix))
            return a->writeParameter(std::string_view(name).substr(kParamPrefix.size()), v, err);
        if (previous)
            return previous(c, name, v, err);
        err = "no property \"" + name + "\"";
        return false;
    };
}

AnimStateHook animatorPlayState(AnimStateHook previous)
{
    return [previous](Component* c, const std::string& state, std::string& err)
    {
        Animator* a = asAnimator(c);
        // Given some other component, falls back to the Animator on the same object.
        if (!a && c && c->gameObject())
            a = c->gameObject()->getComponent<Animator>();
        if (a)
            return a->play(state, err);
        if (previous)
            return previous(c, state, err);
        err = c && c->gameObject() ? "object \"" + c->gameObject()->path() + "\" has no Animator" : "no Animator";
        return false;
    };
}

void initAnimModule()
{
    // A registered Animator marks the module as set up. Running on would wrap each hook a second
    // time.
    if (Registry::find("Animator"))
        return;
    Registry::add<Animator>("Animator");
    Registry::add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    Registry::add<BoneFollower>("BoneFollower");
    World::get().addSubsystem(&AnimSystem::get());
    // The current hook is moved into the new closure before the slot is overwritten, which keeps
    // the chain intact.
    Hooks::readProperty = animatorReadProperty(std::move(Hooks::readProperty));
    Hooks::writeProperty = animatorWriteProperty(std::move(Hooks::writeProperty));
    Hooks::animState = animatorPlayState(std::move(Hooks::animState));
}
} // namespace zorvel
