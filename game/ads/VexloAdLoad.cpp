/*
 * Carries a rewarded video from request to reward: ShowRewardedVideo stores the slot in Id and
 * hands the network a callback, the callback passes the result to HandleShowResult, and a finished
 * video raises the completion event of that slot. The events are static, so subscribers from
 * different scenes share them, and a handler stays until it is unsubscribed or the event is
 * cleared. ShowVexloAd takes a shorter path, with no callback and so no reward.
 */
#include "game/ads/VexloAdLoad.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/ads/AdsScript.h"

using namespace zorvel;

ZV_DEFINE_TYPE(VexloAdLoad)

RewardedEvent VexloAdLoad::onRewardedVideoAdCompletedEvent;
RewardedEvent VexloAdLoad::onRewardedVideoAdCompletedEvent2;
RewardedEvent VexloAdLoad::onRewardedVideoAdCompletedEvent3;
RewardedEvent VexloAdLoad::onRewardedVideoAdCompletedEvent4;
RewardedEvent VexloAdLoad::onRewardedVideoAdCompletedEvent5;

int RewardedEvent::subscribe(std::function<void()> handler)
{
    // Tokens count up from 1, so the 0 that RewardListener holds while unsubscribed matches no
    // handler.
    const int token = m_next++;
    m_handlers.emplace_back(token, std::move(handler));
    return token;
}

void RewardedEvent::unsubscribe(int token)
{
    m_handlers.erase(
        std::remove_if(m_handlers.begin(), m_handlers.end(), [token](const auto& h) { return h.first == token; }),
        m_handlers.end());
}

void RewardedEvent::raise()
{
    // A handler may unsubscribe itself or others; this raise calls those subscribed when it began.
    const auto handlers = m_handlers;
    // If the first of two handlers unsubscribes the second, the second still runs in this raise
    // and is gone from the next.
    for (const auto& h : handlers)
        if (h.second)
            h.second();
}

void VexloAdLoad::registerType(TypeBuilder<VexloAdLoad>& t)
{
    t.field("ads", &VexloAdLoad::ads);
    t.field("myPlacementId", &VexloAdLoad::myPlacementId);
    t.field("Id", &VexloAdLoad::Id, Field::Private);
    // The readiness queries, readable by scripts (each asks the network, as the game would).
    t.property("CheckVexloAd", "bool", [](const VexloAdLoad& v) { return Value(v.CheckVexloAd()); });
    t.property("RewardedReady", "bool", [](const VexloAdLoad& v) { return Value(v.RewardedReady()); });
    t.operation("ShowVexloAd", &VexloAdLoad::ShowVexloAd);
    t.operation("ShowRewardedVideo", &VexloAdLoad::ShowRewardedVideo);
    t.operation("OnVexloRewardedAdsReady", &VexloAdLoad::OnVexloRewardedAdsReady);
    t.operation("HandleShowResult", &VexloAdLoad::HandleShowResult);
}

RewardedEvent* VexloAdLoad::completionEventOf(int slot)
{
    switch (slot)
    {
    case 0:
    case 1:
        return &onRewardedVideoAdCompletedEvent;
    case 2:
        return &onRewardedVideoAdCompletedEvent2;
    case 3:
        return &onRewardedVideoAdCompletedEvent3;
    case 4:
        return &onRewardedVideoAdCompletedEvent4;
    case 5:
        return &onRewardedVideoAdCompletedEvent5;
    // Callers must test for null; RewardListener then stays unsubscribed.
    default:
        return nullptr;
    }
}

void VexloAdLoad::awake()
{
    // The controller reaches this component from every later scene, so it outlives the start-up scene
    // wherever the scene put it.
    World::get().dontDestroyOnLoad(gameObject());
    // A controller set in ads wins over the registered one.
    const AdsScript* controller = ads ? ads.get() : AdsScript::instance.get();
    if (!controller)
        log("VexloAdLoad: no ad controller; the video network starts without a game id.");
    AdNetworks::video().initialize(controller ? controller->VexloId : std::string(),
                                   controller ? controller->isTest : false);
}

void VexloAdLoad::ShowVexloAd()
{
    AdNetworks::video().show();
}

bool VexloAdLoad::CheckVexloAd() const
{
    return AdNetworks::video().isReady();
}

bool VexloAdLoad::RewardedReady() const
{
    return AdNetworks::video().isReady(myPlacementId);
}

void VexloAdLoad::ShowRewardedVideo(int a)
{
    log("in ad show");
    ShowOptions options;
    // The callback holds a Ref instead of a raw this, and drops the result when the Ref yields
    // null.
    Ref<VexloAdLoad> self(this);
    options.resultCallback = [self](ShowResult r)
    {
        if (VexloAdLoad* v = self.get())
            v->HandleShowResult(r);
    };
    // Stored before the show because the callback delivers a result but no slot: after
    // ShowRewardedVideo(3), a Finished result finds Id 3 and raises
    // onRewardedVideoAdCompletedEvent3. Id changes even when no video is ready.
    Id = a;
    // The test asks about the default placement, not about the rewarded one.
    if (AdNetworks::video().isReady())
        AdNetworks::video().show(myPlacementId, options);
}

void VexloAdLoad::OnVexloRewardedAdsReady(int a)
{
    ShowRewardedVideo(a);
}

void VexloAdLoad::HandleShowResult(ShowResult result)
{
    if (result != ShowResult::Finished)
        return;
    log("in ad show 1");
    // An Id outside 0 to 5 raises nothing.
    switch (Id)
    {
    case 0:
    case 1:
        log("in ad show2");
        if (onRewardedVideoAdCompletedEvent.hasSubscribers())
        {
            log("in ad show3");
            onRewardedVideoAdCompletedEvent.raise();
        }
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        // This is the lookup RewardListener subscribes through, so both sides agree on the event
        // for a slot.
        if (RewardedEvent* e = completionEventOf(Id); e && e->hasSubscribers())
            e->raise();
        break;
    default:
        break;
    }
}
