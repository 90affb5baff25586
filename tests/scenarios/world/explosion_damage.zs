# An explosion reaches through the bodies' relays and healths: a relay inside the sphere kills its
# body at once, player or opponent; a ranged opponent takes one blow, but only within 15 units of
# its target.
frame-dt 0.02
spawn {"name":"Arena","children":[{"name":"Blast","components":[{"type":"MyExplosion","ExplosionDelay":0.2,"Radius":8,"pushForce":10,"forceDirection":"Up"}]},{"name":"Guard","tag":"Enemy","position":[4,0,0],"components":[{"type":"Animator"},{"type":"Health_Bar","HP":100}],"children":[{"name":"Chest","components":[{"type":"BoxCollider","isTrigger":true},{"type":"HitBoxEnemy","parentobj":"Guard"}]}]},{"name":"Hero","tag":"Player","position":[0,0,-4],"components":[{"type":"Animator"},{"type":"Health_Bar","HP":100}],"children":[{"name":"Spine","components":[{"type":"BoxCollider","isTrigger":true},{"type":"HitBoxEnemy","parentobj":"Hero"}]}]},{"name":"Bystander","tag":"Enemy","position":[30,0,0],"components":[{"type":"Animator"},{"type":"Health_Bar","HP":100}],"children":[{"name":"Chest","components":[{"type":"BoxCollider","isTrigger":true},{"type":"HitBoxEnemy","parentobj":"Bystander"}]}]},{"name":"Gunner","position":[0,0,5],"components":[{"type":"BoxCollider"},{"type":"ShooterHealth","HealthBar":"Gunner/Bars/Bar","Target":"Hero"}],"children":[{"name":"Bars","children":[{"name":"Bar","components":[{"type":"Image"}]}]}]},{"name":"Sniper","position":[-6,0,0],"components":[{"type":"BoxCollider"},{"type":"ShooterHealth","HealthBar":"Sniper/Bars/Bar","Target":"Far"}],"children":[{"name":"Bars","children":[{"name":"Bar","components":[{"type":"Image"}]}]}]},{"name":"Far","position":[-30,0,0]}]}
frames 2
expect /Arena/Guard:Health_Bar.hp == 100
expect /Arena/Hero:Health_Bar.hp == 100
game-seconds 0.3
expect /Arena/Guard:Health_Bar.hp == 0
expect /Arena/Guard:Animator.param.Dead == true
expect /Arena/Guard:Animator.param.type == 2
expect /Arena/Hero:Health_Bar.hp == 0
expect /Arena/Hero:Animator.param.Dead == true
expect /Arena/Bystander:Health_Bar.hp == 100
expect /Arena/Gunner/Bars/Bar:Image.fillAmount ~= 0.8
expect /Arena/Sniper/Bars/Bar:Image.fillAmount == 1
# The dead opponent lies for 4 seconds, then its object is put away.
game-seconds 3.5
expect /Arena/Guard.active == true
game-seconds 0.6
expect /Arena/Guard.active == false
expect /Arena/Bystander.active == true
