/*
 * Counts finished videos for one reward slot: enabling subscribes to that slot's completion event,
 * each raise adds one, and disabling unsubscribes.
 */
#include "game/ads/RewardListener.h"

#include "engine/core/TypeBuilder.h"
#include "game/ads/VexloAdLoad.h"

using namespace zorvel;

ZV_DEFINE_TYPE(RewardListener)

void RewardListener::registerType(TypeBuilder<RewardListener>& t)
{
    t.field("slot", &RewardListener::slot);
    t.field("rewards", &RewardListener::rewards, Field::Private);
}

void RewardListener::onEnable()
{
    m_event = VexloAdLoad::completionEventOf(slot);
    if (!m_event)
        return;
    Ref<RewardListener> self(this);
    m_token = m_event->subscribe(
        [self]
        {
            if (RewardListener* l = self.get())
                ++l->rewards;
        });
}

void RewardListener::onDisable()
{
    // The events outlive every scene; a listener that goes leaves nothing subscribed behind it.
    if (m_event)
        m_event->unsubscribe(m_token);
    // Removal uses the event remembered at enable time, so changing slot while enabled cannot
    // misdirect it.
    m_event = nullptr;
    m_token = 0;
}
