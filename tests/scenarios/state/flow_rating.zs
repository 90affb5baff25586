# The rating step logs "rateShow" only when the third level (index 2) is won while the player has
# neither rated nor postponed twice; the success dialog follows one second later either way.
set GlobalScripts::CurrLevelIndex 2
spawn {"name":"Ads","components":[{"type":"AdsScript"}]}
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn","lvlComplete":"level_complete","lvlFail":"level_fail","buttonSound":"click","GameControls":"Canvas/GameControls","mobileControls":"Canvas/Mobile"}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false,"children":[{"name":"Rate","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnRated"}]}]},{"name":"Later","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnLater"}]}]}]},{"name":"GameControls","active":false},{"name":"Mobile","active":false}]}]}
frames 1
press /Level/Canvas/PlayButton
log-clear
call @Game_PlayScript OnSuccessAfter
expect-log rateShow
expect /Level/Canvas/Controls.active == false
expect /Level/Canvas/RateUs.active == false
game-seconds 0.9
expect /Level/Canvas/Success.active == false
seconds 0.2
expect /Level/Canvas/Success.active == true
expect /Level/Canvas/RateUs.active == false
expect GlobalScripts::CurrLevelIndex == 3

# The other cases only read the store: index, "Rated", "RateSeen" -> whether the prompt is logged.
log-clear
set GlobalScripts::CurrLevelIndex 3
call @Game_PlayScript OnSuccessAfter
expect-no-log rateShow
set GlobalScripts::CurrLevelIndex 2
store set-int Rated 1
call @Game_PlayScript OnSuccessAfter
expect-no-log rateShow
store set-int Rated 0
store set-int RateSeen 1
call @Game_PlayScript OnSuccessAfter
expect-log rateShow
log-clear
store set-int RateSeen 2
call @Game_PlayScript OnSuccessAfter
expect-no-log rateShow

# Postponing twice raises "RateSeen" by two; the rating panel's buttons hide it and change no panel.
store set-int RateSeen 0
set GlobalScripts::CurrLevelIndex 3
set /Level/Canvas/RateUs.active true
press /Level/Canvas/RateUs/Later
expect /Level/Canvas/RateUs.active == false
set /Level/Canvas/RateUs.active true
press /Level/Canvas/RateUs/Later
expect Store::int.RateSeen == 2
expect GlobalScripts::CurrLevelIndex == 3
expect AdsScript::interstitialRequests == 1
log-clear
call @Game_PlayScript OnSuccessAfter
expect-no-log rateShow

# Rating records the choice and opens the store page; the success panel is already up, so the flag stays.
set /Level/Canvas/RateUs.active true
log-clear
press /Level/Canvas/RateUs/Rate
expect /Level/Canvas/RateUs.active == false
expect Store::int.Rated == 1
expect Dialogs_Panels::rateUsFlag == true
expect-log "openUrl: market://details?id=com.zorvel.game"
expect GlobalScripts::CurrLevelIndex == 3
call @Game_PlayScript OnSuccessRate
expect-log "openUrl: market://details?id=com.zorvel.game"
