# A sweep mover alone in its class glides between its absolute bounds, keeping its other two
# coordinates: an x mover one way in 1/3 s, a z mover in 1/2 s. The frame after the phase passes 1
# starts the way back exactly at the far bound.
# At 1/12 s a frame an x mover's phase grows by 1/4 a frame.
frame-dt 0.0833333333333333
spawn {"name":"Slider","position":[5,3,7],"components":[{"type":"MovementToX"}]}
frames 1
expect /Slider.position ~= "(-1, 3, 7)"
expect MovementToX::t ~= 0.25
frames 2
expect /Slider.position ~= "(0, 3, 7)"
frames 2
expect /Slider.position ~= "(1, 3, 7)"
expect @MovementToX.min == 1
expect @MovementToX.max == -1
expect MovementToX::t == 0
frames 1
expect /Slider.position ~= "(1, 3, 7)"
frames 2
expect /Slider.position ~= "(0, 3, 7)"
frames 2
expect /Slider.position ~= "(-1, 3, 7)"
expect @MovementToX.min == -1
frames 1
expect /Slider.position ~= "(-1, 3, 7)"

# Game time drives it: in a frozen world it stands where its phase left it.
set Time::timeScale 0
frames 1
expect /Slider.position ~= "(-0.5, 3, 7)"
frames 5
expect /Slider.position ~= "(-0.5, 3, 7)"
expect MovementToX::t ~= 0.25
set Time::timeScale 1
destroy /Slider

# A z mover between 4 and 8: at 1/16 s a frame its phase grows by 1/8, one way in 8 frames.
frame-dt 0.0625
spawn {"name":"Door","position":[2,1,0],"components":[{"type":"MovementToZ","min":4,"max":8}]}
frames 1
expect /Door.position ~= "(2, 1, 4)"
frames 4
expect /Door.position ~= "(2, 1, 6)"
frames 4
expect /Door.position ~= "(2, 1, 8)"
expect @MovementToZ.min == 8
frames 1
expect /Door.position ~= "(2, 1, 8)"
frames 4
expect /Door.position ~= "(2, 1, 6)"
# The x phase kept its value while its carrier was gone: it is the class's, not the object's.
expect MovementToX::t ~= 0.25
