# walk takes the hero somewhere as a player would: the on-screen stick pushed fully toward the target
# as the main camera sees it, steered again every frame, and let go on arrival.
set GlobalScripts::CurrLevelIndex 4
load Game_Play
frames 2
press /Canvas/PlayButton
# Straight ahead to the first checkpoint of the level: it goes out when the hero touches its edge,
# and a goal put out on the way counts as reached there.
walk #Player to /Levels/L4/YardGate within 0.1
expect /Levels/L4/YardGate.active == false
expect #Player.position.z ~= /Levels/L4/YardGate.position.z 2.6
expect #Player.position.z < /Levels/L4/YardGate.position.z
# A place (a position, not an object) is walked to the end.
walk #Player to /Levels/L4/YardGate.position
expect #Player.position.x ~= /Levels/L4/YardGate.position.x 1
expect #Player.position.z ~= /Levels/L4/YardGate.position.z 1
expect /Canvas/Controls/Mobile/Stick:Joystick.Horizontal == 0
expect /Canvas/Controls/Mobile/Stick:Joystick.Vertical == 0
# The stick was let go: a second later the hero has not run on (he covers 3 m a second).
seconds 1
expect #Player.position.z ~= /Levels/L4/YardGate.position.z 1.5
# A target that moves is chased: it is read again every frame, so the hero ends beside it, not where it was.
spawn {"name": "Chase", "children": [{"name": "Runner", "position": [-3, 0, 3], "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.2, "isTrigger": true}]}]}
set /Chase.position #Player.position
set /Chase/Runner:Rigidbody.velocity "(1.5, 0, 0)"
walk #Player to /Chase/Runner within 0.5
expect /Chase/Runner.localPosition.x > -1.5
expect #Player.position.x ~= /Chase/Runner.position.x 0.5
expect #Player.position.z ~= /Chase/Runner.position.z 0.5
destroy /Chase
# Places beside the hero, fixed where he stands now: first to his right, then ahead of that.
spawn {"name": "Route", "children": [{"name": "Right", "position": [5, 0, 0]}, {"name": "Ahead", "position": [5, 0, 4]}]}
set /Route.position #Player.position
set "/Main Camera:ThirdPersonOrbitCam.angleH" 0
frames 1
# The side push orbits the camera round to the right, and the walk steers with the view it gives.
walk #Player to /Route/Right within 0.5
expect #Player.position.x ~= /Route/Right.position.x 0.5
expect #Player.position.z ~= /Route/Right.position.z 0.5
expect "/Main Camera:ThirdPersonOrbitCam.angleH" > 45
# The camera looking down the x axis: ahead in the world is to its left, so the stick goes left, not up.
set "/Main Camera:ThirdPersonOrbitCam.angleH" 90
frames 1
walk #Player to /Route/Ahead within 0.5
expect #Player.position.x ~= /Route/Ahead.position.x 0.5
expect #Player.position.z ~= /Route/Ahead.position.z 0.5
expect "/Main Camera:ThirdPersonOrbitCam.angleH" < 45
expect /Canvas/Controls/Mobile/Stick:Joystick.Horizontal == 0
expect /Canvas/Controls/Mobile/Stick:Joystick.Vertical == 0
# Already there: the walk passes at once. A vector expression is a target too.
walk #Player to #Player.position
