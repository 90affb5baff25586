# A destroyed prop's material drifts to the destroyed colour and settles there; until the prop is
# marked destroyed it is left alone, and the other materials are never touched.
frame-dt 0.05
spawn {"name":"Prop","components":[{"type":"MeshRenderer","materials":[[1,1,1,1],[0,0,1,1]]},{"type":"Change_Color","materialIndex":1,"DestroyedColor":[1,0,0,1]}]}
frames 40
expect Time::time ~= 2
expect /Prop:MeshRenderer.materials[1] == "(0, 0, 1, 1)"
call /Prop:Change_Color Set_Destroyed_Color
expect /Prop:Change_Color.isDestroy == true
# Each frame moves p x 1/8 of the way, p pulsing with the clock: at 2.05 s p is 0.05, at 2.1 s 0.1.
frames 1
expect /Prop:MeshRenderer.materials[1] ~= "(0.00625, 0, 0.99375, 1)" 0.00001
frames 1
expect /Prop:MeshRenderer.materials[1] ~= "(0.0186719, 0, 0.981328, 1)" 0.00001
frames 400
expect /Prop:MeshRenderer.materials[1] ~= "(1, 0, 0, 1)" 0.0001
expect /Prop:MeshRenderer.materials[0] == "(1, 1, 1, 1)"
frames 100
expect /Prop:MeshRenderer.materials[1] ~= "(1, 0, 0, 1)" 0.0001

# A material index the renderer lacks, or no renderer at all, changes nothing and breaks nothing.
spawn {"name":"Odd","components":[{"type":"MeshRenderer","materials":[[0,1,0,1]]},{"type":"Change_Color","materialIndex":3,"DestroyedColor":[1,0,0,1],"isDestroy":true}]}
spawn {"name":"Bare","components":[{"type":"Change_Color","DestroyedColor":[1,0,0,1],"isDestroy":true}]}
frames 20
expect /Odd:MeshRenderer.materials[0] == "(0, 1, 0, 1)"
expect /Bare:Change_Color.isDestroy == true
