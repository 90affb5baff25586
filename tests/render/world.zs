# The 3D view: shapes and a level mesh in their colours where the camera sees them (+x right, +y up,
# +z forward), a character figure, a fire, the far clipping distance and the field of view, and
# the canvas's fills, slider and joystick.
# args --assets @DIR@/fixtures/assets
# check world.png size,1280,720 not-blank
# check world.png color,640,360,178,0,0,60 color,990,360,0,0,190,60 color,328,330,0,138,0,60
# check world.png color,640,142,109,114,0,60 color,952,142,0,143,155,60 color,390,142,178,90,0,60
# check world.png color,250,313,36,76,161,50 color,640,250,140,184,224,6 color,640,600,124,123,124,30
# check world.png color,835,173,140,184,224,6 share,800,330,70,110,230,150,60,60,3
# check world.png color,130,70,255,255,255,6 color,70,130,140,184,224,6
# check world.png color,250,60,255,51,51,6 color,350,60,140,184,224,6
# check world.png color,500,55,0,204,0,6 not-color,720,55,0,204,0,60
# check world.png share,80,460,180,180,255,255,255,60,10
# check far.png not-color,835,173,140,184,224,20 color,835,173,153,0,204,80
# check narrow.png color,750,360,178,0,0,60 color,640,250,178,0,0,60
# check world.png not-color,750,360,178,0,0,60
# check walking.png differs,@OUT@/world.png,200,380,100,140 same-as,@OUT@/world.png,560,290,160,140
load World
frames 2
screenshot @OUT@/world.png
set #MainCamera:Camera.farClipPlane 200
frames 1
screenshot @OUT@/far.png
set #MainCamera:Camera.farClipPlane 60
set #MainCamera:Camera.fieldOfView 30
frames 1
screenshot @OUT@/narrow.png
set #MainCamera:Camera.fieldOfView 60
set #Player:Animator.param.Speed 3
seconds 0.3
screenshot @OUT@/walking.png
