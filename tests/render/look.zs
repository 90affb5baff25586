# The look of the world: the sun's shadow darkens the floor under a box floating over it, and not
# the floor beside it; a textured wall shows its texture where a plain one under the same light is
# flat; the start-up splash (its logo and loading ring) is on the very first frame.
# check first.png color,600,290,245,153,53,40 share,440,200,400,160,255,180,60,80,20 share,604,494,72,72,250,140,30,60,3
# check look.png darker,640,464,848,464,75 not-color,848,464,0,0,0,40
# check look.png varied,450,335,70,50,4 flat,762,335,70,50,3
load 0
frames 1
screenshot @OUT@/first.png
destroy /Canvas
spawn {"name":"Sun","components":[{"type":"Environment","sunDirection":[0,-1,0],"fogStart":0.9}]}
spawn {"name":"Eye","tag":"MainCamera","position":[0,1,-6],"components":[{"type":"Camera","fieldOfView":60,"farClipPlane":60}]}
spawn {"name":"Floor","scale":[3,1,3],"components":[{"type":"MeshRenderer","shape":"Plane","materials":[[0.6,0.6,0.6,1]]}]}
spawn {"name":"Box","position":[0,1.6,0],"components":[{"type":"MeshRenderer","shape":"Box","materials":[[0.6,0.6,0.6,1]]}]}
spawn {"name":"BrickWall","position":[-2.5,1,4],"scale":[3,2,0.2],"components":[{"type":"MeshRenderer","shape":"Box","materials":[[1,1,1,1]],"texture":"brick","textureSize":1.5}]}
spawn {"name":"PlainWall","position":[2.5,1,4],"scale":[3,2,0.2],"components":[{"type":"MeshRenderer","shape":"Box","materials":[[1,1,1,1]]}]}
frames 2
screenshot @OUT@/look.png
