# Runs `zorvel --validate` on the fixture assets and checks that every planted fault is reported,
# each with its scene, object path and field, that nothing else is, and that the exit code is 1.
# Usage: cmake -DZORVEL=path/to/zorvel -DASSETS=tests/validate/fixtures/assets -P check.cmake
execute_process(COMMAND ${ZORVEL} --validate --assets ${ASSETS}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(failed FALSE)
if(NOT rc EQUAL 1)
    message(SEND_ERROR "expected exit code 1, got ${rc}")
    set(failed TRUE)
endif()

set(expected
    "Short: /Menu MainMenu_Script.dialogexit: reference is empty (it needs an object)"
    "Short: /Levels Levels_Selection.levelsContent: has 3 entries, the game uses 10"
    "Short: /Shop Player_Selection.Players_Price: has 4 entries, the game uses 5"
    "Short: /Rescue RescueController.FreeFall[2]: reference is empty"
    "Short: /Rescue RescueController.LayonGround: has 0 entries, the game uses 7"
    "Short: /Rescue RescueController.timecountdown: reference is empty (it needs a Text)"
    # A hold started by a button that can never end it: bound to the click, or with no release.
    "Short: /Pad/Tap Button.onClick[0]: binds \"aimbtdown\", a press that needs its release (bind it in onPointerDown and \"aimbtup\" in onPointerUp)"
    "Short: /Pad/Held Button.onPointerDown[0]: binds \"aimbtdown\" but onPointerUp does not bind \"aimbtup\" on the same target, so the button is never let go"
    # The loader's own first error, then every other path the file names in vain.
    "Broken: ${ASSETS}/scenes/Broken.json: objects[0] \"Menu\" components[0] MainMenu_Script.dialogexit: no object at \"Menu/Dialog\""
    "Broken: /Menu MainMenu_Script.playerobj1: no object at \"Hero\""
    "Broken: /Menu privacypolicy.privacyButton: no object at \"Nowhere/Button\""
    "Broken: /Shop Player_Selection.Players[1]: no object at \"Menu/Gone\""
    "Broken: /Shop Player_Selection.Total_Currency: \"Menu/Play\" has no Text"
    "Broken: /Menu/Yes Button.onClick[1].target: no object at \"Menu/Dialog/No\""
    "Nowhere: ${ASSETS}/scenes/Nowhere.json: the scene file does not exist"
    "4 scenes checked, 26 problems")
foreach(line ${expected})
    string(FIND "${out}" "${line}\n" at)
    if(at EQUAL -1)
        message(SEND_ERROR "missing from the report: ${line}")
        set(failed TRUE)
    endif()
endforeach()

# A slot the game never reads may stay empty; a scene without faults reports nothing; the loader's
# first error is not repeated by the second pass.
set(unexpected "FreeFall[1]" "FreeFall[5]" "Clean:" "Broken: /Menu MainMenu_Script.dialogexit" "Yes Button.onClick[0]"
    "/Pad/Good")
foreach(text ${unexpected})
    string(FIND "${out}" "${text}" at)
    if(NOT at EQUAL -1)
        message(SEND_ERROR "reported although it is fine: ${text}")
        set(failed TRUE)
    endif()
endforeach()

if(failed)
    message(FATAL_ERROR "zorvel --validate printed:\n${out}${err}")
endif()
