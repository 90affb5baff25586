# The bobber follows the game clock: between 2 and 4 at one unit a second it rises for 2 s and falls
# for 2 s, and every bobber with the same bounds moves in step whenever it was created.
frame-dt 0.25
spawn {"name":"Bob","position":[1,0,2],"components":[{"type":"MovementToY","min":2,"max":4}]}
frames 4
expect Time::time == 1
expect /Bob.position ~= "(1, 3, 2)"
frames 4
expect Time::time == 2
expect /Bob.position ~= "(1, 4, 2)"
spawn {"name":"Late","position":[5,0,0],"components":[{"type":"MovementToY","min":2,"max":4}]}
frames 4
expect Time::time == 3
expect /Bob.position ~= "(1, 3, 2)"
expect /Late.position ~= "(5, 3, 0)"
frames 4
expect Time::time == 4
expect /Bob.position.y ~= 2
expect /Late.position.y ~= 2
frames 2
expect /Bob.position.y ~= 2.5
# Its speed is private scene-free data; doubling it doubles the rate on the same clock.
set /Bob:MovementToY.speed 2
frames 1
expect Time::time == 4.75
expect /Bob.position.y ~= 3.5
destroy /Bob
destroy /Late

# Spinners turn about their own axes: rotation about z, Keyrotate and ObjectRotaion about y, each by
# degrees per second of game time; Carrotate by its speed every rendered frame, whatever the time.
frame-dt 0.0166666666666667
spawn {"name":"Spin","children":[{"name":"Fan","components":[{"type":"rotation","RotationSpeed":30}]},{"name":"Key","components":[{"type":"Keyrotate","RotationSpeed":45}]},{"name":"Coin","components":[{"type":"ObjectRotaion"}]},{"name":"Car","components":[{"type":"Carrotate","speed":1}]}]}
frames 60
expect /Spin/Fan.rotation ~= "(0, 0, 30)" 0.01
expect /Spin/Key.rotation ~= "(0, 45, 0)" 0.01
expect /Spin/Coin.rotation ~= "(0, 90, 0)" 0.01
expect /Spin/Car.rotation ~= "(0, 60, 0)" 0.01
# At 30 frames a second the car turns 30 degrees a second; the others keep their rate.
frame-dt 0.0333333333333333
frames 30
expect /Spin/Fan.rotation ~= "(0, 0, 60)" 0.01
expect /Spin/Key.rotation ~= "(0, 90, 0)" 0.01
expect /Spin/Coin.rotation ~= "(0, 180, 0)" 0.01
expect /Spin/Car.rotation ~= "(0, 90, 0)" 0.01
# A paused world: only the car goes on turning.
set Time::timeScale 0
frames 30
expect /Spin/Fan.rotation ~= "(0, 0, 60)" 0.01
expect /Spin/Key.rotation ~= "(0, 90, 0)" 0.01
expect /Spin/Coin.rotation ~= "(0, 180, 0)" 0.01
expect /Spin/Car.rotation ~= "(0, 120, 0)" 0.01
set Time::timeScale 1

# The menu camera orbits, at 20 degrees a second, the point where its target stood on the first
# frame, turning with the orbit; it does not follow the target afterwards.
frame-dt 0.1
spawn {"name":"Orbit","children":[{"name":"Pivot","position":[5,0,5]},{"name":"Cam","position":[15,2,5],"rotation":[0,-90,0],"components":[{"type":"MovementCamera","target":"Pivot"}]},{"name":"Fast","position":[5,0,15],"components":[{"type":"MovementCamera","target":"Pivot","speedMove":2}]}]}
frames 1
set /Orbit/Pivot.position "(50, 0, 0)"
frames 9
expect /Orbit/Cam:MovementCamera.point == "(5, 0, 5)"
expect /Orbit/Cam.position ~= "(14.39693, 2, 1.57980)" 0.001
expect /Orbit/Cam.rotation ~= "(0, 290, 0)" 0.01
expect /Orbit/Fast.position ~= "(11.42788, 0, 12.66044)" 0.001
frames 10
expect /Orbit/Cam.position ~= "(12.66044, 2, -1.42788)" 0.001
