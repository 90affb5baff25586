# Each scene of the build list opens in the window and shows; a fixture spawned over it shows its
# coloured box, its label and its buttons where their rectangles put them, and a real mouse click
# on the button runs its binding while the greyed one ignores clicks.
# check @SCENE@_bare.png size,1280,720
# check @SCENE@.png size,1280,720 not-blank
# check @SCENE@.png color,1070,605,255,0,255,12
# check @SCENE@.png text,700,560,260,90
# check @SCENE@.png color,530,605,0,204,51,12
# check @SCENE@.png grey,250,605,12 not-color,250,605,0,204,51,60
# check @SCENE@.png color,110,545,26,26,26,6
load @SCENE@
frames 3
expect Scene::name == "@SCENE@"
screenshot @OUT@/@SCENE@_bare.png
spawn {"name": "RenderFixture", "children": [{"name": "Speaker", "components": [{"type": "AudioSource", "clip": "click"}]}, {"name": "Backdrop", "components": [{"type": "Image", "anchor": "TopLeft", "x": 100, "y": 540, "width": 1080, "height": 130, "color": [0.1, 0.1, 0.1, 1]}]}, {"name": "Swatch", "components": [{"type": "Image", "anchor": "TopLeft", "x": 1000, "y": 560, "width": 140, "height": 90, "color": [1, 0, 1, 1]}]}, {"name": "Label", "components": [{"type": "Text", "anchor": "TopLeft", "x": 700, "y": 560, "width": 260, "height": 90, "text": "Wg 42", "fontSize": 56}]}, {"name": "Go", "components": [{"type": "Button", "anchor": "TopLeft", "x": 420, "y": 560, "width": 220, "height": 90, "color": [0, 0.8, 0.2, 1], "onClick": [{"target": "RenderFixture/Speaker", "operation": "Play"}]}]}, {"name": "Locked", "components": [{"type": "Button", "anchor": "TopLeft", "x": 140, "y": 560, "width": 220, "height": 90, "color": [0, 0.8, 0.2, 1], "interactable": false, "onClick": [{"target": "RenderFixture/Speaker", "operation": "Play"}]}]}]}
frames 2
screenshot @OUT@/@SCENE@.png
input window click 530 605
expect /RenderFixture/Speaker:AudioSource.playCount == 1
input window click 250 605
expect /RenderFixture/Speaker:AudioSource.playCount == 1
