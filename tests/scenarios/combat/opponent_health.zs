# An opponent's health: relayed blows show its bar for 2 seconds, the blow that empties it leaves
# the opponent standing, the next one runs the death once (the kill is reported once, however often
# the corpse is struck), and the body leaves the scene 4 seconds later. In the large form every
# relayed blow kills outright.
set GlobalScripts::CurrLevelIndex 0
set RobotTransformManager::isHulk false
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","position":[0,5,-10],"components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Levels_Handler","AllObjectives":[{"All":[{"type":"Kill","AsociatedObjects":[{"AObject":"Marks/K0"},{"AObject":"Marks/K1"},{"AObject":"Marks/K2"}]},{"type":"Secure","AsociatedObjects":[]}]}]}]},{"name":"Marks","children":[{"name":"K0"},{"name":"K1"},{"name":"K2"}]},{"name":"Guard","tag":"Enemy","position":[0,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"Animator","controller":"opp_fighter"},{"type":"FightingPed"},{"type":"Health_Bar","HP":40,"HealthBar":"Guard/BarBox/Bar","EnemyTag":"Player"}],"children":[{"name":"BarBox","active":false,"children":[{"name":"Bar","components":[{"type":"Image"}]}]},{"name":"Relay1","position":[0,1,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.6,0.6,0.4]},{"type":"HitBoxEnemy","parentobj":"Guard"}]},{"name":"Relay2","position":[0,1,-1],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.6,0.6,0.4]},{"type":"HitBoxEnemy","parentobj":"Guard"}]}]},{"name":"Brute","tag":"Enemy","position":[5,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"Animator","controller":"opp_fighter"},{"type":"FightingPed"},{"type":"Health_Bar","HP":100,"HealthBar":"Brute/BarBox/Bar","EnemyTag":"Player"}],"children":[{"name":"BarBox","active":false,"children":[{"name":"Bar","components":[{"type":"Image"}]}]},{"name":"Relay1","position":[0,1,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.6,0.6,0.4]},{"type":"HitBoxEnemy","parentobj":"Brute"}]},{"name":"Relay2","position":[0,1,-1],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.6,0.6,0.4]},{"type":"HitBoxEnemy","parentobj":"Brute"}]}]},{"name":"Fist1","tag":"Hit","position":[0,1,0.3],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.2,"enabled":false},{"type":"damageGiver","DamageToGive":20}]},{"name":"Fist2","tag":"Hit","position":[0,1,-1.3],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.2,"enabled":false},{"type":"damageGiver","DamageToGive":20}]},{"name":"Fist3","tag":"Hit","position":[5,1,0.3],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.2,"enabled":false},{"type":"damageGiver","DamageToGive":1}]},{"name":"Canvas","children":[{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
call @Levels_Handler InitObjeiveMech
expect @Levels_Handler.Enemies == 3
expect /Level/Guard:Health_Bar.hp == 40

# First blow: the bar's container shows and the hide is scheduled 2 seconds on.
set /Level/Fist1:SphereCollider.enabled true
steps 2
expect /Level/Guard:Health_Bar.hp == 20
expect /Level/Guard/BarBox/Bar:Image.fillAmount ~= 0.5
expect /Level/Guard/BarBox.active == true
expect /Level/Guard:Animator.param.Bodyhit == true
set /Level/Fist1:SphereCollider.enabled false

# A second blow a second later, through the other relay, empties the bar but does not extend the show.
game-seconds 1
set /Level/Fist2:SphereCollider.enabled true
steps 2
expect /Level/Guard:Health_Bar.hp == 0
expect /Level/Guard:FightingPed.dead == false
expect /Level/Guard:Animator.param.Dead == false
set /Level/Fist2:SphereCollider.enabled false
game-seconds 0.85
expect /Level/Guard/BarBox.active == true
game-seconds 0.2
expect /Level/Guard/BarBox.active == false

# The next counted blow runs the death: death animation 2, one kill reported.
set /Level/Fist1:SphereCollider.enabled true
steps 2
expect /Level/Guard:Animator.param.Dead == true
expect /Level/Guard:Animator.param.type == 2
expect /Level/Guard:FightingPed.dead == true
expect @Levels_Handler.Enemies == 2
set /Level/Fist1:SphereCollider.enabled false

# Struck again while it lies there: its relays still take blows, but nothing more dies or counts.
set /Level/Guard:Animator.param.Dead false
set /Level/Fist2:SphereCollider.enabled true
steps 2
set /Level/Fist2:SphereCollider.enabled false
game-seconds 1.6
set /Level/Fist1:SphereCollider.enabled true
steps 2
expect @Levels_Handler.Enemies == 2
expect /Level/Guard:Animator.param.Dead == false
expect /Level/Guard:Health_Bar.hp == -20
game-seconds 2.15
expect /Level/Guard.active == true
game-seconds 0.15
expect /Level/Guard.active == false

# In the large form one relayed blow kills a full opponent at once, with death animation 1.
set RobotTransformManager::isHulk true
set /Level/Fist3:SphereCollider.enabled true
steps 2
expect /Level/Brute:Health_Bar.hp == 0
expect /Level/Brute:Animator.param.Dead == true
expect /Level/Brute:Animator.param.type == 1
expect @Levels_Handler.Enemies == 1
set RobotTransformManager::isHulk false
