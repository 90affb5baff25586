# The player's hands through real window events: a click lands when the mouse comes up on the same
# button (sliding off cancels it), a finger taps like the mouse, the button shows pressed while
# held, the joystick follows a drag within its radius and lets go, Escape (the back key) presses the
# pause button, and losing focus presses it too.
# check held.png color,530,605,0,143,36,14
# check released.png color,530,605,0,204,51,12
load Demo
spawn {"name": "Fixture", "children": [{"name": "Speaker", "components": [{"type": "AudioSource", "clip": "click"}]}, {"name": "PauseSpeaker", "components": [{"type": "AudioSource", "clip": "click"}]}, {"name": "Go", "components": [{"type": "Button", "anchor": "TopLeft", "x": 420, "y": 560, "width": 220, "height": 90, "color": [0, 0.8, 0.2, 1], "onClick": [{"target": "Fixture/Speaker", "operation": "Play"}]}]}, {"name": "PauseBtn", "components": [{"type": "Button", "anchor": "TopRight", "x": -20, "y": 20, "width": 80, "height": 80, "onClick": [{"target": "Fixture/PauseSpeaker", "operation": "Play"}]}]}, {"name": "Stick", "components": [{"type": "Image", "anchor": "TopLeft", "x": 900, "y": 400, "width": 200, "height": 200, "color": [1, 1, 1, 0.2]}, {"type": "Joystick", "radius": 90}]}]}
frames 2

# A click: down and up on the button.
input window click 530 605
expect /Fixture/Speaker:AudioSource.playCount == 1

# Down on the button, up somewhere else: no click.
input window down 530 605
input window move 700 300
input window up 700 300
expect /Fixture/Speaker:AudioSource.playCount == 1

# Held down, the button shows pressed; it clicks on release.
input window down 530 605
frames 1
screenshot @OUT@/held.png
input window up 530 605
expect /Fixture/Speaker:AudioSource.playCount == 2
seconds 0.5
screenshot @OUT@/released.png

# A finger on a touch screen.
input window touch down 3 530 605
input window touch up 3 530 605
expect /Fixture/Speaker:AudioSource.playCount == 3

# The joystick: a drag to the right edge of its radius and up by half of it, then letting go.
input window down 1000 500
input window move 1090 500
expect @Joystick.Horizontal ~= 1 0.01
expect @Joystick.Vertical ~= 0 0.01
input window move 1000 455
expect @Joystick.Horizontal ~= 0 0.01
expect @Joystick.Vertical ~= 0.5 0.01
input window up 1000 455
expect @Joystick.Horizontal ~= 0 0.01
expect @Joystick.Vertical ~= 0 0.01
expect /Fixture/Speaker:AudioSource.playCount == 3

# Two fingers at once: one holds the stick while the other taps the button.
input window touch down 1 1000 500
input window touch move 1 1045 500
input window touch down 2 530 605
input window touch up 2 530 605
expect /Fixture/Speaker:AudioSource.playCount == 4
expect @Joystick.Horizontal ~= 0.5 0.01
input window touch up 1 1045 500

# The back key and the loss of focus press the pause button that is shown.
input window key escape
expect /Fixture/PauseSpeaker:AudioSource.playCount == 1
input window focus-lost
expect /Fixture/PauseSpeaker:AudioSource.playCount == 2
set /Fixture/PauseBtn.active false
input window key escape
expect /Fixture/PauseSpeaker:AudioSource.playCount == 2
