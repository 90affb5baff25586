# Blows on the player arrive through its relays: the blow that empties the bar leaves the player
# standing, the next counted one plays the death and the level fails 2 seconds after it. Each relay
# lets one blow through every 1.5 seconds, and a corpse struck again does not die again.
set GlobalScripts::CurrLevelIndex 0
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","position":[0,5,-10],"components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"Player","tag":"Player","components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"Animator"},{"type":"Health_Bar","HP":100,"HealthBar":"Canvas/PlayerBar","EnemyTag":"Enemy","clips":["punch"],"gunhitclips":["hit"]}],"children":[{"name":"Chest","position":[0,1,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.6,0.6,0.4]},{"type":"HitBoxEnemy","parentobj":"Player"}]},{"name":"Back","position":[0,1,-1],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.6,0.6,0.4]},{"type":"HitBoxEnemy","parentobj":"Player"}]}]},{"name":"FistA","tag":"Hit","position":[0,1,0.3],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.2,"enabled":false},{"type":"damageGiver","DamageToGive":100}]},{"name":"FistB","tag":"Hit","position":[0,1,-1.3],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.2,"enabled":false},{"type":"damageGiver","DamageToGive":10}]},{"name":"Stick","tag":"Untagged","position":[0,1,0.3],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.2,"enabled":false},{"type":"damageGiver","DamageToGive":7}]},{"name":"Canvas","children":[{"name":"PlayerBar","components":[{"type":"Image"}]},{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
expect #Player:Health_Bar.hp == 100
expect /Level/Canvas/PlayerBar:Image.fillAmount == 1

# A volume that is not tagged "Hit" passes nothing.
set /Level/Stick:SphereCollider.enabled true
steps 2
expect #Player:Health_Bar.hp == 100
expect #Player:Animator.param.Bodyhit == null
set /Level/Stick:SphereCollider.enabled false

set /Level/FistA:SphereCollider.enabled true
steps 2
expect #Player:Health_Bar.hp == 0
expect /Level/Canvas/PlayerBar:Image.fillAmount == 0
expect #Player:Animator.param.Bodyhit == true
expect #Player:Animator.param.Dead == null

# Within 1.5 seconds the chest relay lets no second blow through.
set /Level/FistA:SphereCollider.enabled false
steps 1
set #Player:Animator.param.Bodyhit false
set /Level/FistA:SphereCollider.enabled true
steps 2
expect #Player:Animator.param.Bodyhit == false
expect #Player:Animator.param.Dead == null
set /Level/FistA:SphereCollider.enabled false

# The back relay has its own lockout: its blow is the next counted one and runs the death.
set /Level/FistB:SphereCollider.enabled true
steps 2
expect #Player:Animator.param.Dead == true
expect #Player:Health_Bar.hp == -10
expect /Level/Canvas/PlayerBar:Image.fillAmount == 0
game-seconds 1.9
expect /Level/Canvas/Failed.active == false
seconds 0.2
expect /Level/Canvas/Failed.active == true

# The corpse struck again once the chest relay is ready: no second death, no further damage.
set Time::timeScale 1
set #Player:Animator.param.Dead false
set /Level/FistB:SphereCollider.enabled false
game-seconds 1.6
set /Level/FistA:SphereCollider.enabled true
steps 2
expect #Player:Animator.param.Dead == false
expect #Player:Animator.param.Bodyhit == false
expect #Player:Health_Bar.hp == -10
destroy /Level
frames 1

# In the large form a trigger blow still plays the body-hit reaction.
set RobotTransformManager::isHulk true
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","position":[0,5,-10],"components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"Player","tag":"Player","components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"Animator"},{"type":"Health_Bar","HP":100,"HealthBar":"Canvas/PlayerBar","EnemyTag":"Enemy","clips":["punch"],"gunhitclips":["hit"]}],"children":[{"name":"Chest","position":[0,1,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.6,0.6,0.4]},{"type":"HitBoxEnemy","parentobj":"Player"}]},{"name":"Back","position":[0,1,-1],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.6,0.6,0.4]},{"type":"HitBoxEnemy","parentobj":"Player"}]}]},{"name":"FistA","tag":"Hit","position":[0,1,0.3],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.2,"enabled":false},{"type":"damageGiver","DamageToGive":100}]},{"name":"FistB","tag":"Hit","position":[0,1,-1.3],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.2,"enabled":false},{"type":"damageGiver","DamageToGive":10}]},{"name":"Stick","tag":"Untagged","position":[0,1,0.3],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.2,"enabled":false},{"type":"damageGiver","DamageToGive":7}]},{"name":"Canvas","children":[{"name":"PlayerBar","components":[{"type":"Image"}]},{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
set /Level/FistB:SphereCollider.enabled true
steps 2
expect #Player:Animator.param.Bodyhit == true
expect #Player:Health_Bar.hp == 90
expect /Level/Canvas/PlayerBar:Image.fillAmount ~= 0.9
set RobotTransformManager::isHulk false

# The forms of OnHit, told apart by their arguments: an amount with an effect leaves a copy of the effect where asked and does not
# touch the bar; the amount that reaches zero runs the death at once; "OnHit" on the dead body adds nothing.
call #Player:Health_Bar OnHit 30 /Level/Stick "(1, 2, 3)" "(0, 90, 0)"
expect #Player:Health_Bar.hp == 60
expect /Level/Canvas/PlayerBar:Image.fillAmount ~= 0.9
expect "/Stick(Clone).position" == "(1, 2, 3)"
expect "/Stick(Clone).rotation" ~= "(0, 90, 0)" 0.001
expect #Player:Animator.param.Dead == null
call #Player:Health_Bar OnHit 60
expect #Player:Health_Bar.hp == 0
expect #Player:Animator.param.Dead == true
set #Player:Animator.param.Dead false
call #Player:Health_Bar OnHit
expect #Player:Animator.param.Dead == false
