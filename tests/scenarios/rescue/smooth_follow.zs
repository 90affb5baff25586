# The cut-scene camera eases behind and above its target after all other per-frame work, turning the
# short way round to the target's heading plus X, and looks at it; without a target it stays put.
frame-dt 0.25
set SmoothFollow::cameraSwitch 5
spawn {"name":"F","children":[{"name":"T","position":[10,2,5],"rotation":[0,90,0]},{"name":"Cam","components":[{"type":"SmoothFollow","target":"T","distance":4,"height":3,"heightDamping":1000,"rotationDamping":1000,"playercam":"P0","playercam1":"P1","playercam2":"P2","playercam3":"P3","robbercam":"Rob","truck_camrotation":"Truck","firecam":"Fire"}]},{"name":"P0"},{"name":"P1"},{"name":"P2"},{"name":"P3"},{"name":"Rob"},{"name":"Truck"},{"name":"Fire"},{"name":"Spare"}]}
frames 1
expect SmoothFollow::cameraSwitch == 0
# Dampings times the frame's delta above 1 count as 1: one frame puts it 4 behind and 3 above.
expect /F/Cam.position ~= "(6, 5, 5)" 0.001
expect /F/Cam.rotation.y ~= 90 0.01
# X turns the wanted heading.
set @SmoothFollow.X 90
frames 1
expect /F/Cam.position ~= "(10, 5, 9)" 0.001
expect /F/Cam.rotation.y ~= 180 0.01
# The height approaches at heightDamping x delta: a quarter of the way per 0.25 s frame at 1.
set @SmoothFollow.X 0
set @SmoothFollow.heightDamping 1
set /F/T.position.y 6
frames 1
expect /F/Cam.position ~= "(6, 6, 5)" 0.001
frames 1
expect /F/Cam.position.y ~= 6.75 0.001
# From a heading of 350 to one of 10, half way is 0, not 180.
set @SmoothFollow.heightDamping 1000
set /F/T.rotation "(0, 350, 0)"
frames 1
expect /F/Cam.rotation.y ~= 350 0.01
set /F/T.rotation "(0, 10, 0)"
set @SmoothFollow.rotationDamping 2
frames 1
expect /F/Cam.position ~= "(10, 9, 1)" 0.001
expect /F/Cam.rotation.y ~= 0 0.01
# And back from 10 to 350: half way is 0 again.
set @SmoothFollow.rotationDamping 1000
frames 1
expect /F/Cam.rotation.y ~= 10 0.01
set /F/T.rotation "(0, 350, 0)"
set @SmoothFollow.rotationDamping 2
frames 1
expect /F/Cam.position ~= "(10, 9, 1)" 0.001

# With no target, or a destroyed one, the camera stays where it is.
set @SmoothFollow.target null
set /F/Cam.position "(1, 2, 3)"
frames 3
expect /F/Cam.position ~= "(1, 2, 3)"
call @SmoothFollow CameraSwitch /F/Spare 4 3
destroy /F/Spare
frames 3
expect @SmoothFollow.target == null
expect /F/Cam.position ~= "(1, 2, 3)"

# CameraSwitch leaves the dampings; CameraSwitch_damp sets them too.
call @SmoothFollow CameraSwitch_damp /F/T 1 2 3 4
expect @SmoothFollow.target == /F/T
expect @SmoothFollow.distance == 1
expect @SmoothFollow.height == 2
expect @SmoothFollow.heightDamping == 3
expect @SmoothFollow.rotationDamping == 4
call @SmoothFollow CameraSwitch /F/P0 7 8
expect @SmoothFollow.target == /F/P0
expect @SmoothFollow.distance == 7
expect @SmoothFollow.height == 8
expect @SmoothFollow.heightDamping == 3
expect @SmoothFollow.rotationDamping == 4

# The presets, each from a cleared camera: the close ones 9, 3, 1, 2; the wide ones 10, 3, 0.5, 0.5.
call @SmoothFollow CameraSwitch_damp null 0 0 0 0
call @SmoothFollow player_cams
expect @SmoothFollow.target == /F/P0
expect @SmoothFollow.distance == 9
expect @SmoothFollow.height == 3
expect @SmoothFollow.heightDamping == 1
expect @SmoothFollow.rotationDamping == 2
call @SmoothFollow CameraSwitch_damp null 0 0 0 0
call @SmoothFollow player_cams1
expect @SmoothFollow.target == /F/P1
expect @SmoothFollow.distance == 9
expect @SmoothFollow.height == 3
expect @SmoothFollow.heightDamping == 1
expect @SmoothFollow.rotationDamping == 2
call @SmoothFollow CameraSwitch_damp null 0 0 0 0
call @SmoothFollow player_cams2
expect @SmoothFollow.target == /F/P2
expect @SmoothFollow.distance == 9
expect @SmoothFollow.height == 3
expect @SmoothFollow.heightDamping == 1
expect @SmoothFollow.rotationDamping == 2
call @SmoothFollow CameraSwitch_damp null 0 0 0 0
call @SmoothFollow player_cams3
expect @SmoothFollow.target == /F/P3
expect @SmoothFollow.distance == 9
expect @SmoothFollow.height == 3
expect @SmoothFollow.heightDamping == 1
expect @SmoothFollow.rotationDamping == 2
call @SmoothFollow CameraSwitch_damp null 0 0 0 0
call @SmoothFollow rober_cams
expect @SmoothFollow.target == /F/Rob
expect @SmoothFollow.distance == 9
expect @SmoothFollow.height == 3
expect @SmoothFollow.heightDamping == 1
expect @SmoothFollow.rotationDamping == 2
call @SmoothFollow CameraSwitch_damp null 0 0 0 0
call @SmoothFollow Truck_Cam_rotation
expect @SmoothFollow.target == /F/Truck
expect @SmoothFollow.distance == 10
expect @SmoothFollow.height == 3
expect @SmoothFollow.heightDamping == 0.5
expect @SmoothFollow.rotationDamping == 0.5
call @SmoothFollow CameraSwitch_damp null 0 0 0 0
call @SmoothFollow fire_Cam_rotation
expect @SmoothFollow.target == /F/Fire
expect @SmoothFollow.distance == 10
expect @SmoothFollow.height == 3
expect @SmoothFollow.heightDamping == 0.5
expect @SmoothFollow.rotationDamping == 0.5

# The defaults a scene leaves unset.
spawn {"name":"G","components":[{"type":"SmoothFollow"}]}
expect /G:SmoothFollow.distance == 10
expect /G:SmoothFollow.height == 5
expect /G:SmoothFollow.heightDamping == 2
expect /G:SmoothFollow.rotationDamping == 3
expect /G:SmoothFollow.X == 0
expect /G:SmoothFollow.target == null
