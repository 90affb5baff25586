# expect-exit 1
# expect-output FAIL 13: /Eye:Camera.fieldOfView = 45, expected == 60
# expect-output FAIL 14: /Eye.name = Eye, expected == "Ear"
# expect-output FAIL 15: /Eye.position = (0, 1.5, 0), expected ~= "(0, 1.4, 0)" 0.05
# expect-output FAIL 16: /Eye:Camera.farClipPlane = 1000, expected < 100
# expect-output FAIL 17: AdsScript::instance = null, expected != null
# expect-output ok 18
# expect-output 1 passed, 5 failed
# Failed expectations are counted, printed with what was found, and the script goes on.
spawn {"name": "Eye", "position": [0, 1.5, 0], "components": [{"type": "Camera", "fieldOfView": 45}]}
frames 1
# The lines below fail on purpose, one of each kind.
expect /Eye:Camera.fieldOfView == 60
expect /Eye.name == "Ear"
expect /Eye.position ~= "(0, 1.4, 0)" 0.05
expect /Eye:Camera.farClipPlane < 100
expect AdsScript::instance != null
expect /Eye.position ~= "(0, 1.45, 0)" 0.06
