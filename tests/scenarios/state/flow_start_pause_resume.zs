# A level waits frozen behind its play button; the play button runs it; pause freezes it again and
# both resume paths run it, only the dialogs' own resume restarting the level music.
# The level intro comes first in the tree, before the controllers it calls have registered.
spawn {"name":"Ads","components":[{"type":"AdsScript"}]}
spawn {"name":"Level","children":[{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls","CAdd":"Canvas/CAdd","obj1":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn","lvlComplete":"level_complete","lvlFail":"level_fail","buttonSound":"click","GameControls":"Canvas/GameControls","mobileControls":"Canvas/Mobile"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false,"children":[{"name":"Resume","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapResume"}]}]},{"name":"Continue","components":[{"type":"Button","onClick":[{"target":"Dialogs","operation":"Btn_Resume"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestart"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false},{"name":"GameControls","active":false},{"name":"Mobile","active":false},{"name":"CAdd","active":false}]}]}
frames 1
expect Time::timeScale == 0
expect /Level/Canvas/PlayButton.active == true
expect @Game_PlayScript.GamePlayed == false
expect /Level/Camera:AudioSource.isPlaying == false
seconds 2
expect Time::time == 0

press /Level/Canvas/PlayButton
expect Time::timeScale == 1
expect @Game_PlayScript.GamePlayed == true
expect /Level/Canvas/PlayButton.active == false
expect /Level/Canvas/PauseBtn.active == true
expect /Level/Canvas/Mobile.active == true
expect /Level/Canvas/GameControls.active == true
expect /Level/Camera:AudioSource.isPlaying == true
expect /Level/Camera:AudioSource.playCount == 1
seconds 1
expect Time::time > 0.9

# Pausing freezes the world, opens the paused panel and asks for an interstitial; the music plays on.
press /Level/Canvas/PauseBtn
expect Time::timeScale == 0
expect /Level/Canvas/Paused.active == true
expect /Level/Canvas/Controls.active == false
expect /Level/Canvas/PauseBtn.active == false
expect /Level/Canvas/Mobile.active == false
expect /Level/Canvas/GameControls.active == false
expect AdsScript::interstitialRequests == 1
expect /Level/Dialogs:AudioSource.playCount == 1
expect /Level/Dialogs:AudioSource.isPlaying == false
expect /Level/Camera:AudioSource.isPlaying == true
seconds 2
expect Time::timeScale == 0

# The level flow's resume leaves the music alone.
press /Level/Canvas/Paused/Resume
expect Time::timeScale == 1
expect /Level/Canvas/Paused.active == false
expect /Level/Canvas/PauseBtn.active == true
expect /Level/Canvas/Mobile.active == true
expect /Level/Canvas/GameControls.active == true
expect /Level/Camera:AudioSource.playCount == 1
expect /Level/Dialogs:AudioSource.playCount == 2

# The dialogs' resume restarts the level music and closes the panel as well.
press /Level/Canvas/PauseBtn
expect AdsScript::interstitialRequests == 2
press /Level/Canvas/Paused/Continue
expect Time::timeScale == 1
expect /Level/Canvas/Paused.active == false
expect /Level/Canvas/PauseBtn.active == true
expect /Level/Canvas/Mobile.active == true
expect /Level/Camera:AudioSource.playCount == 2
expect /Level/Camera:AudioSource.isPlaying == true
seconds 1
expect Time::timeScale == 1

# Closing the promotional panel runs the world and brings the pause button back, and the mobile
# controls too while obj1 is shown.
set /Level/Canvas/Controls.active true
set /Level/Canvas/CAdd.active true
set /Level/Canvas/Mobile.active false
set /Level/Canvas/PauseBtn.active false
set Time::timeScale 0
call @Game_PlayScript closeCAdds
expect /Level/Canvas/CAdd.active == false
expect /Level/Canvas/Mobile.active == true
expect /Level/Canvas/PauseBtn.active == true
expect Time::timeScale == 1
set /Level/Canvas/Controls.active false
set /Level/Canvas/Mobile.active false
set /Level/Canvas/CAdd.active true
call @Game_PlayScript closeCAdds
expect /Level/Canvas/CAdd.active == false
expect /Level/Canvas/Mobile.active == false
