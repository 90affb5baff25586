# A prop is knocked loose by an object tagged "Hit" or "HammerJump": fists and feet ("RightHand",
# "RightFoot") knock a tree with 10 and anything else with 100, other strikers with 50 and 500.
# The push is the striker's up and forward directions times the force; the hit sound follows 0.1 s
# later. Each prop here weighs 1 kg and floats, so one 0.02 s step of force f gives a speed of
# f x 0.02 along each direction.
frame-dt 0.02
spawn {"name":"Yard","children":[{"name":"Tree1","tag":"tree","position":[0,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider"},{"type":"AudioSource","clip":"hit"},{"type":"ProbAI"}]},{"name":"Crate1","position":[10,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider"},{"type":"AudioSource","clip":"hit"},{"type":"ProbAI"}]},{"name":"Tree2","tag":"tree","position":[20,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider"},{"type":"AudioSource","clip":"hit"},{"type":"ProbAI"}]},{"name":"Crate2","position":[30,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider"},{"type":"AudioSource","clip":"hit"},{"type":"ProbAI"}]},{"name":"Tree3","tag":"tree","position":[40,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider"},{"type":"AudioSource","clip":"hit"},{"type":"ProbAI"}]},{"name":"Crate3","position":[50,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider"},{"type":"AudioSource","clip":"hit"},{"type":"ProbAI"}]},{"name":"Crate4","position":[60,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider"},{"type":"AudioSource","clip":"hit"},{"type":"ProbAI"}]},{"name":"Crate5","position":[70,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider"},{"type":"AudioSource","clip":"hit"},{"type":"ProbAI"}]}]}
spawn {"name":"Strikers","position":[0,20,0],"children":[{"name":"RightHand","tag":"Hit","position":[0,0,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.3,0.3,0.3]}]},{"name":"RightHand","tag":"Hit","position":[10,0,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.3,0.3,0.3]}]},{"name":"RightFoot","tag":"Hit","position":[20,0,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.3,0.3,0.3]}]},{"name":"Hammer","tag":"HammerJump","position":[30,0,0],"rotation":[0,90,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.3,0.3,0.3]}]},{"name":"Sword","tag":"Hit","position":[40,0,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.3,0.3,0.3]}]},{"name":"RightHand","position":[50,0,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.3,0.3,0.3]}]},{"name":"Axe","tag":"Hit","position":[60,0,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.3,0.3,0.3]}]},{"name":"Bat","tag":"Hit","position":[60,0,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.3,0.3,0.3]}]},{"name":"Fist","tag":"Hit","position":[70,0,0],"components":[{"type":"Rigidbody","useGravity":false},{"type":"BoxCollider","size":[0.3,0.3,0.3]}]}]}
frames 1
# Before any knock the force reads the first frame's value: 50 for a tree, 500 otherwise.
expect /Yard/Tree1:ProbAI.force == 50
expect /Yard/Crate1:ProbAI.force == 500

# Every striker drops onto its prop in the same step; Crate4 is met by two at once.
set /Strikers.position "(0, 0, 0)"
steps 1
expect /Yard/Tree1:ProbAI.force == 10
expect /Yard/Crate1:ProbAI.force == 100
expect /Yard/Tree2:ProbAI.force == 10
expect /Yard/Crate2:ProbAI.force == 500
expect /Yard/Tree3:ProbAI.force == 50
expect /Yard/Crate3:ProbAI.force == 500
expect /Yard/Crate4:ProbAI.force == 500
expect /Yard/Tree1:Rigidbody.isKinematic == false
steps 1
expect /Yard/Tree1:Rigidbody.velocity ~= "(0, 0.2, 0.2)" 0.001
expect /Yard/Crate1:Rigidbody.velocity ~= "(0, 2, 2)" 0.001
expect /Yard/Tree2:Rigidbody.velocity ~= "(0, 0.2, 0.2)" 0.001
# The hammer faces +x, so its forward push goes that way.
expect /Yard/Crate2:Rigidbody.velocity ~= "(10, 10, 0)" 0.001
expect /Yard/Tree3:Rigidbody.velocity ~= "(0, 1, 1)" 0.001
expect /Yard/Crate4:Rigidbody.velocity ~= "(0, 20, 20)" 0.001

# An untagged striker, even a "RightHand", leaves the prop as it was.
expect /Yard/Crate3:Rigidbody.isKinematic == true
expect /Yard/Crate3:Rigidbody.velocity == "(0, 0, 0)"
expect /Yard/Crate3.position ~= "(50, 0, 0)"

# A solid "Hit" body knocks by contact as well.
expect /Yard/Crate5:ProbAI.force == 500
expect /Yard/Crate5:Rigidbody.isKinematic == false

# The hit sound follows each knock 0.1 s later; the prop left alone stays silent.
expect /Yard/Crate1:AudioSource.playCount == 0
game-seconds 0.12
expect /Yard/Tree1:AudioSource.playCount == 1
expect /Yard/Crate1:AudioSource.playCount == 1
expect /Yard/Crate4:AudioSource.playCount == 2
expect /Yard/Crate3:AudioSource.playCount == 0
