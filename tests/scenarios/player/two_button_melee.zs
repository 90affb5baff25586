# The two-button melee: punch and kick arm the odd or the even hit volumes for 0.7 seconds, and
# only from the idle states.
frame-dt 0.02
random-seed 7
spawn {"name":"World","children":[{"name":"Player","tag":"Player","components":[{"type":"Animator","controller":"player_locomotion"},{"type":"BasicBehaviour","touch":true,"p_hitcol":["Player/V0","Player/V1","Player/V2","Player/V3","Player/V4","Player/V5","Player/V6","Player/V7","Player/V8","Player/V9","Player/V10","Player/V11","Player/V12","Player/V13"]}],"children":[{"name":"V0","tag":"Hit","position":[0,1,0],"components":[{"type":"CapsuleCollider","radius":0.1,"height":0.4,"isTrigger":true,"enabled":false}]},{"name":"V1","tag":"Hit","position":[0,1,0],"components":[{"type":"CapsuleCollider","radius":0.1,"height":0.4,"isTrigger":true,"enabled":false}]},{"name":"V2","tag":"Hit","position":[0,1,0],"components":[{"type":"CapsuleCollider","radius":0.1,"height":0.4,"isTrigger":true,"enabled":false}]},{"name":"V3","tag":"Hit","position":[0,1,0],"components":[{"type":"CapsuleCollider","radius":0.1,"height":0.4,"isTrigger":true,"enabled":false}]},{"name":"V4","tag":"Hit","position":[0,1,0],"components":[{"type":"CapsuleCollider","radius":0.1,"height":0.4,"isTrigger":true,"enabled":false}]},{"name":"V5","tag":"Hit","position":[0,1,0],"components":[{"type":"CapsuleCollider","radius":0.1,"height":0.4,"isTrigger":true,"enabled":false}]},{"name":"V6","tag":"Hit","position":[0,1,0],"components":[{"type":"CapsuleCollider","radius":0.1,"height":0.4,"isTrigger":true,"enabled":false}]},{"name":"V7","tag":"Hit","position":[0,1,0],"components":[{"type":"CapsuleCollider","radius":0.1,"height":0.4,"isTrigger":true,"enabled":false}]},{"name":"V8","tag":"Hit","position":[0,1,0],"components":[{"type":"CapsuleCollider","radius":0.1,"height":0.4,"isTrigger":true,"enabled":false}]},{"name":"V9","tag":"Hit","position":[0,1,0],"components":[{"type":"CapsuleCollider","radius":0.1,"height":0.4,"isTrigger":true,"enabled":false}]},{"name":"V10","tag":"Hit","position":[0,1,0],"components":[{"type":"CapsuleCollider","radius":0.1,"height":0.4,"isTrigger":true,"enabled":false}]},{"name":"V11","tag":"Hit","position":[0,1,0],"components":[{"type":"CapsuleCollider","radius":0.1,"height":0.4,"isTrigger":true,"enabled":false}]},{"name":"V12","tag":"Hit","position":[0,1,0],"components":[{"type":"CapsuleCollider","radius":0.1,"height":0.4,"isTrigger":true,"enabled":false}]},{"name":"V13","tag":"Hit","position":[0,1,0],"components":[{"type":"CapsuleCollider","radius":0.1,"height":0.4,"isTrigger":true,"enabled":false}]}]}]}
frames 1
expect /World/Player/V0:CapsuleCollider.enabled == false
expect /World/Player/V1:CapsuleCollider.enabled == false
expect /World/Player/V2:CapsuleCollider.enabled == false
expect /World/Player/V3:CapsuleCollider.enabled == false
expect /World/Player/V4:CapsuleCollider.enabled == false
expect /World/Player/V5:CapsuleCollider.enabled == false
expect /World/Player/V6:CapsuleCollider.enabled == false
expect /World/Player/V7:CapsuleCollider.enabled == false
expect /World/Player/V8:CapsuleCollider.enabled == false
expect /World/Player/V9:CapsuleCollider.enabled == false
expect /World/Player/V10:CapsuleCollider.enabled == false
expect /World/Player/V11:CapsuleCollider.enabled == false
expect /World/Player/V12:CapsuleCollider.enabled == false
expect /World/Player/V13:CapsuleCollider.enabled == false

# Punch from "Idle 1": the odd places, "Punch" 1 or 2, the punch plays.
anim-state #Player "Idle 1"
call @BasicBehaviour onpunchbtn
expect /World/Player/V0:CapsuleCollider.enabled == false
expect /World/Player/V1:CapsuleCollider.enabled == true
expect /World/Player/V2:CapsuleCollider.enabled == false
expect /World/Player/V3:CapsuleCollider.enabled == true
expect /World/Player/V4:CapsuleCollider.enabled == false
expect /World/Player/V5:CapsuleCollider.enabled == true
expect /World/Player/V6:CapsuleCollider.enabled == false
expect /World/Player/V7:CapsuleCollider.enabled == true
expect /World/Player/V8:CapsuleCollider.enabled == false
expect /World/Player/V9:CapsuleCollider.enabled == true
expect /World/Player/V10:CapsuleCollider.enabled == false
expect /World/Player/V11:CapsuleCollider.enabled == true
expect /World/Player/V12:CapsuleCollider.enabled == false
expect /World/Player/V13:CapsuleCollider.enabled == true
expect #Player:Animator.param.Punch >= 1
expect #Player:Animator.param.Punch <= 2
expect #Player:Animator.param.Kick == 0
# 0.3 seconds later the animator has left the idle states: the kick button does nothing.
game-seconds 0.3
expect #Player:Animator.state == "Punch"
call @BasicBehaviour onkickbtn
expect #Player:Animator.param.Kick == 0
expect /World/Player/V0:CapsuleCollider.enabled == false
expect /World/Player/V12:CapsuleCollider.enabled == false
# 0.7 seconds after the press every volume is off and both numbers are 0.
game-seconds 0.35
expect /World/Player/V13:CapsuleCollider.enabled == true
game-seconds 0.1
expect /World/Player/V0:CapsuleCollider.enabled == false
expect /World/Player/V1:CapsuleCollider.enabled == false
expect /World/Player/V2:CapsuleCollider.enabled == false
expect /World/Player/V3:CapsuleCollider.enabled == false
expect /World/Player/V4:CapsuleCollider.enabled == false
expect /World/Player/V5:CapsuleCollider.enabled == false
expect /World/Player/V6:CapsuleCollider.enabled == false
expect /World/Player/V7:CapsuleCollider.enabled == false
expect /World/Player/V8:CapsuleCollider.enabled == false
expect /World/Player/V9:CapsuleCollider.enabled == false
expect /World/Player/V10:CapsuleCollider.enabled == false
expect /World/Player/V11:CapsuleCollider.enabled == false
expect /World/Player/V12:CapsuleCollider.enabled == false
expect /World/Player/V13:CapsuleCollider.enabled == false
expect #Player:Animator.param.Punch == 0

# Kick from "Idle": the even places.
steps 30
expect #Player:Animator.state == "Idle"
call @BasicBehaviour onkickbtn
expect /World/Player/V0:CapsuleCollider.enabled == true
expect /World/Player/V1:CapsuleCollider.enabled == false
expect /World/Player/V2:CapsuleCollider.enabled == true
expect /World/Player/V3:CapsuleCollider.enabled == false
expect /World/Player/V4:CapsuleCollider.enabled == true
expect /World/Player/V5:CapsuleCollider.enabled == false
expect /World/Player/V6:CapsuleCollider.enabled == true
expect /World/Player/V7:CapsuleCollider.enabled == false
expect /World/Player/V8:CapsuleCollider.enabled == true
expect /World/Player/V9:CapsuleCollider.enabled == false
expect /World/Player/V10:CapsuleCollider.enabled == true
expect /World/Player/V11:CapsuleCollider.enabled == false
expect /World/Player/V12:CapsuleCollider.enabled == true
expect /World/Player/V13:CapsuleCollider.enabled == false
expect #Player:Animator.param.Kick >= 1
expect #Player:Animator.param.Kick <= 2
expect #Player:Animator.param.Punch == 0
game-seconds 0.75
expect /World/Player/V0:CapsuleCollider.enabled == false
expect #Player:Animator.param.Kick == 0

# Kick from "Idle 0" as well; from "Movement" neither button does anything.
anim-state #Player "Idle 0"
call @BasicBehaviour onkickbtn
expect /World/Player/V6:CapsuleCollider.enabled == true
call @BasicBehaviour off_p_col
expect /World/Player/V6:CapsuleCollider.enabled == false
anim-state #Player Movement
call @BasicBehaviour onpunchbtn
call @BasicBehaviour onkickbtn
expect /World/Player/V0:CapsuleCollider.enabled == false
expect /World/Player/V1:CapsuleCollider.enabled == false
expect /World/Player/V2:CapsuleCollider.enabled == false
expect /World/Player/V3:CapsuleCollider.enabled == false
expect /World/Player/V4:CapsuleCollider.enabled == false
expect /World/Player/V5:CapsuleCollider.enabled == false
expect /World/Player/V6:CapsuleCollider.enabled == false
expect /World/Player/V7:CapsuleCollider.enabled == false
expect /World/Player/V8:CapsuleCollider.enabled == false
expect /World/Player/V9:CapsuleCollider.enabled == false
expect /World/Player/V10:CapsuleCollider.enabled == false
expect /World/Player/V11:CapsuleCollider.enabled == false
expect /World/Player/V12:CapsuleCollider.enabled == false
expect /World/Player/V13:CapsuleCollider.enabled == false
expect #Player:Animator.param.Punch == 0
expect #Player:Animator.param.Kick == 0

# Pressed again inside the 0.7 seconds, the volumes are re-armed, but the first scheduled
# switch-off still ends them 0.7 seconds after the first press.
anim-state #Player Idle
call @BasicBehaviour onpunchbtn
game-seconds 0.5
anim-state #Player Idle
call @BasicBehaviour onpunchbtn
expect /World/Player/V1:CapsuleCollider.enabled == true
game-seconds 0.25
expect /World/Player/V1:CapsuleCollider.enabled == false
expect #Player:Animator.param.Punch == 0

# kick_mode follows the straight kick, frame by frame.
anim-state #Player KB_p_MidKickStraight_R
frames 1
expect BasicBehaviour::kick_mode == true
anim-state #Player Idle
frames 1
expect BasicBehaviour::kick_mode == false
