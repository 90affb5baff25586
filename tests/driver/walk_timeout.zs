# expect-exit 1
# expect-output FAIL 12: walk /Statue: still 5 m from "(3, 7, 4)" after 0.5 s
# expect-output ok 13
# expect-output ok 14
# expect-output ok 15
# expect-output 3 passed, 1 failed
# A walker that never gets there fails its line after the timeout in driver time, the stick let go,
# and the script goes on. Nothing here moves the statue, whatever the stick says.
spawn {"name": "Stick", "components": [{"type": "Joystick"}]}
spawn {"name": "Statue"}
frames 1
walk /Statue to "(3, 7, 4)" timeout 0.5
expect Time::frameCount == 31
expect /Stick:Joystick.Horizontal == 0
expect /Stick:Joystick.Vertical == 0
