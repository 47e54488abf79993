# Compiler flags, the image library and JNI headers, shared by every target of the project.

add_library(qorvex_flags INTERFACE)
target_compile_options(qorvex_flags INTERFACE
  -Wall -Wextra
  # Truncated coordinates and the grading sums depend on the last bit: never fuse a*b+c
  # (ARM compilers do by default) and never use fast-math.
  -ffp-contract=off -fno-fast-math)

add_library(qorvex_link_flags INTERFACE)
target_link_options(qorvex_link_flags INTERFACE -Wl,--no-undefined -Wl,--exclude-libs,ALL)

# The image library: core, imgproc and imgcodecs. Debian's three small development packages
# ship no CMake config, so the headers and libraries are found directly.
find_path(OPENCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
set(_opencv_libs)
foreach(module core imgproc imgcodecs)
  find_library(OPENCV_${module}_LIBRARY opencv_${module} REQUIRED)
  list(APPEND _opencv_libs ${OPENCV_${module}_LIBRARY})
endforeach()
add_library(qorvex_opencv INTERFACE)
target_include_directories(qorvex_opencv SYSTEM INTERFACE ${OPENCV_INCLUDE_DIR})
target_link_libraries(qorvex_opencv INTERFACE ${_opencv_libs})

# JNI headers only: the natives call the VM through the JNIEnv table and link no libjvm.
add_library(qorvex_jni_headers INTERFACE)
if(NOT ANDROID)
  if(NOT JAVA_HOME AND DEFINED ENV{JAVA_HOME})
    set(JAVA_HOME $ENV{JAVA_HOME})
  endif()
  if(NOT JAVA_HOME)
    find_program(_javac javac REQUIRED)
    get_filename_component(_javac_real ${_javac} REALPATH)
    get_filename_component(JAVA_HOME ${_javac_real} DIRECTORY)
    get_filename_component(JAVA_HOME ${JAVA_HOME} DIRECTORY)
  endif()
  set(JAVA_HOME ${JAVA_HOME} CACHE PATH "JDK used for JNI headers and the Java tests")
  find_path(JNI_INCLUDE_DIR jni.h PATHS ${JAVA_HOME}/include NO_DEFAULT_PATH REQUIRED)
  find_path(JNI_MD_INCLUDE_DIR jni_md.h PATHS ${JAVA_HOME}/include/linux NO_DEFAULT_PATH REQUIRED)
  target_include_directories(qorvex_jni_headers SYSTEM INTERFACE ${JNI_INCLUDE_DIR} ${JNI_MD_INCLUDE_DIR})
endif()
