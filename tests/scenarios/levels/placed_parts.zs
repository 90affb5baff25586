# The level machinery the player meets on the way, each doing its job once in its own level, set off
# the way a player sets it off.

# Level 8: crossing the tripwire starts the laser mine on the corridor's east wall; its beams break
# the crates in its line within a few seconds.
set GlobalScripts::CurrLevelIndex 7
load Game_Play
frames 2
press /Canvas/PlayButton
expect /Levels/L7/LaserCrate0:DamageReceiver.hitPoints == 50
expect /Levels/L7/LaserMine:BeamEmitter.beamsFired == 0
walk #Player to /Levels/L7/Tripwire within 0.4
seconds 0.4
expect /Levels/L7/LaserMine:BeamEmitter.beamsFired > 0
expect /Levels/L7/LaserCrate0:DamageReceiver.hitPoints < 50

# Level 6: the yard gate is barred; a bump on it shows the hero the hammer three seconds later, held
# out in front of him, and its blow swings the gate open on its hinge (95 degrees).
set GlobalScripts::CurrLevelIndex 5
load Game_Play
frames 2
press /Canvas/PlayButton
expect /Player/Hammer.active == false
walk #Player to /Levels/L5/HammerGate within 0.6 timeout 6
expect /Player/Hammer.active == false
seconds 3.5
expect /Player/Hammer.active == true
press /Canvas/Controls/Mobile/Punch
seconds 2
expect /Levels/L5/HammerGate.rotation.y ~= 265 2

# Level 11: reaching the crossroads primes the car bomb there; four seconds after the zombies come
# out it goes off: the fireball and the bang, its panels thrown loose, the charge gone.
set GlobalScripts::CurrLevelIndex 10
load Game_Play
frames 2
press /Canvas/PlayButton
expect /Levels/L10/CarBomb/Car/Part0.active == true
expect /Levels/L10/CarBomb/Aftermath.active == false
walk #Player to /Levels/L10/Crossroads within 1.0
seconds 2
expect /Levels/L10/CarBomb/Car/Part0.active == true
seconds 4
expect /Levels/L10/CarBomb/Aftermath.active == true
expect /Levels/L10/CarBomb/Fuse:AudioSource.playCount == 1
expect /Levels/L10/CarBomb/Car/Part0.active == false

# Level 9: once the fight begins, the sentry at the main gate fires his rifle at the hero from his
# post (the gunshot each time), and his bullets cost the hero health.
set GlobalScripts::CurrLevelIndex 8
load Game_Play
frames 2
press /Canvas/PlayButton
walk #Player to /Levels/L8/CellDoor within 1.0
seconds 1.2
expect /Levels/L8/Sentry.active == true
expect /Levels/L8/Sentry/Rifle/Muzzle:AudioSource.playCount == 0
seconds 5
expect /Levels/L8/Sentry/Rifle/Muzzle:AudioSource.playCount >= 2
expect #Player:Health_Bar.hp < 130

# Level 7: the guards walk their rounds of the yard while the hero is further than 9 m from them.
set GlobalScripts::CurrLevelIndex 6
load Game_Play
frames 2
press /Canvas/PlayButton
walk #Player to /Levels/L6/Watchtower within 1.0
seconds 1.2
expect /Levels/L6/Guard0.active == true
expect /Levels/L6/Guard0.position ~= "(3.9, 0, -1)" 0.3
seconds 3
expect /Levels/L6/Guard0.position ~= "(-3.9, 0, 2.8)" 0.5
