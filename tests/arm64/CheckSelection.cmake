# Holds the pattern in e2e-groups.regex, by which scripts/arm64.sh runs the end-to-end groups in
# a pass of their own (the one that writes their results), to the tests ctest lists in BUILD_DIR:
# it must select every end-to-end group (the tests that run e2e_tests) and nothing else.
#   cmake -DBUILD_DIR=dir -P CheckSelection.cmake
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/e2e-groups.regex _pattern)
file(REAL_PATH "${BUILD_DIR}" _build)

# ctest run in BUILD_DIR itself would write over the log of a ctest run it is part of; a
# directory of its own that names BUILD_DIR as its one subdirectory lists the same tests.
set(_listing ${_build}/tests/arm64/listing)
file(WRITE ${_listing}/CTestTestfile.cmake "subdirs([=[${_build}]=])\n")

# Sets <out> to the names of the tests that `ctest ARGN` would run and <out>_e2e to those of
# them whose command runs e2e_tests.
function(list_tests out)
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --show-only=json-v1 ${ARGN} WORKING_DIRECTORY ${_listing}
                  OUTPUT_VARIABLE _json RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "ctest --show-only=json-v1 ${ARGN} failed in ${_build}")
  endif()
  set(_names)
  set(_e2e)
  string(JSON _count LENGTH "${_json}" tests)
  if(_count GREATER 0)
    math(EXPR _last "${_count} - 1")
    foreach(_i RANGE ${_last})
      string(JSON _name GET "${_json}" tests ${_i} name)
      list(APPEND _names "${_name}")
      string(JSON _words LENGTH "${_json}" tests ${_i} command)
      math(EXPR _lastWord "${_words} - 1")
      foreach(_w RANGE ${_lastWord})  # a cross build's command starts with the emulator
        string(JSON _word GET "${_json}" tests ${_i} command ${_w})
        get_filename_component(_program "${_word}" NAME)
        if(_program STREQUAL "e2e_tests")
          list(APPEND _e2e "${_name}")
        endif()
      endforeach()
    endforeach()
  endif()
  set(${out} "${_names}" PARENT_SCOPE)
  set(${out}_e2e "${_e2e}" PARENT_SCOPE)
endfunction()

list_tests(_all)
list_tests(_selected -R "${_pattern}")
list(LENGTH _all _total)
if(NOT _all_e2e)
  message(FATAL_ERROR "no end-to-end group among the ${_total} tests of ${_build} (is e2e_tests built?)")
elseif(NOT _selected)
  message(FATAL_ERROR "'${_pattern}' selects none of the ${_total} tests of ${_build}; end-to-end groups: ${_all_e2e}")
elseif(NOT _selected STREQUAL _selected_e2e)
  set(_others ${_selected})
  list(REMOVE_ITEM _others ${_selected_e2e})
  message(FATAL_ERROR "'${_pattern}' selects tests that are no end-to-end group: ${_others}")
elseif(NOT _selected STREQUAL _all_e2e)
  set(_missed ${_all_e2e})
  list(REMOVE_ITEM _missed ${_selected})
  message(FATAL_ERROR "'${_pattern}' misses end-to-end groups: ${_missed}")
endif()
list(LENGTH _selected _n)
message("'${_pattern}' selects the ${_n} end-to-end groups of the ${_total} tests: ${_selected}")
