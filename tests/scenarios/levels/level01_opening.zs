# Level 1's opening as the player sees it: the staged fall plays its slow motion as written (0.8,
# then 0.5, then 2, then normal time) because the gangster of the duel yard sleeps until the hero
# steps onto the yard. The opening hands the hero back at its marker on the yard's edge, carrying
# the man on his shoulders, with the arrow over his head turned to the ambulance bay straight ahead
# (the bay lies along +z from the marker, a heading of 0 degrees); the man rides with him to the bay.
set GlobalScripts::CurrLevelIndex 0
load Game_Play
frames 2
press /Canvas/PlayButton
game-seconds 19
expect Time::timeScale == 1
expect #Player.active == false
expect /Gangster0.active == false
game-seconds 1
expect Time::timeScale == 0.8
game-seconds 1.75
expect Time::timeScale == 0.5
game-seconds 1.75
expect Time::timeScale == 2
game-seconds 1.5
expect Time::timeScale == 1
game-seconds 2
expect #Player.active == true
expect /Canvas/Controls.activeInHierarchy == true
expect #Player:Animator.param.carrystate == true
expect /Player/Carry/Rescued.activeInHierarchy == true
expect /Player/Arrow:TargetPod.arrowTarget == /Levels/L0/Fall/B21_Ambulance
expect /Player/Arrow.activeInHierarchy == true
expect /Player/Arrow.rotation.y ~= 0 15
# Halfway there the arrow still points at the bay and the man is still on the hero's shoulders.
walk #Player to "(-12, 0, -3)" within 0.5
expect /Player/Arrow.rotation.y ~= 0 15
expect /Player/Carry/Rescued.activeInHierarchy == true
expect /Player/Carry/Rescued.position.x ~= #Player.position.x 0.5
expect /Player/Carry/Rescued.position.z ~= #Player.position.z 0.5
expect #Player:Animator.state == "Carry"
walk #Player to /Levels/L0/Fall/B21_Ambulance within 1.0
seconds 0.5
expect /Canvas/Success.active == true
