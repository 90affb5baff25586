# A ranged opponent's health lives in its bar's fill: each counted blow takes 0.2, from full the
# sixth kills (five leave a sliver), and the health then removes itself. Blows count only while the
# player is nearer than 15 units; in the large form a chasing shooter dies at the first blow.
set GlobalScripts::CurrLevelIndex 0
set RobotTransformManager::isHulk false
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","position":[0,5,-10],"components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Levels_Handler","AllObjectives":[{"All":[{"type":"Kill","AsociatedObjects":[{"AObject":"Marks/K0"},{"AObject":"Marks/K1"},{"AObject":"Marks/K2"},{"AObject":"Marks/K3"}]},{"type":"Secure","AsociatedObjects":[]}]}]}]},{"name":"Marks","children":[{"name":"K0"},{"name":"K1"},{"name":"K2"},{"name":"K3"}]},{"name":"Player","tag":"Player"},{"name":"S1","tag":"Enemy","position":[5,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider","center":[0,1,0],"size":[1,2,1]},{"type":"AudioSource","clip":"hit"},{"type":"Animator","controller":"opp_shooter"},{"type":"EnemyShoot","Target":"Player","anim":"S1"},{"type":"ShooterHealth","HealthBar":"S1/BarBox/Bar","Target":"Player","clips":["punch"]}],"children":[{"name":"BarBox","children":[{"name":"Bar","components":[{"type":"Image"}]}]}]},{"name":"S2","tag":"Enemy","position":[0,0,5],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider","center":[0,1,0],"size":[1,2,1]},{"type":"AudioSource","clip":"hit"},{"type":"Animator","controller":"opp_shooter"},{"type":"ShooterControler","Target":"Player"},{"type":"ShooterHealth","HealthBar":"S2/BarBox/Bar","Target":"Player","clips":["punch"]}],"children":[{"name":"BarBox","children":[{"name":"Bar","components":[{"type":"Image"}]}]}]},{"name":"S3","tag":"Enemy","position":[15,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider","center":[0,1,0],"size":[1,2,1]},{"type":"AudioSource","clip":"hit"},{"type":"Animator","controller":"opp_shooter"},{"type":"EnemyShoot","Target":"Player","anim":"S3"},{"type":"ShooterHealth","HealthBar":"S3/BarBox/Bar","Target":"Player","clips":["punch"]}],"children":[{"name":"BarBox","children":[{"name":"Bar","components":[{"type":"Image"}]}]}]},{"name":"S4","tag":"Enemy","position":[0,0,-5],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider","center":[0,1,0],"size":[1,2,1]},{"type":"AudioSource","clip":"hit"},{"type":"Animator","controller":"opp_shooter"},{"type":"ShooterHealth","HealthBar":"S4/BarBox/Bar","Target":"Player","clips":["punch"]}],"children":[{"name":"BarBox","children":[{"name":"Bar","components":[{"type":"Image"}]}]}]},{"name":"S5","tag":"Enemy","position":[-5,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider","center":[0,1,0],"size":[1,2,1]},{"type":"AudioSource","clip":"hit"},{"type":"Animator","controller":"opp_shooter"},{"type":"EnemyShoot","Target":"Player","anim":"S5"},{"type":"ShooterHealth","HealthBar":"S5/BarBox/Bar","Target":"Player","clips":["punch"]}],"children":[{"name":"BarBox","children":[{"name":"Bar","components":[{"type":"Image"}]}]}]},{"name":"F1","tag":"Hit","position":[5,1,0],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.3,"enabled":false}]},{"name":"F2","tag":"Hit","position":[0,1,5],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.3,"enabled":false}]},{"name":"F3","tag":"Hit","position":[15,1,0],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.3,"enabled":false}]},{"name":"F5","tag":"Hit","position":[-5,1,0],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.3,"enabled":false}]},{"name":"F5b","tag":"Hit","position":[-5,1.5,0],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.3,"enabled":false}]},{"name":"Canvas","children":[{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
call @Levels_Handler InitObjeiveMech
expect @Levels_Handler.Enemies == 4

# Five blows on a standing shooter leave a tiny positive fill and five hit reactions.
set /Level/F1:SphereCollider.enabled true
steps 1
set /Level/F1:SphereCollider.enabled false
steps 1
expect /Level/S1/BarBox/Bar:Image.fillAmount ~= 0.8
expect /Level/S1:AudioSource.playCount == 1
expect /Level/S1:Animator.param.Hit == true
set /Level/S1:Animator.param.Hit false
set /Level/F1:SphereCollider.enabled true
steps 1
set /Level/F1:SphereCollider.enabled false
steps 1
set /Level/F1:SphereCollider.enabled true
steps 1
set /Level/F1:SphereCollider.enabled false
steps 1
set /Level/F1:SphereCollider.enabled true
steps 1
set /Level/F1:SphereCollider.enabled false
steps 1
set /Level/F1:SphereCollider.enabled true
steps 1
set /Level/F1:SphereCollider.enabled false
steps 1
expect /Level/S1/BarBox/Bar:Image.fillAmount > 0
expect /Level/S1/BarBox/Bar:Image.fillAmount < 0.000001
expect /Level/S1:Animator.param.Hit == true
expect /Level/S1:EnemyShoot.dead == false
expect /Level/S1:AudioSource.playCount == 5

# The sixth kills: one kill reported, and the health is gone, so a later blow plays nothing.
set /Level/F1:SphereCollider.enabled true
steps 1
set /Level/F1:SphereCollider.enabled false
steps 1
expect /Level/S1:EnemyShoot.dead == true
expect /Level/S1:Animator.param.Dead == true
expect @Levels_Handler.Enemies == 3
expect /Level/S1:AudioSource.playCount == 6
set /Level/F1:SphereCollider.enabled true
steps 1
set /Level/F1:SphereCollider.enabled false
steps 1
expect /Level/S1:AudioSource.playCount == 6
expect @Levels_Handler.Enemies == 3

# 15 units away nothing counts, from a hit volume or from an explosion's direct call.
set /Level/F3:SphereCollider.enabled true
steps 1
set /Level/F3:SphereCollider.enabled false
steps 1
call /Level/S3:ShooterHealth EnemyHealth
expect /Level/S3/BarBox/Bar:Image.fillAmount == 1
expect /Level/S3:AudioSource.playCount == 0

# The bar's container is hidden 2 seconds after a blow.
call /Level/S4:ShooterHealth EnemyHealth
expect /Level/S4/BarBox.active == true
game-seconds 1.9
expect /Level/S4/BarBox.active == true
game-seconds 0.15
expect /Level/S4/BarBox.active == false

# A health with neither ranged opponent beside it empties and removes itself without a kill.
call /Level/S4:ShooterHealth EnemyHealth
call /Level/S4:ShooterHealth EnemyHealth
call /Level/S4:ShooterHealth EnemyHealth
call /Level/S4:ShooterHealth EnemyHealth
call /Level/S4:ShooterHealth EnemyHealth
expect /Level/S4:AudioSource.playCount == 6
expect @Levels_Handler.Enemies == 3

# In the large form the chasing shooter dies at its first blow; the standing one only loses 0.2.
set RobotTransformManager::isHulk true
set /Level/F2:SphereCollider.enabled true
steps 1
set /Level/F2:SphereCollider.enabled false
steps 1
set /Level/F5:SphereCollider.enabled true
steps 1
set /Level/F5:SphereCollider.enabled false
steps 1
expect /Level/S2:ShooterControler.dead == true
expect /Level/S2:Animator.param.Dead == true
expect @Levels_Handler.Enemies == 2
expect /Level/S5:EnemyShoot.dead == false
expect /Level/S5/BarBox/Bar:Image.fillAmount ~= 0.8
set RobotTransformManager::isHulk false

# Two blows landing in the same step on a nearly empty bar: one death, one kill reported.
set /Level/S5/BarBox/Bar:Image.fillAmount 0.1
set /Level/F5:SphereCollider.enabled true
set /Level/F5b:SphereCollider.enabled true
steps 1
expect /Level/S5:EnemyShoot.dead == true
expect @Levels_Handler.Enemies == 1
expect /Level/S5:AudioSource.playCount == 2
