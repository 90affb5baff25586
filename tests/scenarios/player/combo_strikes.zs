# The six-button combo: each button arms its own limb, reaction, hit window and layer from "Idle"
# only; strikes find the opponent by overlap around the limb and repeat every physics step.
frame-dt 0.02
spawn {"name":"World","children":[{"name":"Player","tag":"Player","components":[{"type":"Animator","controller":"player_combo"},{"type":"AudioSource","clip":"punch"},{"type":"Fighter","hitBoxLeftHand":"Player/LeftHand","hitBoxLeftUpperHand":"Player/LeftUpperHand","hitBoxRightHand":"Player/RightHand","hitBoxRightUpperHand":"Player/Spare","hitBoxLeftLeg":"Player/Spare","hitBoxLeftUpperLeg":"Player/Spare","hitBoxRightLeg":"Player/RightLeg","hitBoxRightUpperLeg":"Player/Spare"}],"children":[{"name":"RightHand","position":[0,1.55,0.5],"components":[{"type":"SphereCollider","radius":0.1,"enabled":false}]},{"name":"LeftHand","position":[0.1,1.0,0.5],"components":[{"type":"SphereCollider","radius":0.1,"enabled":false}]},{"name":"LeftUpperHand","position":[-0.1,1.2,0.5],"components":[{"type":"SphereCollider","radius":0.1,"enabled":false}]},{"name":"RightLeg","position":[0,0.8,0.5],"components":[{"type":"SphereCollider","radius":0.1,"enabled":false}]},{"name":"Spare","position":[0,1,-3],"components":[{"type":"SphereCollider","radius":0.1,"enabled":false}]}]},{"name":"Player1Life (1)","components":[{"type":"Image"}]},{"name":"Canvas","children":[{"name":"GuardBarBox","active":false,"children":[{"name":"GuardBar","components":[{"type":"Image"}]}]}]}]}
# Opponents are roots of their own: a strike looks at the root of what it meets.
spawn {"name":"Guard","tag":"Enemy","position":[0,0,0.5],"components":[{"type":"Animator","controller":"player_sparring"},{"type":"FighterEnemy","enemyHealth":"World/Canvas/GuardBarBox/GuardBar"}],"children":[{"name":"GuardHead","layer":"Head","position":[0,1.6,0],"components":[{"type":"SphereCollider","radius":0.15}]},{"name":"GuardBody","layer":"Body","position":[0,1.0,0],"components":[{"type":"BoxCollider","size":[0.6,1.0,0.4]}]}]}
spawn {"name":"FarGuard","tag":"Enemy","position":[-6,0,0]}
frames 1
expect @Fighter.playerHealth == "/World/Player1Life (1)"
expect @Fighter.audio == "/World/Player:AudioSource"
# The limbs' colliders are off (a strike only measures around them, and the opponent's chest ray
# must not meet them); a health of 2 keeps the opponent's own death out of the way.
set @FighterEnemy.enemyHealthAmount 2

# Outside "Idle" a button does nothing, not even the animation.
anim-state #Player Attack
call @Fighter PunchButton1
expect #Player:Animator.param.HitNumber == 0
expect #Player:Animator.param.HitTrigger == false
expect @Fighter.reactionNumberRef == 0
expect @Fighter.layerMaskNameRef == ""

# In "Idle", each button's row: animation number, limb, reaction, window, layer.
anim-state #Player Idle
anim-state /Guard Attack
call @Fighter PunchButton1
expect #Player:Animator.param.HitNumber == 1
expect @Fighter.otherRef == "/World/Player/RightHand:SphereCollider"
expect @Fighter.reactionNumberRef == 1
expect @Fighter.hitBoxCollisionActiveTime ~= 0.5
expect @Fighter.layerMaskNameRef == "Head"
call @Fighter PunchButton2
expect #Player:Animator.param.HitNumber == 2
expect @Fighter.otherRef == "/World/Player/RightHand:SphereCollider"
expect @Fighter.reactionNumberRef == 2
expect @Fighter.hitBoxCollisionActiveTime ~= 1.5
expect @Fighter.layerMaskNameRef == "Body"
call @Fighter PunchButton3
expect #Player:Animator.param.HitNumber == 3
expect @Fighter.otherRef == "/World/Player/LeftUpperHand:SphereCollider"
expect @Fighter.reactionNumberRef == 3
expect @Fighter.hitBoxCollisionActiveTime ~= 0.3
expect @Fighter.layerMaskNameRef == "Body"
call @Fighter KickButton1
expect #Player:Animator.param.HitNumber == 4
expect @Fighter.otherRef == "/World/Player/RightLeg:SphereCollider"
expect @Fighter.reactionNumberRef == 4
expect @Fighter.hitBoxCollisionActiveTime ~= 0.4
expect @Fighter.layerMaskNameRef == "Body"
call @Fighter KickButton2
expect #Player:Animator.param.HitNumber == 5
expect @Fighter.otherRef == "/World/Player/RightLeg:SphereCollider"
expect @Fighter.reactionNumberRef == 5
expect @Fighter.hitBoxCollisionActiveTime ~= 0.4
expect @Fighter.layerMaskNameRef == "Head"
call @Fighter KickButton3
expect #Player:Animator.param.HitNumber == 6
expect @Fighter.otherRef == "/World/Player/RightLeg:SphereCollider"
expect @Fighter.reactionNumberRef == 6
expect @Fighter.hitBoxCollisionActiveTime ~= 0.5
expect @Fighter.layerMaskNameRef == "Body"
expect #Player:Animator.param.HitTrigger == true
# PunchButton2 added the left hand as the second limb; no later button cleared it.
expect @Fighter.otherRef2 == "/World/Player/LeftHand:SphereCollider"
game-seconds 0.12
expect #Player:Animator.param.HitNumber == 0

# An opponent in the middle of its own attack is not touched.
anim-state #Player Idle
call @Fighter PunchButton1
steps 5
expect @FighterEnemy.enemyHealthAmount ~= 2
expect /Guard:Animator.param.ReactionNumber == 0
expect /Guard:Animator.state == "Attack"
expect #Player:AudioSource.playCount == 0

# Leaving for "Movement" clears the attack and ends slow motion (the opponent, which also sets
# the time scale, is paused for this).
anim-state #Player Movement
set Time::timeScale 0.5
set @FighterEnemy.enabled false
steps 1
expect Time::timeScale == 1
expect @Fighter.otherRef == null
expect @Fighter.otherRef2 == null
expect @Fighter.reactionNumberRef == 0
expect @Fighter.layerMaskNameRef == ""
set @FighterEnemy.enabled true

# An open opponent (in "Movement") takes the strike: reaction, bar shown, 0.15 off.
anim-state /Guard Movement
anim-state #Player Idle
call @Fighter PunchButton1
steps 1
expect @FighterEnemy.enemyHealthAmount ~= 1.85
expect /Guard:Animator.param.ReactionNumber == 1
expect @FighterEnemy.hideEnemyHealthAmount > 4.8
expect #Player:AudioSource.playCount == 1
expect /Guard:Animator.state == "Reaction"
expect /World/Canvas/GuardBarBox.active == true

# The limb has landed: however many more steps it stays on the reacting opponent, this move
# takes nothing more off him.
set @FighterEnemy.enemyHealthAmount 2
steps 10
expect @FighterEnemy.enemyHealthAmount ~= 2
expect #Player:AudioSource.playCount == 1
expect /Guard:Animator.stateTag == "HitTag"
game-seconds 0.12
expect /Guard:Animator.param.ReactionNumber == 0

# The window runs out: the strikes stop, the attack stays stored until "Movement".
steps 20
expect @Fighter.hitBoxCollisionActiveTime < 0
set @FighterEnemy.enemyHealthAmount 2
steps 5
expect @FighterEnemy.enemyHealthAmount ~= 2
expect @Fighter.layerMaskNameRef == "Head"

# Two limbs on the body: each limb's overlap counts, 0.08 each, and each is logged.
anim-state #Player Movement
steps 1
anim-state #Player Idle
anim-state /Guard Movement
log-clear
call @Fighter PunchButton2
steps 1
expect @FighterEnemy.enemyHealthAmount ~= 1.84
expect-log "GuardBody Guard"
expect /Guard:Animator.param.ReactionNumber == 2

# Without passing through "Movement" the second limb stays: the next attack strikes with two.
anim-state #Player Idle
set @FighterEnemy.enemyHealthAmount 2
call @Fighter PunchButton3
steps 1
expect @Fighter.otherRef == "/World/Player/LeftUpperHand:SphereCollider"
expect @Fighter.otherRef2 == "/World/Player/LeftHand:SphereCollider"
expect @FighterEnemy.enemyHealthAmount ~= 1.84
expect /Guard:Animator.param.ReactionNumber == 3

# The body kick strikes with the right leg; the head kick finds nothing, the leg being far below
# the head.
anim-state #Player Movement
steps 1
anim-state #Player Idle
set @FighterEnemy.enemyHealthAmount 2
call @Fighter KickButton1
steps 1
expect @FighterEnemy.enemyHealthAmount ~= 1.85
expect /Guard:Animator.param.ReactionNumber == 4
anim-state #Player Idle
anim-state /Guard Movement
set @FighterEnemy.enemyHealthAmount 2
call @Fighter KickButton2
steps 3
expect @FighterEnemy.enemyHealthAmount ~= 2

# Facing the nearest opponent; with none active, the facing and reaction numbers stay.
set #Player.rotation "(0, 45, 0)"
call @Fighter LookAtEnemy
expect #Player.rotation.y ~= 0 0.01
set /Guard:Animator.param.ReactionNumber 3
set /Guard.active false
set /FarGuard.active false
set #Player.rotation "(0, 45, 0)"
call @Fighter LookAtEnemy
expect #Player.rotation.y ~= 45 0.01
call @Fighter ResetReactionNumber
expect /Guard:Animator.param.ReactionNumber == 3
set /FarGuard.active true
call @Fighter LookAtEnemy
expect #Player.rotation.y ~= 270 0.01

# The animation-only set: every button plays its number on the given player, facing the last
# opponent of the list, whatever the state; 0.1 seconds later the number is 0 again.
spawn {"name":"Stage","children":[{"name":"Puppet","components":[{"type":"Animator","controller":"player_combo"}]},{"name":"Decoy","position":[0,0,5]},{"name":"Dummy","position":[4,0,0]},{"name":"Director","components":[{"type":"ActionReactionAnim","player":"Puppet","enemy":["Decoy","Dummy"]}]}]}
frames 1
anim-state /Stage/Puppet Movement
call @ActionReactionAnim PunchButton1
expect /Stage/Puppet:Animator.param.HitNumber == 1
call @ActionReactionAnim PunchButton2
expect /Stage/Puppet:Animator.param.HitNumber == 2
call @ActionReactionAnim PunchButton3
expect /Stage/Puppet:Animator.param.HitNumber == 3
call @ActionReactionAnim KickButton1
expect /Stage/Puppet:Animator.param.HitNumber == 4
call @ActionReactionAnim KickButton2
expect /Stage/Puppet:Animator.param.HitNumber == 5
call @ActionReactionAnim KickButton3
expect /Stage/Puppet:Animator.param.HitNumber == 6
expect /Stage/Puppet:Animator.param.HitTrigger == true
expect /Stage/Puppet.rotation.y ~= 90 0.01
game-seconds 0.12
expect /Stage/Puppet:Animator.param.HitNumber == 0
