# A win names the next level and raises the unlocked level count only when it is not already past it.
# Each row: level index won, stored count before; then the index and count after.

# level index 0, count 5
set GlobalScripts::CurrLevelIndex 0
store set-int Tank1 5
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
call @Game_PlayScript StartGame
call @Game_PlayScript OnSuccess
expect GlobalScripts::CurrLevelIndex == 1
expect Store::int.Tank1 == 5
destroy /Level
frames 1

# level index 9, count 10
set GlobalScripts::CurrLevelIndex 9
store set-int Tank1 10
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
call @Game_PlayScript StartGame
call @Game_PlayScript OnSuccess
expect GlobalScripts::CurrLevelIndex == 10
expect Store::int.Tank1 == 11
destroy /Level
frames 1

# level index 4, count 5
set GlobalScripts::CurrLevelIndex 4
store set-int Tank1 5
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
call @Game_PlayScript StartGame
call @Game_PlayScript OnSuccess
expect GlobalScripts::CurrLevelIndex == 5
expect Store::int.Tank1 == 6
destroy /Level
frames 1

# level index 4, count 6
set GlobalScripts::CurrLevelIndex 4
store set-int Tank1 6
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
call @Game_PlayScript StartGame
call @Game_PlayScript OnSuccess
expect GlobalScripts::CurrLevelIndex == 5
expect Store::int.Tank1 == 6
destroy /Level
frames 1
