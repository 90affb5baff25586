# Every kind of character as the game draws it: the four heroes, a guard, a zombie, a gangster, two
# of the people to rescue, then the four large robot forms. Each stands in its own box of the
# picture as one connected shape on the sky (one skinned body, nothing poking through, nothing
# apart), and a clip moves the limbs: the guard's swing changes his box between two pictures while
# an empty stretch of sky stays the same.
# check humans.png one-body,237,275,88,190,140,184,224,10,900 one-body,327,275,88,190,140,184,224,10,900 one-body,417,275,88,190,140,184,224,10,900
# check humans.png one-body,506,275,88,190,140,184,224,10,900 one-body,596,275,88,190,140,184,224,10,900 one-body,686,275,88,190,140,184,224,10,900
# check humans.png one-body,775,275,88,190,140,184,224,10,900 one-body,865,275,88,190,140,184,224,10,900 one-body,955,275,88,190,140,184,224,10,900
# check robots.png one-body,303,215,160,255,140,184,224,10,4000 one-body,474,215,160,255,140,184,224,10,4000
# check robots.png one-body,646,215,160,255,140,184,224,10,4000 one-body,817,215,160,255,140,184,224,10,4000
# check swing.png differs,@OUT@/humans.png,596,275,88,190 same-as,@OUT@/humans.png,40,40,300,150 one-body,596,275,88,190,140,184,224,10,900
load Main_Menu
clear-scene
# An even sky down to the ground, so each figure stands out on one colour (the ground light, dimmed to
# four fifths below the horizon, meets the horizon's colour).
spawn {"name": "Air", "components": [{"type": "Environment", "skyColor": [0.55, 0.72, 0.88, 1], "horizonColor": [0.55, 0.72, 0.88, 1], "groundColor": [0.6875, 0.9, 1.1, 1]}]}
spawn {"name": "Camera", "tag": "MainCamera", "position": [0, 1.2, -8], "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 400}]}
spawn {"name": "Humans", "children": [{"name": "HeroBlaze", "position": [-4.6, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "Animator", "controller": "char_hero"}], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "model": "hero_blaze", "rig": "rig_human"}]}]}, {"name": "HeroVolt", "position": [-3.45, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "Animator", "controller": "char_hero"}], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "model": "hero_volt", "rig": "rig_human"}]}]}, {"name": "HeroTitan", "position": [-2.3, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "Animator", "controller": "char_hero"}], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "model": "hero_titan", "rig": "rig_human"}]}]}, {"name": "HeroShade", "position": [-1.15, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "Animator", "controller": "char_hero"}], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "model": "hero_shade", "rig": "rig_human"}]}]}, {"name": "Guard", "position": [0.0, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "Animator", "controller": "char_guard"}], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "model": "guard", "rig": "rig_human"}]}]}, {"name": "Zombie", "position": [1.15, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "Animator", "controller": "char_zombie"}], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "model": "zombie", "rig": "rig_human"}]}]}, {"name": "Gangster", "position": [2.3, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "Animator", "controller": "char_gangster"}], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "model": "gangster", "rig": "rig_human"}]}]}, {"name": "CivilianA", "position": [3.45, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "Animator", "controller": "char_civilian"}], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "model": "civilian_a", "rig": "rig_human"}]}]}, {"name": "CivilianB", "position": [4.6, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "Animator", "controller": "char_civilian"}], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "model": "civilian_b", "rig": "rig_human"}]}]}]}
spawn {"name": "Robots", "active": false, "children": [{"name": "RobotHulk", "position": [-3.3, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "Animator", "controller": "char_hero"}], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "model": "robot_hulk", "rig": "rig_robot"}]}]}, {"name": "RobotPanther", "position": [-1.1, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "Animator", "controller": "char_hero"}], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "model": "robot_panther", "rig": "rig_robot"}]}]}, {"name": "RobotAntman", "position": [1.1, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "Animator", "controller": "char_hero"}], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "model": "robot_antman", "rig": "rig_robot"}]}]}, {"name": "RobotTitan", "position": [3.3, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "Animator", "controller": "char_hero"}], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "model": "robot_titan", "rig": "rig_robot"}]}]}]}
frames 3
screenshot @OUT@/humans.png
anim-state /Humans/Guard Punch1
seconds 0.15
screenshot @OUT@/swing.png
set /Humans.active false
set /Robots.active true
frames 3
screenshot @OUT@/robots.png
# A window reads each model once, when its body first shows: nine people, then four robots.
expect SkinnedMeshRenderer::meshFilesRead == 13
