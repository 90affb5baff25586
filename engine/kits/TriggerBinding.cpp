/*
 * Runs bound calls when an object that passes the tag filter enters the trigger. The calls are
 * resolved at load, and a flag remembers that an entry has counted.
 */
#include "engine/kits/TriggerBinding.h"
#include "engine/core/TypeBuilder.h"

namespace zorvel
{
ZV_DEFINE_TYPE(TriggerBinding)

void TriggerBinding::registerType(TypeBuilder<TriggerBinding>& t)
{
    t.field("tagFilter", &TriggerBinding::tagFilter);
    t.field("once", &TriggerBinding::once);
    t.field("onEnter", &TriggerBinding::onEnter);
    t.property("fired", "bool", [](const TriggerBinding& b) { return Value(b.fired()); });
}

bool TriggerBinding::onLoaded(std::string& err)
{
    return Button::resolveAll(onEnter, "onEnter", err);
}

void TriggerBinding::onTriggerEnter(Component& other)
{
    GameObject* who = other.gameObject();
    if (!who || (!tagFilter.empty() && who->tag() != tagFilter))
        return;
    // Tested after the tag, so an object with the wrong tag doesn't use up the single entry.
    if (once && m_fired)
        return;
    // Set before the calls, so an entry they cause in turn is already ignored when only one
    // counts.
    m_fired = true;
    Button::runCalls(onEnter, "TriggerBinding " + gameObject()->path() + " onEnter");
}
} // namespace zorvel
