# The loading ring fills in 10 s of game time, its label showing the whole percentage ("57%"), then
# "Done!" for good; the loading slider starts from empty and fills at 0.099 a second up to its maximum.
frame-dt 0.02
spawn {"name":"Canvas","children":[{"name":"Ring","components":[{"type":"Image","fillAmount":0,"fillMethod":"Radial360"}]},{"name":"Percent","components":[{"type":"Text","text":"Loading"}]},{"name":"Loader","components":[{"type":"RadialProgressBar","FillImage":"Ring","LoadingPercent":"Percent"}]},{"name":"Loading","children":[{"name":"Bar","components":[{"type":"Slider","value":0.7}]}]},{"name":"Demo","components":[{"type":"DemoSlider","loading":"Loading"}]}]}
frames 1
expect /Canvas/Ring:Image.fillAmount ~= 0.002 0.00001
expect /Canvas/Percent:Text.text == "0%"
expect /Canvas/Loading/Bar:Slider.value ~= 0.00198 0.00001
frames 284
expect /Canvas/Ring:Image.fillAmount ~= 0.57 0.0001
expect /Canvas/Percent:Text.text == "57%"
frames 215
expect /Canvas/Ring:Image.fillAmount ~= 1 0.0001
game-seconds 0.1
expect /Canvas/Ring:Image.fillAmount == 1
expect /Canvas/Percent:Text.text == "Done!"
expect /Canvas/Loading/Bar:Slider.value ~= 0.9999 0.0002
game-seconds 5
expect /Canvas/Ring:Image.fillAmount == 1
expect /Canvas/Percent:Text.text == "Done!"
expect /Canvas/Loading/Bar:Slider.value == 1

# A frozen world holds both where they are.
spawn {"name":"Canvas2","children":[{"name":"Ring","components":[{"type":"Image","fillAmount":0}]},{"name":"Percent","components":[{"type":"Text"}]},{"name":"Loader","components":[{"type":"RadialProgressBar","FillImage":"Ring","LoadingPercent":"Percent"}]}]}
frames 25
set Time::timeScale 0
frames 100
expect /Canvas2/Ring:Image.fillAmount ~= 0.05 0.0001
expect /Canvas2/Percent:Text.text == "5%"
set Time::timeScale 1
