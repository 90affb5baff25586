#pragma once
#include "engine/core/Registry.h"

class RewardedEvent;

/// Sits beside whatever offers a rewarded video: while enabled it hears the completion event of its
/// reward slot and counts the videos watched to the end, for the screen to grant its reward from.
class RewardListener : public zorvel::Component
{
    ZV_COMPONENT(RewardListener)
public:
    int slot = 0;    ///< reward slot 0 to 5 (0 and 1 share one event); other slots never complete
    int rewards = 0; ///< completions heard since creation

    void onEnable() override;
    void onDisable() override;

private:
    RewardedEvent* m_event = nullptr; ///< the event subscribed to while enabled
    int m_token = 0;
};
