# The direction arrow points its forward axis at its target every frame and keeps its bearing
# without one.
spawn {"name":"Guide","children":[{"name":"Arrow","position":[0,0,0],"components":[{"type":"TargetPod"}]},{"name":"GoalA","position":[10,0,0]},{"name":"GoalB","position":[0,0,-5]}]}
frames 1
expect /Guide/Arrow.rotation ~= "(0, 0, 0)"
set @TargetPod.arrowTarget /Guide/GoalA
frames 1
expect /Guide/Arrow.rotation ~= "(0, 90, 0)" 0.01
call @TargetPod setarowtarget /Guide/GoalB
expect @TargetPod.arrowTarget == /Guide/GoalB
frames 1
expect /Guide/Arrow.rotation ~= "(0, 180, 0)" 0.01
# The goal moves: the arrow follows it.
set /Guide/GoalB.position "(0, 10, 10)"
frames 1
expect /Guide/Arrow.rotation ~= "(315, 0, 0)" 0.01
# The goal is gone: the arrow keeps where it pointed last.
destroy /Guide/GoalB
frames 2
expect @TargetPod.arrowTarget == null
expect /Guide/Arrow.rotation ~= "(315, 0, 0)" 0.01

# Camera volumes set the far clipping distance when the player walks in: inner 50, outer 100,
# both 100; nothing for others, nothing without a camera.
spawn {"name":"Cams","children":[{"name":"Cam","components":[{"type":"Camera","farClipPlane":1000}]},{"name":"Inner","position":[0,0,20],"components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2,2]},{"type":"camracontrol","inner":true,"Camra":"Cam"}]},{"name":"Outer","position":[0,0,40],"components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2,2]},{"type":"camracontrol","outer":true,"Camra":"Cam"}]},{"name":"Both","position":[0,0,60],"components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2,2]},{"type":"camracontrol","inner":true,"outer":true,"Camra":"Cam"}]},{"name":"Blind","position":[0,0,80],"components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2,2]},{"type":"camracontrol","inner":true}]},{"name":"Hero","tag":"Player","position":[0,50,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider","size":[0.5,0.5,0.5]}]},{"name":"Crate","position":[0,-50,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider","size":[0.5,0.5,0.5]}]}]}
steps 1
set /Cams/Crate.position "(0, 0, 20)"
steps 2
expect /Cams/Cam:Camera.farClipPlane == 1000
set /Cams/Hero.position "(0, 0, 20)"
steps 2
expect /Cams/Cam:Camera.farClipPlane == 50
set /Cams/Hero.position "(0, 0, 40)"
steps 2
expect /Cams/Cam:Camera.farClipPlane == 100
set /Cams/Hero.position "(0, 0, 20)"
steps 2
expect /Cams/Cam:Camera.farClipPlane == 50
set /Cams/Hero.position "(0, 0, 60)"
steps 2
expect /Cams/Cam:Camera.farClipPlane == 100
set /Cams/Cam:Camera.farClipPlane 1000
set /Cams/Hero.position "(0, 0, 80)"
steps 2
expect /Cams/Cam:Camera.farClipPlane == 1000
