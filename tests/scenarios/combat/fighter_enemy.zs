# The duel opponent: its chest ray meeting the player starts the attack routine (one instance past
# the gate every 2 seconds); each attack strikes the player's bar by 0.1 once, however many steps
# its limb overlaps, and ten attacks fail the level once; the 3rd, 5th ... attacks play at time scale 0.3 and
# their end passes 0.5 for one step; movers stand during an attack; death plays once and reports
# to the sequential mission 5 seconds later.
frame-dt 0.02
set GlobalScripts::CurrLevelIndex 1
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","position":[0,5,-10],"components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Ironman_Controler","Enemyplayer":["Duelist","Next"]}]},{"name":"Duelist","tag":"Enemy","components":[{"type":"Animator","controller":"opp_duel"},{"type":"AudioSource","clip":"punch"},{"type":"FighterEnemy","hitBoxRightHand":"Duelist/RightHand","hitBoxLeftUpperHand":"Duelist/LeftUpperHand","hitBoxRightLeg":"Duelist/RightLeg","playerHealth":"Canvas/PlayerLife","enemyHealth":"Duelist/BarBox/Bar"}],"children":[{"name":"RightHand","position":[0,1.6,1.7],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.1}]},{"name":"LeftUpperHand","position":[0,1.0,1.7],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.1}]},{"name":"RightLeg","position":[0,1.0,1.7],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.1}]},{"name":"BarBox","active":false,"children":[{"name":"Bar","components":[{"type":"Image"}]}]}]},{"name":"Next","active":false},{"name":"Mover","components":[{"type":"NavMeshMovement"}]},{"name":"Canvas","children":[{"name":"PlayerLife","components":[{"type":"Image"}]},{"name":"NoBar"},{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
spawn {"name":"Player","tag":"Player","position":[0,0,2],"components":[{"type":"Animator","controller":"opp_duel_player"}],"children":[{"name":"Head","layer":"Head","position":[0,1.6,0],"components":[{"type":"BoxCollider","size":[0.4,0.4,0.4]}]},{"name":"Torso","layer":"Body","position":[0,1.0,0],"components":[{"type":"BoxCollider","size":[0.6,1.2,0.6]}]}]}
frames 1
expect /Level/Duelist:FighterEnemy.enemyHealthAmount == 1
expect /Level/Duelist:FighterEnemy.slowMoCount == 1
expect /Level/Duelist:FighterEnemy.hitNear == /Player/Torso

# The first attack is one blow, though its limb stays on the player for its whole window.
seconds 0.6
expect /Level/Canvas/PlayerLife:Image.fillAmount ~= 0.9 0.001
expect /Level/Duelist:AudioSource.playCount == 1
expect /Level/Canvas/Failed.active == false
# One blow an attack, an attack every 2 seconds (the slow ones stretch): the tenth empties the bar
# and fails the level at once.
seconds 40
expect /Level/Canvas/Failed.active == true
expect /Level/Canvas/PlayerLife:Image.fillAmount == 0
expect /Level/Duelist:AudioSource.playCount == 10
expect /Level/Duelist:FighterEnemy.lostgamecheck == false

# Further strikes on the empty bar ask for no second fail (the flow would hide the controls again).
set Time::timeScale 1
set /Level/Canvas/Controls.active true
game-seconds 2.5
expect /Level/Duelist:AudioSource.playCount > 10
expect /Level/Canvas/Controls.active == true
destroy /Level
destroy /Player
frames 1

# Without a player bar to empty, the routine runs on: attacks at the first contact, 2 and 4 seconds
# later; movers stand while one is under way, and the third plays in slow motion.
set Time::timeScale 1
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","position":[0,5,-10],"components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Ironman_Controler","Enemyplayer":["Duelist","Next"]}]},{"name":"Duelist","tag":"Enemy","components":[{"type":"Animator","controller":"opp_duel"},{"type":"AudioSource","clip":"punch"},{"type":"FighterEnemy","hitBoxRightHand":"Duelist/RightHand","hitBoxLeftUpperHand":"Duelist/LeftUpperHand","hitBoxRightLeg":"Duelist/RightLeg","playerHealth":"Canvas/NoBar","enemyHealth":"Duelist/BarBox/Bar"}],"children":[{"name":"RightHand","position":[0,1.6,1.7],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.1}]},{"name":"LeftUpperHand","position":[0,1.0,1.7],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.1}]},{"name":"RightLeg","position":[0,1.0,1.7],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.1}]},{"name":"BarBox","active":false,"children":[{"name":"Bar","components":[{"type":"Image"}]}]}]},{"name":"Next","active":false},{"name":"Mover","components":[{"type":"NavMeshMovement"}]},{"name":"Canvas","children":[{"name":"PlayerLife","components":[{"type":"Image"}]},{"name":"NoBar"},{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
spawn {"name":"Player","tag":"Player","position":[0,0,2],"components":[{"type":"Animator","controller":"opp_duel_player"}],"children":[{"name":"Head","layer":"Head","position":[0,1.6,0],"components":[{"type":"BoxCollider","size":[0.4,0.4,0.4]}]},{"name":"Torso","layer":"Body","position":[0,1.0,0],"components":[{"type":"BoxCollider","size":[0.6,1.2,0.6]}]}]}
frames 2
expect NavMeshMovement::canMove == false
game-seconds 0.9
expect /Level/Duelist:FighterEnemy.slowMoCount == 1
expect /Level/Duelist:FighterEnemy.attackCheck == false
game-seconds 0.5
expect NavMeshMovement::canMove == true
expect Time::timeScale == 1
game-seconds 1
expect /Level/Duelist:FighterEnemy.slowMoCount == 2
expect NavMeshMovement::canMove == false
expect Time::timeScale == 1
game-seconds 2
expect /Level/Duelist:FighterEnemy.slowMoCount == 3
expect Time::timeScale == 0.3
expect NavMeshMovement::canMove == false
game-seconds 1.1
expect /Level/Duelist:FighterEnemy.slowMoCount == 1
expect Time::timeScale == 1
expect NavMeshMovement::canMove == true

# The fourth plays at normal speed, the fifth slow again.
game-seconds 1
expect /Level/Duelist:FighterEnemy.slowMoCount == 2
expect Time::timeScale == 1
game-seconds 2
expect /Level/Duelist:FighterEnemy.slowMoCount == 3
expect Time::timeScale == 0.3

# Step by step, with the player out of the ray's reach and the slow attack armed by hand: 0.3 while
# the window is open, 0.5 for the one step at its end, then 1.
set /Player.position "(0, 0, 5)"
game-seconds 2.5
set /Level/Duelist:FighterEnemy.slowMoCount 2
call /Level/Duelist:FighterEnemy PunchButton1
expect /Level/Duelist:FighterEnemy.slowMoCount == 3
steps 2
expect Time::timeScale == 0.3
steps 48
expect Time::timeScale == 0.3
steps 1
expect Time::timeScale == 0.5
expect /Level/Duelist:FighterEnemy.slowMoCount == 1
steps 1
expect Time::timeScale == 1

# The bar shows for 50 steps after the player's strike sets its countdown to 5.
set /Level/Duelist:FighterEnemy.hideEnemyHealthAmount 5
steps 1
expect /Level/Duelist/BarBox.active == true
steps 45
expect /Level/Duelist/BarBox.active == true
steps 10
expect /Level/Duelist/BarBox.active == false

# Death in the band -0.2 < health <= 0 plays once; a later strike below it plays nothing more, and
# the removal 5 s later tells the sequential mission once, which reveals the next opponent.
set /Level/Duelist:FighterEnemy.enemyHealthAmount -0.1
steps 1
expect /Level/Duelist:Animator.state == "Dying"
expect /Level/Duelist:FighterEnemy.enemyHealthAmount ~= -0.2
set /Level/Duelist:FighterEnemy.enemyHealthAmount -0.25
steps 1
expect /Level/Duelist:Animator.param.Death == false
set /Player.position "(0, 0, 2)"
game-seconds 4.8
expect /Level/Duelist.active == true
expect /Level/Duelist:FighterEnemy.slowMoCount == 1
game-seconds 0.3
expect /Level/Duelist.active == false
expect @Ironman_Controler.enemycount == 1
expect /Level/Next.active == true
expect /Level/Canvas/Success.active == false
