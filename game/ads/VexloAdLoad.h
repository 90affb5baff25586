#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/services/AdNetworks.h"

class AdsScript;

/// A process-wide event without arguments: any component may subscribe and unsubscribe, and raising
/// it calls every handler subscribed at that moment.
class RewardedEvent
{
public:
    /// The number unsubscribes the handler again.
    int subscribe(std::function<void()> handler);
    void unsubscribe(int token);
    bool hasSubscribers() const { return !m_handlers.empty(); }
    void raise();
    /// Drops every handler (tests).
    void clear() { m_handlers.clear(); }

private:
    std::vector<std::pair<int, std::function<void()>>> m_handlers;
    int m_next = 1;
};

/// The video ad network: the interstitials' last resort (its default placement) and the rewarded
/// videos of the "rewardedVideo" placement, each shown for a reward slot whose completion event fires
/// when the player has watched to the end.
class VexloAdLoad : public zorvel::Component
{
    ZV_COMPONENT(VexloAdLoad)
public:
    zorvel::Ref<AdsScript> ads;
    std::string myPlacementId = "rewardedVideo";
    int Id = 0; ///< reward slot of the latest rewarded show request; its result goes there

    static RewardedEvent onRewardedVideoAdCompletedEvent; ///< slot 0 or 1 finished
    static RewardedEvent onRewardedVideoAdCompletedEvent2;
    static RewardedEvent onRewardedVideoAdCompletedEvent3;
    static RewardedEvent onRewardedVideoAdCompletedEvent4;
    static RewardedEvent onRewardedVideoAdCompletedEvent5;
    /// The completion event of a reward slot; null for a slot that has none.
    static RewardedEvent* completionEventOf(int slot);

    void awake() override;

    void ShowVexloAd();
    bool CheckVexloAd() const;
    bool RewardedReady() const;
    void ShowRewardedVideo(int a);
    void OnVexloRewardedAdsReady(int a);
    void HandleShowResult(zorvel::ShowResult result);
};
