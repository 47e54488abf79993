# libZelmar exports exactly its JNI natives and C functions and needs only the C and C++
# runtimes and libm. Run with -DLIBRARY=<path of libZelmar.so>.
cmake_minimum_required(VERSION 3.18)

set(expected_exports
  Java_com_tessin_zelmar_Zelmar_Add Java_com_tessin_zelmar_Zelmar_Cal Java_com_tessin_zelmar_Zelmar_CalT
  Java_com_tessin_zelmar_Zelmar_IsWater Java_com_tessin_zelmar_Zelmar_NewCal
  calculate getWaterValue_B getWaterValue_G getWaterValue_R getmodevalue getmodevalue8
  getmodevalue_board_back getmodevalue_board_front getmodevalue_danbaizhi getmodevalue_danbaizhi2
  getmodevalue_kanghuaixuesuang getmodevalue_standard_back getmodevalue_standard_front)
set(allowed_needed libc.so.6 libm.so.6 libstdc++.so.6 libgcc_s.so.1)

execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE nm_out COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^ \n]+\n" lines "${nm_out}")
set(exports)
foreach(line ${lines})
  string(STRIP "${line}" symbol)
  list(APPEND exports ${symbol})
endforeach()
list(SORT exports)
list(SORT expected_exports)
if(NOT exports STREQUAL expected_exports)
  message(FATAL_ERROR "exports differ:\n  got      ${exports}\n  expected ${expected_exports}")
endif()

execute_process(COMMAND readelf -d ${LIBRARY} OUTPUT_VARIABLE readelf_out COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed_lines "${readelf_out}")
foreach(line ${needed_lines})
  string(REGEX REPLACE "Shared library: \\[(.+)\\]" "\\1" needed "${line}")
  # A sanitizer build (QORVEX_SANITIZE) links the sanitizer runtimes into every library.
  if(SANITIZED AND needed MATCHES "^lib(a|ub)san\\.so")
    continue()
  endif()
  if(NOT needed IN_LIST allowed_needed)
    message(FATAL_ERROR "libZelmar needs ${needed}")
  endif()
endforeach()
message(STATUS "${LIBRARY}: ${exports}")
