# Configures the project in scratch directories where mkoctfile and
# octave-cli cannot be found (their directories are hidden from CMake's
# search): asked for by name, the Octave plug-ins fail the configure step
# with a clear message; left to the default, the step goes on and says why
# they are not built.
#
#   cmake -DSOURCE=<dir> -DSCRATCH=<dir> -DGENERATOR=<g> -DMAKE_PROGRAM=<p>
#         -DC_COMPILER=<cc> -DCXX_COMPILER=<c++> -DOCTAVE_DIRS=<dirs> -P octave_request.cmake

set(hidden ${OCTAVE_DIRS})
string(REPLACE ":" ";" path_dirs "$ENV{PATH}")
foreach(dir IN LISTS path_dirs)
  if(EXISTS "${dir}/mkoctfile" OR EXISTS "${dir}/octave-cli")
    list(APPEND hidden "${dir}")
  endif()
endforeach()

function(configure_without_octave name result_var output_var)
  file(REMOVE_RECURSE "${SCRATCH}/${name}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${SCRATCH}/${name}" -G "${GENERATOR}"
      "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_C_COMPILER=${C_COMPILER}"
      "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_IGNORE_PATH=${hidden}"
      -DQZ_TESTS=OFF ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE "${SCRATCH}/${name}")
  set(${result_var} "${result}" PARENT_SCOPE)
  string(REGEX REPLACE "[ \n]+" " " text "${out}${err}")
  set(${output_var} "${text}" PARENT_SCOPE)
endfunction()

set(reason "mkoctfile or octave-cli not found")

configure_without_octave(asked result text -DQZ_OCTAVE=ON)
if(result EQUAL 0)
  message(FATAL_ERROR "QZ_OCTAVE=ON without mkoctfile configured:\n${text}")
endif()
if(NOT text MATCHES "QZ_OCTAVE=ON, but the Octave plug-ins cannot be built: ${reason}")
  message(FATAL_ERROR "QZ_OCTAVE=ON without mkoctfile failed without the message:\n${text}")
endif()

configure_without_octave(default result text)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The default configure without mkoctfile failed:\n${text}")
endif()
if(NOT text MATCHES "The Octave plug-ins and their tests are not built: ${reason}")
  message(FATAL_ERROR "The default configure without mkoctfile did not say so:\n${text}")
endif()
