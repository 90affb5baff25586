# The facing test logs, every frame, whether its object faces the target and whether the target
# faces it back; with the target behind, only "player is not facing".
spawn {"name":"Duel","children":[{"name":"Me","components":[{"type":"PositionChecker","target":"Foe"}]},{"name":"Foe","position":[1,0,5],"rotation":[0,180,0]}]}
frames 1
log-clear
frames 1
expect-log "Player is facing"
expect-log "enemy is facing"
expect-no-log "enemy is not facing"
expect-no-log "player is not facing"
set /Duel/Foe.rotation "(0, 0, 0)"
log-clear
frames 1
expect-log "Player is facing"
expect-log "enemy is not facing"
expect-no-log "enemy is facing"
set /Duel/Foe.position "(0, 0, -5)"
set /Duel/Foe.rotation "(0, 0, 0)"
log-clear
frames 1
expect-log "player is not facing"
expect-no-log "Player is facing"
expect-no-log "enemy is facing"
expect-no-log "enemy is not facing"
destroy /Duel

# The scripted attach: 4 s in, the pick-up animation is triggered on the object; at 6.6 s it becomes
# the holder's child, placed at the holder's local pose.
frame-dt 0.02
spawn {"name":"Tut","children":[{"name":"Rig","position":[10,0,0],"rotation":[0,90,0],"children":[{"name":"Holder","position":[1,2,3],"rotation":[0,30,0]}]},{"name":"Box","position":[-4,0,0],"components":[{"type":"Animator"}]},{"name":"Tutorial","components":[{"type":"Playtutorial","player":"Rig/Holder","player1":"Box"}]}]}
game-seconds 3.9
expect /Tut/Box:Animator.param.playanim != true
game-seconds 0.2
expect /Tut/Box:Animator.param.playanim == true
expect /Tut/Box.parent == /Tut
game-seconds 2.4
expect /Tut/Box.parent == /Tut
game-seconds 0.2
expect /Tut/Rig/Holder/Box.parent == /Tut/Rig/Holder
expect /Tut/Rig/Holder/Box.position ~= "(1, 2, 3)"
expect /Tut/Rig/Holder/Box.rotation ~= "(0, 30, 0)" 0.01
