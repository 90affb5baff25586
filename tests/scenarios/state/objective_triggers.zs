# The hint sign speaks when the player lands on it; a rescue destination is spent by the player alone.
frame-dt 0.02
spawn {"name":"Level","children":[{"name":"GameController","tag":"GameController","components":[{"type":"Levels_Handler","toFade":"Canvas/Fade","lastcheckpointtext":"Canvas/HintBox/Hint","AllObjectives":[{"All":[{"type":"Secure","AsociatedObjects":[]},{"type":"Secure","AsociatedObjects":[]},{"type":"Secure","AsociatedObjects":[]}]}]}]},{"name":"Player","tag":"Player","position":[0,3,0],"components":[{"type":"Rigidbody"},{"type":"BoxCollider"}]},{"name":"Sign","position":[0,0,0],"components":[{"type":"BoxCollider","size":[6,1,6]},{"type":"Textshower","Text":"Jump the fence"}]},{"name":"Walker","tag":"Player","position":[30,0,0],"components":[{"type":"Rigidbody","useGravity":false,"isKinematic":true},{"type":"BoxCollider"}]},{"name":"Stranger","position":[60,0,0],"components":[{"type":"Rigidbody","useGravity":false,"isKinematic":true},{"type":"BoxCollider"}]},{"name":"Destination","position":[30,0,20],"components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2,2]},{"type":"DestinationPicker"}]},{"name":"Gate","position":[0,0,40],"components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2,2]},{"type":"CheckPoint"}]},{"name":"Canvas","children":[{"name":"Fade","active":false,"components":[{"type":"Image","color":[0,0,0,0]}]},{"name":"HintBox","active":false,"children":[{"name":"Hint","components":[{"type":"Text"}]}]}]},{"name":"Intro","components":[{"type":"LevelIntro"}]}]}
frames 1
expect /Level/Canvas/HintBox/Hint:Text.text == ""
game-seconds 2
expect /Level/Canvas/HintBox/Hint:Text.text == "Jump the fence"
expect /Level/Canvas/HintBox.active == true
game-seconds 5
expect /Level/Canvas/HintBox.active == false

# Only an object tagged "Player" reaches the destination.
log-clear
set /Level/Stranger.position "(30, 0, 20)"
steps 2
expect /Level/Destination.active == true
expect-no-log player
set /Level/Stranger.position "(60, 0, 0)"
steps 2
set /Level/Walker.position "(30, 0, 20)"
steps 2
expect /Level/Destination.active == false
expect-log player

# Only the player passes a checkpoint.
expect @Levels_Handler.Progress == 0
set /Level/Stranger.position "(0, 0, 40)"
steps 2
expect @Levels_Handler.Progress == 0
expect /Level/Gate.active == true
set /Level/Walker.position "(0, 0, 40)"
steps 2
expect @Levels_Handler.Progress == 1
expect /Level/Gate.active == false
