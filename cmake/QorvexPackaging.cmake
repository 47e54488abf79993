# Link rules of the two deliverables, the same on the host, in the arm64 build and with the
# Android NDK:
# - exports limited by a version script: libQorvexInterface's is binding/exports.map, which the
#   binding brings with it; libZelmar's is Zelmar.map here (ctest: binding.exports,
#   zelmar.library_interface);
# - load segments aligned for 16 KB pages, which Android 15 devices may use (ctest:
#   packaging.*, which on 64-bit ARM also finds no fused multiply-add in them);
# - no undefined symbol outside the declared libraries (qorvex_link_flags: --no-undefined).

target_link_options(Zelmar PRIVATE LINKER:--version-script=${CMAKE_CURRENT_LIST_DIR}/Zelmar.map)
set_property(TARGET Zelmar APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/Zelmar.map)

foreach(_library QorvexInterface Zelmar)
  target_link_options(${_library} PRIVATE LINKER:-z,max-page-size=16384)
  if(QORVEX_BUILD_TESTS)
    set(_objdump)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
      set(_objdump -DOBJDUMP=${CMAKE_OBJDUMP})
    endif()
    add_test(NAME packaging.${_library}
      COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:${_library}> -DREADELF=${CMAKE_READELF} ${_objdump}
              -P ${CMAKE_CURRENT_LIST_DIR}/CheckPackaging.cmake)
    set_tests_properties(packaging.${_library} PROPERTIES LABELS cpp)
  endif()
endforeach()
