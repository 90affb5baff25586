# Without a window a level reads the two rigs (skeletons and clips) and no mesh, and its bodies are
# posed all the same: the hero's fist volume rides his right hand, by his side at rest, out in front
# at shoulder height as the combo's second jab lands, and back once the blow is over; his kick
# volume rides his foot.
set GlobalScripts::CurrLevelIndex 4
load Game_Play
frames 2
expect SkinnedMeshRenderer::meshFilesRead == 0
expect SkinnedMeshRenderer::rigFilesRead == 2
press /Canvas/PlayButton
game-seconds 0.5
expect #Player:Animator.state == "Idle"
expect /Player.position ~= "(4, 0, -14)" 0.05
expect /Player/HitBoxes/RightHand.position.z < -13.8
expect /Player/HitBoxes/RightHand.position.y < 1.0
expect /Player/HitBoxes/RightLeg.position.y < 0.15
call #Player PunchButton1
game-seconds 0.36
expect #Player:Animator.state == "Attack"
expect /Player/HitBoxes/RightHand.position.z > -13.4
expect /Player/HitBoxes/RightHand.position.y > 1.25
expect /Player/HitBoxes/RightHand.position.y < 1.6
game-seconds 1.2
expect #Player:Animator.state == "Idle"
expect /Player/HitBoxes/RightHand.position.z < -13.8
# A kick lifts the foot and its volume forward, at the height of a body.
press /Canvas/Controls/Mobile/Kick
game-seconds 0.25
expect #Player:Animator.state == "KB_p_MidKickStraight_R"
expect /Player/HitBoxes/RightLeg.position.y > 0.4
expect /Player/HitBoxes/RightLeg.position.z > -13.4
