# The pan camera: "d" moves along its own right axis and "a" against it, "s" toward world +z and "w"
# toward -z, PanSpeed units a second; of each pair the first key wins when both are held. The camera
# is turned 45 degrees, so its right axis is (0.7071, 0, -0.7071). At 0.1 s a frame it moves 1 unit.
frame-dt 0.1
spawn {"name":"Cam","rotation":[0,45,0],"components":[{"type":"RTSCamera"}]}
frames 2
expect /Cam.position == "(0, 0, 0)"

input key d down
frames 1
expect /Cam.position ~= "(0.707107, 0, -0.707107)"
input key a down
set /Cam.position "(0, 0, 0)"
frames 1
expect /Cam.position ~= "(0.707107, 0, -0.707107)"
input key d up
set /Cam.position "(0, 0, 0)"
frames 1
expect /Cam.position ~= "(-0.707107, 0, 0.707107)"
input key a up

input key s down
set /Cam.position "(0, 0, 0)"
frames 1
expect /Cam.position ~= "(0, 0, 1)"
input key w down
set /Cam.position "(0, 0, 0)"
frames 1
expect /Cam.position ~= "(0, 0, 1)"
input key s up
set /Cam.position "(0, 0, 0)"
frames 1
expect /Cam.position ~= "(0, 0, -1)"

# Both pairs at once add up; a higher PanSpeed moves farther.
input key d down
set @RTSCamera.PanSpeed 20
set /Cam.position "(0, 0, 0)"
frames 1
expect /Cam.position ~= "(1.41421, 0, -3.41421)"
input key d up
input key w up
set /Cam.position "(0, 0, 0)"
frames 3
expect /Cam.position == "(0, 0, 0)"
