# Checks a built shared library: every load segment aligned to at least 16 KB, so that it loads
# on devices with 16 KB pages; with OBJDUMP (64-bit ARM builds), no fused multiply-add, which
# would round truncated coordinates and grading sums differently from the host.
# Run with -DLIBRARY=<path> -DREADELF=<readelf> [-DOBJDUMP=<objdump>].
cmake_minimum_required(VERSION 3.18)

execute_process(COMMAND ${READELF} -lW ${LIBRARY} OUTPUT_VARIABLE segments COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\n +LOAD +[^\n]+" loads "${segments}")
if(NOT loads)
  message(FATAL_ERROR "${LIBRARY}: no load segment")
endif()
foreach(load ${loads})
  string(REGEX MATCH "0x[0-9a-f]+$" align "${load}")
  math(EXPR align_value "${align}")
  if(align_value LESS 16384)
    message(FATAL_ERROR "${LIBRARY}: load segment aligned to ${align}, less than 16 KB:${load}")
  endif()
endforeach()
list(LENGTH loads load_count)
message(STATUS "${LIBRARY}: ${load_count} load segments, each aligned to 16 KB or more")

if(OBJDUMP)
  execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${LIBRARY} OUTPUT_VARIABLE code COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "\n[^\n]*\t(fn?madd|fn?msub|fml[as])[ \t][^\n]*" fused "${code}")
  if(fused)
    list(LENGTH fused fused_count)
    list(GET fused 0 first)
    message(FATAL_ERROR "${LIBRARY}: ${fused_count} fused multiply-add instructions, e.g.${first}")
  endif()
  message(STATUS "${LIBRARY}: no fused multiply-add")
endif()
