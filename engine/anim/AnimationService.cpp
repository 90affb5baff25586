/*
 * Lets scripts put an animator into a named state: a component that is itself an Animator is used
 * directly, otherwise one is looked up on the same object, and Animator::force does the rest.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace zorvel
{
namespace
{
class ScriptAnimation final : public AnimationService
{
public:
    bool playState(Component* c, const std::string& state, std::string& err) override
    {
        Animator* a = c && c->isA(typeOf<Animator>()) ? static_cast<Animator*>(c) : nullptr;
        if (!a && c && c->gameObject())
            a = c->gameObject()->getComponent<Animator>();
        if (a)
            return a->force(state, err);
        err = c && c->gameObject() ? "object \"" + c->gameObject()->path() + "\" has no Animator" : "no Animator";
        return false;
    }
};
} // namespace

AnimationService& animationService()
{
    // Built on the first call and shared by all callers, as it holds no state.
    static ScriptAnimation service;
    return service;
}
} // namespace zorvel
