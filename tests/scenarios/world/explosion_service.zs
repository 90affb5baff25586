# The explosion service on the game controller: a kicked car gets its blast sound on the main
# camera, a fireball where it stands and an instant impulse of 20000 along the kicker's forward
# direction; an object the hero touches blows up and is gone half a second later.
frame-dt 0.02
spawn {"name":"Level","children":[{"name":"GameController","tag":"GameController","components":[{"type":"Explosion_G_Controllers","explosionparticles":["Templates/Puff","Templates/Fireball"],"explosion":"explosion","explosioncar":"kick"}]},{"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"},{"type":"AudioSource"}]},{"name":"Templates","children":[{"name":"Puff","active":false,"components":[{"type":"TimedEffect","lifetime":1}]},{"name":"Fireball","active":false,"components":[{"type":"TimedEffect","lifetime":1}]}]},{"name":"Kicker","rotation":[0,30,0]},{"name":"Car","position":[10,0,0],"rotation":[0,90,0],"components":[{"type":"Rigidbody","mass":2000,"useGravity":false},{"type":"BoxCollider","size":[2,1,4]}]},{"name":"Watch","position":[0,50,0],"components":[{"type":"TargetPod"}]}]}
frames 1
call @Explosion_G_Controllers onExplosionCar /Level/Kicker /Level/Car
expect "/Level/Main Camera:AudioSource.playCount" == 1
expect "/Fireball(Clone).active" == true
expect "/Fireball(Clone).position" ~= "(10, 0, 0)"
expect "/Fireball(Clone).rotation" ~= "(0, 0, 0)"
steps 1
# 20000 N s on 2000 kg: 10 m/s along (sin 30, 0, cos 30).
expect /Level/Car:Rigidbody.velocity ~= "(5, 0, 8.66025)" 0.001
# The fireball is a timed effect: gone a second later.
set @TargetPod.arrowTarget /Fireball(Clone)
game-seconds 1.1
expect @TargetPod.arrowTarget == null

# The hero touches a mine: blast sound, puff at the mine, mine gone 0.5 s after the first touch;
# a second touch within that time blows it up again. Anything else touching it does nothing.
spawn {"name":"Mines","position":[0,0,50],"children":[{"name":"Genome","components":[{"type":"BoxCollider"},{"type":"GenomeCollisionDetector"}]},{"name":"Genome2","position":[20,0,0],"components":[{"type":"BoxCollider"},{"type":"GenomeCollisionDetector"}]},{"name":"Hero","tag":"Player","position":[0,0,-20],"components":[{"type":"Rigidbody","useGravity":false},{"type":"BoxCollider","size":[0.5,0.5,0.5]}]},{"name":"Ball","position":[20,0,-20],"components":[{"type":"Rigidbody","useGravity":false},{"type":"BoxCollider","size":[0.5,0.5,0.5]}]}]}
steps 1
set /Mines/Ball.position "(20, 0, 50.6)"
steps 2
expect "/Level/Main Camera:AudioSource.playCount" == 1
set /Mines/Hero.position "(0, 0, 50.6)"
steps 1
expect "/Level/Main Camera:AudioSource.playCount" == 2
expect "/Puff(Clone).position" ~= "(0, 0, 50)"
set /Mines/Hero.position "(0, 0, 30)"
set /Mines/Hero:Rigidbody.velocity "(0, 0, 0)"
steps 3
set /Mines/Hero.position "(0, 0, 50.6)"
steps 1
expect "/Level/Main Camera:AudioSource.playCount" == 3
expect /Mines/Genome.active == true
game-seconds 0.3
expect /Mines/Genome.active == true
game-seconds 0.15
expect /Mines/Genome.active == false
game-seconds 1
expect /Mines/Genome2.active == true
expect "/Level/Main Camera:AudioSource.playCount" == 3
