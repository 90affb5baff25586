# Runs `zorvel --validate --coverage` on two small scenes and checks the placement report: the scenes
# and level indices of each game component (an object inside a level controller's list serves those
# levels, the innermost list wins), a base type placed through a derived one, the excused components
# with their reasons, the others placed nowhere, and exit code 1 because some are.
# Usage: cmake -DZORVEL=path/to/zorvel -DASSETS=tests/validate/coverage/assets -P check.cmake
execute_process(COMMAND ${ZORVEL} --validate --coverage --assets ${ASSETS}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(failed FALSE)
if(NOT rc EQUAL 1)
    message(SEND_ERROR "expected exit code 1, got ${rc}")
    set(failed TRUE)
endif()
set(expected
    "  CheckPoint: Levels (level indices 0, 1)"
    "  Keyrotate: Levels (level index 1)"
    "  PositionChecker: Levels (level indices 0, 1, 2)"
    "  Game_Controller: Levels"
    "  TargetPod: Levels; Menu"
    "  GenericBehaviour: Menu, as MoveBehaviour"
    "  Fighter: PLACED NOWHERE"
    "  LevelSelection: placed nowhere, as expected: the alternative level screen")
foreach(line ${expected})
    string(FIND "${out}" "${line}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "missing from the report: ${line}")
        set(failed TRUE)
    endif()
endforeach()
string(REGEX MATCH "\n([0-9]+) game components placed nowhere\n" tail "${out}")
if(NOT tail OR CMAKE_MATCH_1 LESS 10)
    message(SEND_ERROR "expected the closing count of the components placed nowhere")
    set(failed TRUE)
endif()
if(failed)
    message(FATAL_ERROR "zorvel --validate --coverage printed:\n${out}${err}")
endif()
