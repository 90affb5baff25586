# Carriers of one sweep class share its phase: each advances it, so the sweep runs twice as fast
# with two, and only the carrier whose step sees the phase pass 1 turns back; the other jumps back
# to its own start. Each class has its own phase, so movers of other classes are not affected.
frame-dt 0.0833333333333333
spawn {"name":"Movers","children":[{"name":"A","components":[{"type":"MovementToX"}]},{"name":"B","components":[{"type":"MovementToX","min":10,"max":20}]},{"name":"C","components":[{"type":"MovementToX1"}]},{"name":"D","components":[{"type":"MovementToZ1"}]},{"name":"E","components":[{"type":"MovementToX3"}]}]}
frames 1
expect MovementToX::t ~= 0.5
expect MovementToX1::t ~= 0.25
expect MovementToX2::t == 0
expect MovementToX3::t ~= 0.25
expect MovementToZ1::t ~= 0.166667
expect /Movers/A.position.x ~= -1
expect /Movers/B.position.x ~= 12.5
frames 1
expect /Movers/A.position.x ~= 0
expect /Movers/B.position.x ~= 17.5
# Third frame: A's step takes the phase past 1, so A alone turns back.
frames 1
expect /Movers/A.position.x ~= 1
expect /Movers/A:MovementToX.min == 1
expect /Movers/B:MovementToX.min == 10
expect /Movers/B.position.x ~= 10
frames 2
expect /Movers/A.position.x ~= -0.5
expect /Movers/B.position.x ~= 20
expect /Movers/B:MovementToX.min == 20
expect /Movers/A:MovementToX.min == 1
# Sixth frame: A starts over from its own start, 1, though it never reached -1.
frames 1
expect /Movers/A.position.x ~= 1
expect /Movers/B.position.x ~= 17.5
