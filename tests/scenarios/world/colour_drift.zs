# A destroyed prop's material drifts to the destroyed colour and settles there; until the prop is
# marked destroyed it is left alone, and the other materials are never touched.
frame-dt 0.05
spawn {"name":"Prop","components":[{"type":"Renderable","materials":[[1,1,1,1],[0,0,1,1]]},{"type":"Change_Color","materialIndex":1,"DestroyedColor":[1,0,0,1]}]}
frames 40
expect /Prop:Renderable.materials[1] == "(0, 0, 1, 1)"
call /Prop:Change_Color Set_Destroyed_Color
expect /Prop:Change_Color.isDestroy == true
frames 2
expect /Prop:Renderable.materials[1].r > 0
expect /Prop:Renderable.materials[1].r < 0.5
expect /Prop:Renderable.materials[1].b > 0.5
frames 400
expect /Prop:Renderable.materials[1] ~= "(1, 0, 0, 1)" 0.0001
expect /Prop:Renderable.materials[0] == "(1, 1, 1, 1)"
frames 100
expect /Prop:Renderable.materials[1] ~= "(1, 0, 0, 1)" 0.0001

# A material index the renderer lacks, or no renderer at all, changes nothing and breaks nothing.
spawn {"name":"Odd","components":[{"type":"Renderable","materials":[[0,1,0,1]]},{"type":"Change_Color","materialIndex":3,"DestroyedColor":[1,0,0,1],"isDestroy":true}]}
spawn {"name":"Bare","components":[{"type":"Change_Color","DestroyedColor":[1,0,0,1],"isDestroy":true}]}
frames 20
expect /Odd:Renderable.materials[0] == "(0, 1, 0, 1)"
expect /Bare:Change_Color.isDestroy == true
