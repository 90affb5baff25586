# The laser mine: the first activation starts continuous fire, every later one stops it and fires
# one beam. Each beam takes hit points from the damage receiver it strikes, sparks where it strikes,
# and passes through what lies on layers it does not strike (the pane of glass).
frame-dt 0.05
spawn {"name":"Range","children":[{"name":"Mine","components":[{"type":"FireLaser_Mine","LaserBeams":"Mine/Emitter"}],"children":[{"name":"Emitter","components":[{"type":"BeamEmitter","range":20,"damage":30,"fireInterval":0.5,"hitLayers":["Default"],"impactEffect":"Spark"}]}]},{"name":"Target","position":[0,0,10],"components":[{"type":"BoxCollider","size":[2,2,0.5]},{"type":"DamageReceiver","hitPoints":100,"hitSounds":["hit","punch"],"deathEffect":"Smoke"}]},{"name":"Pane","layer":"Glass","position":[0,0,5],"components":[{"type":"BoxCollider","size":[2,2,0.1]}]},{"name":"Spark","active":false,"components":[{"type":"TimedEffect","lifetime":0.2}]},{"name":"Smoke","active":false,"components":[{"type":"TimedEffect","lifetime":1}]},{"name":"Watch","position":[0,0,-50],"components":[{"type":"TargetPod","arrowTarget":"Target"}]}]}
frames 1
expect @FireLaser_Mine.count == 0
expect /Range/Mine/Emitter:BeamEmitter.autoFire == false

# First activation: continuous fire, the first beam leaves at once and one more each half second.
call @FireLaser_Mine startfirelaser
expect @FireLaser_Mine.count == 1
expect /Range/Mine/Emitter:BeamEmitter.autoFire == true
expect /Range/Mine/Emitter:BeamEmitter.beamsFired == 0
frames 1
expect /Range/Mine/Emitter:BeamEmitter.beamsFired == 1
expect /Range/Target:DamageReceiver.hitPoints == 70
expect "/Spark(Clone).position" ~= "(0, 0, 9.75)"
frames 11
expect /Range/Mine/Emitter:BeamEmitter.beamsFired == 2
expect /Range/Target:DamageReceiver.hitPoints == 40

# Second activation: fire stops, one beam leaves now and no more follow.
call @FireLaser_Mine startfirelaser
expect @FireLaser_Mine.count == 1
expect /Range/Mine/Emitter:BeamEmitter.autoFire == false
expect /Range/Mine/Emitter:BeamEmitter.beamsFired == 3
expect /Range/Target:DamageReceiver.hitPoints == 10
frames 30
expect /Range/Mine/Emitter:BeamEmitter.beamsFired == 3

# Third activation: still off, one more beam, which kills the target and leaves its smoke.
call @FireLaser_Mine startfirelaser
expect @FireLaser_Mine.count == 1
expect /Range/Mine/Emitter:BeamEmitter.autoFire == false
expect /Range/Mine/Emitter:BeamEmitter.beamsFired == 4
frames 1
expect @TargetPod.arrowTarget == null
expect "/Smoke(Clone).active" == true
expect "/Smoke(Clone).position" ~= "(0, 0, 10)"
expect /Range/Smoke.active == false

# With nothing left in its way the beam still fires, and strikes nothing.
call /Range/Mine/Emitter:BeamEmitter fireOnce
expect /Range/Mine/Emitter:BeamEmitter.beamsFired == 5

# The smoke lives its second and is gone; the template stays.
set @TargetPod.arrowTarget /Smoke(Clone)
game-seconds 0.9
expect @TargetPod.arrowTarget != null
game-seconds 0.2
expect @TargetPod.arrowTarget == null
expect /Range/Smoke.active == false
