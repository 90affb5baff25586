# expect-exit 2
# expect-output walk_bad_radius.zs:7: walk's within must be more than 0 m, got 0
# expect-output 0 passed, 0 failed
# A walk that could never end is refused as written, before a frame runs.
spawn {"name": "Stick", "components": [{"type": "Joystick"}]}
spawn {"name": "Statue"}
walk /Statue to "(0, 0, 5)" timeout 2 within 0
