/*
 * Watches the animator's current state once per frame and runs the bound calls when it moves from
 * outside the named states to inside. The previous look is kept in a flag, so staying in a state
 * doesn't repeat the calls. Loading fails if no state is named or a call can't be resolved.
 */
#include "engine/kits/StateBinding.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace zorvel
{
ZV_DEFINE_TYPE(StateBinding)

void StateBinding::registerType(TypeBuilder<StateBinding>& t)
{
    t.field("states", &StateBinding::states);
    t.field("onEnter", &StateBinding::onEnter);
    t.property("entries", "int", [](const StateBinding& b) { return Value(b.entries()); });
}

bool StateBinding::onLoaded(std::string& err)
{
    if (states.empty())
    {
        err = "states: no state named, so the bindings would never run";
        return false;
    }
    return Button::resolveAll(onEnter, "onEnter", err);
}

void StateBinding::lateUpdate()
{
    const Animator* animator = getComponent<Animator>();
    if (!animator)
        return;
    const std::string_view now = animator->currentState().name;
    const bool inside = std::find(states.begin(), states.end(), now) != states.end();
    // Moving straight from one named state to another is no new entry, as the flag is still set
    // from the last look.
    const bool entered = inside && !m_inside;
    m_inside = inside;
    if (!entered)
        return;
    // Raised before the calls run, so an operation that reads the count sees this entry included.
    ++m_entries;
    Button::runCalls(onEnter, "StateBinding " + gameObject()->path() + " onEnter");
}
} // namespace zorvel
