/*
 * Pays coins for finished videos by comparing two counters. WatchVideo only asks for a video and
 * credits nothing itself; update looks each frame at how many completions the listener has counted
 * and pays for those above its own count. A video that brings no completion therefore leaves the
 * balance alone.
 */
#include "game/frontend/RewardedCoins.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/ads/AdsScript.h"
#include "game/ads/RewardListener.h"
#include "game/ads/VexloAdLoad.h"
#include "game/state/GlobalScripts.h"

using namespace zorvel;

ZV_DEFINE_TYPE(RewardedCoins)

namespace
{
/// How long the credit notice stays up (game time).
constexpr float kNoticeSeconds = 2.0f;
} // namespace

void RewardedCoins::registerType(TypeBuilder<RewardedCoins>& t)
{
    t.field("slot", &RewardedCoins::slot);
    t.field("coins", &RewardedCoins::coins);
    t.field("listener", &RewardedCoins::listener);
    t.field("notice", &RewardedCoins::notice);
    t.field("paid", &RewardedCoins::paid, Field::Private);
    t.operation("WatchVideo", &RewardedCoins::WatchVideo);
    t.operation("hideNotice", &RewardedCoins::hideNotice);
}

void RewardedCoins::WatchVideo()
{
    AdsScript* ads = AdsScript::instance.get();
    // Either the ads object or its video network may be absent, and both cases end in the log line
    // below.
    VexloAdLoad* video = ads ? ads->vexlo.get() : nullptr;
    if (!video)
    {
        log("RewardedCoins: no video network in this run");
        return;
    }
    video->ShowRewardedVideo(slot);
}

void RewardedCoins::update()
{
    const RewardListener* l = listener.get();
    // Equal counts mean nothing new to pay.
    if (!l || l->rewards <= paid)
        return;
    // Several completions between two frames are paid at once: with 3 rewards and 1 paid, 2 videos
    // at 100 coins turn a balance of 50 into 250.
    const int videos = l->rewards - paid;
    // Must follow the subtraction, and without it the same videos would be paid again on every
    // frame.
    paid = l->rewards;
    const int total = Prefs::GetInt(Keys::Total_Currency, 0) + videos * coins;
    Prefs::SetInt(Keys::Total_Currency, total);
    log("coins for a watched video: " + std::to_string(videos * coins) + ", balance " + std::to_string(total));
    if (GameObject* n = notice.get())
    {
        n->setActive(true);
        invoke("hideNotice", kNoticeSeconds);
    }
}

void RewardedCoins::hideNotice()
{
    if (GameObject* n = notice.get())
        n->setActive(false);
}
