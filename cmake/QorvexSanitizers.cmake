# Sanitizer and fuzzing builds. Included right after QorvexToolchain, so the flags below reach
# every target of the project through qorvex_flags.
#
#   -DQORVEX_SANITIZE=address,undefined   every target instrumented; any report aborts the process
#   -DQORVEX_FUZZ=ON                       (clang) coverage for libFuzzer and the fuzz targets in tests/fuzz

set(QORVEX_SANITIZE "" CACHE STRING "Sanitizers for every target, e.g. address,undefined (empty: none)")
option(QORVEX_FUZZ "Build the libFuzzer targets of tests/fuzz (needs clang)" OFF)

if(QORVEX_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "QORVEX_FUZZ needs clang (libFuzzer): configure with CXX=clang++ CC=clang")
endif()

if(QORVEX_SANITIZE)
  set(_sanitize_flags -fsanitize=${QORVEX_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(qorvex_flags INTERFACE ${_sanitize_flags})
  target_link_options(qorvex_flags INTERFACE ${_sanitize_flags})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # clang links its sanitizer runtime statically into executables only: a shared library
    # takes the runtime's symbols from the process that loads it (an instrumented executable,
    # or the JVM with the shared runtime preloaded), so it cannot be linked with
    # -Wl,--no-undefined. (A shared runtime in executables would not come first when libFuzzer
    # links the C++ library ahead of it.)
    get_target_property(_link_options qorvex_link_flags INTERFACE_LINK_OPTIONS)
    list(REMOVE_ITEM _link_options -Wl,--no-undefined)
    set_target_properties(qorvex_link_flags PROPERTIES INTERFACE_LINK_OPTIONS "${_link_options}")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-x86_64.so
                    OUTPUT_VARIABLE QORVEX_SANITIZER_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
  else()
    # gcc links libasan (or libubsan) as a shared library into every executable and shared
    # library, so -Wl,--no-undefined still holds.
    if(QORVEX_SANITIZE MATCHES "address")
      set(_runtime libasan.so)
    else()
      set(_runtime libubsan.so)
    endif()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_runtime}
                    OUTPUT_VARIABLE QORVEX_SANITIZER_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(QORVEX_SANITIZER_RUNTIME ${QORVEX_SANITIZER_RUNTIME} REALPATH)
  endif()

  # The JVM is not instrumented: the runtime must be preloaded into it (with the C++ runtime,
  # whose exception entry points the sanitizer looks up when it starts, before the JVM loads
  # it), and it must not take over the signals the JVM uses itself or report the JVM's own
  # allocations as leaks. The JVM tests run through this launcher (it also reaches the child
  # JVMs some tests start).
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.so.6
                  OUTPUT_VARIABLE _cxx_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(_cxx_runtime ${_cxx_runtime} REALPATH)
  find_program(_real_java java)
  if(_real_java)
    set(QORVEX_SANITIZED_JAVA ${CMAKE_BINARY_DIR}/sanitized-java)
    file(WRITE ${QORVEX_SANITIZED_JAVA}
"#!/bin/sh
# The JVM with the sanitizer runtime of this build preloaded (written by QorvexSanitizers.cmake).
export LD_PRELOAD=\"${QORVEX_SANITIZER_RUNTIME}:${_cxx_runtime}\${LD_PRELOAD:+:\$LD_PRELOAD}\"
export ASAN_OPTIONS=\"\${ASAN_OPTIONS:-}:handle_segv=0:allow_user_segv_handler=1:detect_leaks=0\"
exec \"${_real_java}\" \"\$@\"
")
    file(CHMOD ${QORVEX_SANITIZED_JAVA} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    # find_package(Java) keeps a Java_JAVA_EXECUTABLE that is already set.
    set(Java_JAVA_EXECUTABLE ${QORVEX_SANITIZED_JAVA} CACHE FILEPATH "JVM of the tests" FORCE)
  endif()
  message(STATUS "Sanitizers: ${QORVEX_SANITIZE} (runtime ${QORVEX_SANITIZER_RUNTIME})")
endif()

if(QORVEX_FUZZ)
  # Coverage feedback for libFuzzer in everything the fuzz targets run; only the targets
  # themselves link the fuzzer's main.
  target_compile_options(qorvex_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()
