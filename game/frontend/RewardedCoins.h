#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

class RewardListener;

/// The shop's free coins: its button asks the video network for a rewarded video on the shop's
/// reward slot, and each video watched to the end (the slot's listener hears it) credits the coins
/// to the saved balance. A skipped or failed video credits nothing.
class RewardedCoins : public zorvel::Component
{
    ZV_COMPONENT(RewardedCoins)
public:
    /// The reward slot the shop's videos are shown for.
    std::int32_t slot = 2;
    /// Coins per finished video.
    std::int32_t coins = 100;
    /// Hears the slot's completion event.
    zorvel::Ref<RewardListener> listener;
    /// Shown for two seconds after a credit.
    zorvel::Ref<zorvel::GameObject> notice;

    void WatchVideo();
    void hideNotice();
    void update() override;

private:
    /// Completions already paid for.
    std::int32_t paid = 0;
};
