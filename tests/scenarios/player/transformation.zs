# The transformation: " Roboted " and the button's state in the log, the controls hidden for 2.5
# seconds, then the large body of the chosen character ("SelectedHorse"), and back.
frame-dt 0.02
spawn {"name":"World","children":[{"name":"Player","tag":"Player","components":[{"type":"Animator","controller":"player_locomotion","avatar":"SmallRig"},{"type":"BasicBehaviour","touch":true},{"type":"MoveBehaviour"},{"type":"RobotTransformManager","player_transformbar":"Canvas/TransformBar","simplehulk":"Player/Small","bighulk":"Player/BigHulk","bigpanther":"Player/BigPanther","bighulk123":"Player/BigHulk123","bigantman":"Player/BigAntman","transformbtn":"Canvas/Controls/Transform","transformbtnpan":"Canvas/Controls/TransformPan","transformbtnant":"Canvas/Controls/TransformAnt","transformbtnhulk":"Canvas/Controls/TransformHulk","smipleavatar":"SmallRig","bigavatar":"HulkRig","bigavatarpanther":"PantherRig","bigavatarhulk":"Hulk123Rig","bigavatarantman":"AntmanRig"}],"children":[{"name":"Small"},{"name":"BigHulk","active":false},{"name":"BigPanther","active":false},{"name":"BigHulk123","active":false},{"name":"BigAntman","active":false}]},{"name":"Dialogs","components":[{"type":"Dialogs_Panels","mobileControls":"Canvas/Controls","PauseBtn":"Canvas/Pause"}]},{"name":"Canvas","children":[{"name":"TransformBar","components":[{"type":"Image"}]},{"name":"Pause","components":[{"type":"Button"}]},{"name":"Controls","children":[{"name":"Transform","active":false,"components":[{"type":"Button"}]},{"name":"TransformPan","components":[{"type":"Button"}]},{"name":"TransformAnt","components":[{"type":"Button"}]},{"name":"TransformHulk","components":[{"type":"Button"}]}]}]}]}
frames 1
# A level starts small, offering the one transform button.
expect RobotTransformManager::isHulk == false
expect /World/Canvas/Controls/Transform.active == true
expect /World/Canvas/Controls/TransformPan.active == false
expect /World/Canvas/Controls/TransformAnt.active == false
expect /World/Canvas/Controls/TransformHulk.active == false

# The first press turns large: the animation, the controls hidden, the large form flagged at once.
log-clear
call @RobotTransformManager Robot_transform
expect-log " Roboted True"
expect RobotTransformManager::isHulk == true
expect #Player:Animator.param.Firethrow == true
expect /World/Canvas/Controls.active == false
expect /World/Canvas/Pause.active == false
frames 1
expect #Player:Animator.state == "Transform"
game-seconds 2.4
expect /World/Player/Small.active == true
expect /World/Player/BigHulk.active == false
game-seconds 0.2
# "SelectedHorse" 0 (never stored): the first large body with its rig, the controls back.
expect /World/Player/Small.active == false
expect /World/Player/BigHulk.active == true
expect #Player:Animator.avatar == "HulkRig"
expect #Player:Animator.param.Hulk == true
expect /World/Canvas/Controls.active == true
expect /World/Canvas/Pause.active == true
expect @MoveBehaviour.walkSpeed ~= 0.15
expect @MoveBehaviour.runSpeed ~= 0.7

# The second press turns back.
log-clear
call @RobotTransformManager Robot_transform
expect-log " Roboted False"
expect RobotTransformManager::isHulk == false
expect /World/Canvas/Controls.active == false
game-seconds 2.4
expect /World/Player/BigHulk.active == true
game-seconds 0.2
expect /World/Player/BigHulk.active == false
expect /World/Player/Small.active == true
expect #Player:Animator.avatar == "SmallRig"
expect #Player:Animator.param.Hulk == false
expect /World/Canvas/Controls.active == true

# The other characters, one row each: body and rig.
store set-int SelectedHorse 1
call @RobotTransformManager onlargeplayer
expect /World/Player/BigPanther.active == true
expect #Player:Animator.avatar == "PantherRig"
call @RobotTransformManager onsmallplayer
expect /World/Player/BigPanther.active == false
store set-int SelectedHorse 2
call @RobotTransformManager onlargeplayer
expect /World/Player/BigAntman.active == true
expect #Player:Animator.avatar == "AntmanRig"
call @RobotTransformManager onsmallplayer
expect /World/Player/BigAntman.active == false
store set-int SelectedHorse 3
call @RobotTransformManager onlargeplayer
expect /World/Player/BigHulk123.active == true
expect /World/Player/BigHulk.active == false
expect #Player:Animator.avatar == "Hulk123Rig"
call @RobotTransformManager onsmallplayer
expect /World/Player/BigHulk123.active == false
expect /World/Player/Small.active == true

# A second press within 2.5 seconds turns back: the large body shows briefly, then the small one
# 2.5 seconds after the second press.
store set-int SelectedHorse 0
log-clear
call @RobotTransformManager Robot_transform
expect-log " Roboted True"
game-seconds 1
call @RobotTransformManager Robot_transform
expect-log " Roboted False"
expect RobotTransformManager::isHulk == false
game-seconds 1.6
expect /World/Player/BigHulk.active == true
expect /World/Player/Small.active == false
game-seconds 1
expect /World/Player/BigHulk.active == false
expect /World/Player/Small.active == true
expect /World/Canvas/Controls.active == true

# Turning back while the large form is already off changes nothing but the button's state.
call @RobotTransformManager playertransformation
expect /World/Canvas/Controls.active == true
expect @RobotTransformManager.Robot == true
set @RobotTransformManager.Robot false
log-clear
call @RobotTransformManager Robot_transform
expect-log " Roboted False"
expect @RobotTransformManager.Robot == true
expect RobotTransformManager::isHulk == false
expect /World/Canvas/Controls.active == true
game-seconds 2.6
expect /World/Player/Small.active == true

# The transformation bound to the large body takes 2 seconds and leaves the button's state alone.
call @RobotTransformManager playertransformbighulk
expect RobotTransformManager::isHulk == true
expect @RobotTransformManager.Robot == true
game-seconds 1.9
expect /World/Player/BigHulk.active == false
game-seconds 0.2
expect /World/Player/BigHulk.active == true
call @RobotTransformManager onsmallplayer
set RobotTransformManager::isHulk false

# A saved character outside 0 to 3: no large body at all, the controls stay hidden, the large form
# is on.
store set-int SelectedHorse 7
log-clear
call @RobotTransformManager Robot_transform
expect-log " Roboted True"
game-seconds 2.6
expect /World/Player/Small.active == false
expect /World/Player/BigHulk.active == false
expect /World/Player/BigPanther.active == false
expect /World/Player/BigHulk123.active == false
expect /World/Player/BigAntman.active == false
expect /World/Canvas/Controls.active == false
expect RobotTransformManager::isHulk == true
expect #Player:Animator.param.Hulk == false
