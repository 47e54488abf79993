# Run after a test program is built: lists its GoogleTest suites and writes one ctest test per
# suite (each a process of its own running the suite's cases) to OUTPUT, naming them in
# TEST_LIST for the properties that the including file sets. EMULATOR (a list) runs a program
# of a cross build.
#   cmake -DEXECUTABLE=path [-DEMULATOR=...] -DOUTPUT=file -DTEST_LIST=var -P ListSuites.cmake
execute_process(COMMAND ${EMULATOR} ${EXECUTABLE} --gtest_list_tests
                OUTPUT_VARIABLE _listing RESULT_VARIABLE _result TIMEOUT 60)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${_result}):\n${_listing}")
endif()

set(_command)
foreach(_word ${EMULATOR} ${EXECUTABLE})
  string(APPEND _command "[=[${_word}]=] ")
endforeach()
set(_script "set(${TEST_LIST})\n")
string(REPLACE "\n" ";" _lines "${_listing}")
foreach(_line ${_lines})
  # A suite line starts in the first column and ends its name with a dot; cases are indented.
  if(_line MATCHES "^([A-Za-z0-9_/]+)\\.( *#.*)?$")
    set(_suite ${CMAKE_MATCH_1})
    string(APPEND _script
      "add_test([=[${_suite}]=] ${_command}[=[--gtest_filter=${_suite}.*]=])\n"
      "list(APPEND ${TEST_LIST} [=[${_suite}]=])\n")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${_script}")
