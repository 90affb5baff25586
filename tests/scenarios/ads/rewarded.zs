# Rewarded videos on the "rewardedVideo" placement: the result of a show goes to the slot of the
# latest request, and each slot's completion event is raised only when someone listens.
load 0
seconds 1
expect @VexloAdLoad.RewardedReady == true
expect @VexloAdLoad.CheckVexloAd == true

# No listener yet: a finished video on slot 0 logs its first two lines only.
log-clear
call @VexloAdLoad ShowRewardedVideo 0
expect-log "in ad show"
expect @VexloAdLoad.Id == 0
expect-ad vexlo video rewardedVideo fullscreen
ads result finished
expect-no-ad vexlo
expect-log "in ad show 1"
expect-log "in ad show2"
expect-no-log "in ad show3"

# Slots 2 to 7 without listeners: only "in ad show 1".
log-clear
call @VexloAdLoad ShowRewardedVideo 3
ads result finished
expect-log "in ad show 1"
expect-no-log "in ad show2"
log-clear
call @VexloAdLoad OnVexloRewardedAdsReady 7
expect @VexloAdLoad.Id == 7
ads result finished
expect-log "in ad show 1"
expect-no-log "in ad show2"

# Listeners on every slot.
spawn {"name": "Rewards", "children": [{"name": "S0", "components": [{"type": "RewardListener", "slot": 0}]}, {"name": "S2", "components": [{"type": "RewardListener", "slot": 2}]}, {"name": "S3", "components": [{"type": "RewardListener", "slot": 3}]}, {"name": "S4", "components": [{"type": "RewardListener", "slot": 4}]}, {"name": "S5", "components": [{"type": "RewardListener", "slot": 5}]}]}
log-clear
call @VexloAdLoad ShowRewardedVideo 0
ads result finished
expect-log "in ad show 1"
expect-log "in ad show2"
expect-log "in ad show3"
expect /Rewards/S0:RewardListener.rewards == 1
# Slot 1 shares the first event.
call @VexloAdLoad ShowRewardedVideo 1
ads result finished
expect /Rewards/S0:RewardListener.rewards == 2
call @VexloAdLoad ShowRewardedVideo 5
ads result finished
expect /Rewards/S5:RewardListener.rewards == 1
expect /Rewards/S0:RewardListener.rewards == 2
# Slot 7 has no event at all.
log-clear
call @VexloAdLoad ShowRewardedVideo 7
ads result finished
expect-log "in ad show 1"
expect-no-log "in ad show2"
expect /Rewards/S0:RewardListener.rewards == 2

# Failed or skipped: nothing after the request's own line.
log-clear
call @VexloAdLoad ShowRewardedVideo 2
ads result skipped
expect-log "in ad show"
expect-no-log "in ad show 1"
call @VexloAdLoad ShowRewardedVideo 2
ads result failed
call @VexloAdLoad ShowRewardedVideo 2
ads close
expect-no-log "in ad show 1"
expect /Rewards/S2:RewardListener.rewards == 0

# Two requests before the first result: the result goes to the newer slot.
call @VexloAdLoad ShowRewardedVideo 2
call @VexloAdLoad ShowRewardedVideo 4
ads result finished
expect /Rewards/S4:RewardListener.rewards == 1
expect /Rewards/S2:RewardListener.rewards == 0
ads result finished
expect /Rewards/S4:RewardListener.rewards == 2
expect /Rewards/S2:RewardListener.rewards == 0

# The readiness test asks about the default placement: with only "rewardedVideo" ready nothing shows.
ads ready vexlo default off
expect @VexloAdLoad.RewardedReady == true
expect @VexloAdLoad.CheckVexloAd == false
call @VexloAdLoad ShowRewardedVideo 3
expect @VexloAdLoad.Id == 3
expect-no-ad vexlo

# A listener that goes away hears nothing more.
destroy /Rewards/S3
frames 1
ads ready vexlo default on
log-clear
call @VexloAdLoad ShowRewardedVideo 3
ads result finished
expect-log "in ad show 1"

# The interstitial fallback shows the default placement and never raises a completion event.
log-clear
call @VexloAdLoad ShowVexloAd
expect-ad vexlo video default fullscreen
ads result finished
expect-no-log "in ad show 1"
expect /Rewards/S0:RewardListener.rewards == 2
expect /Rewards/S4:RewardListener.rewards == 2
