# One plug-in per command and host.  The same sources make the stand-in host's
# plug-ins (build/standin/<command>.so) and GNU Octave's (build/octave/<command>.mex).
#
#   qz_add_plugin(<command> GATEWAY <sources...> BRIDGE <bridge functions...>)

set(QZ_MEX_DIR ${CMAKE_CURRENT_LIST_DIR}/../mex)
get_filename_component(QZ_MEX_DIR ${QZ_MEX_DIR} ABSOLUTE)

# QZ_OCTAVE is AUTO, or a boolean that the caller gave.  What cannot be had
# fails the configure step when asked for explicitly, so that no build quietly
# goes without the Octave plug-ins and their tests; AUTO says so and goes on.
# Below, QZ_OCTAVE is ON or OFF.
string(TOUPPER "${QZ_OCTAVE}" _qz_octave_request)
if(_qz_octave_request STREQUAL "AUTO")
  set(_qz_octave_asked FALSE)
  set(QZ_OCTAVE ON)
elseif(QZ_OCTAVE)
  set(_qz_octave_asked TRUE)
  set(QZ_OCTAVE ON)
else()
  set(QZ_OCTAVE OFF)
endif()

# _qz_octave_unavailable(<NOTICE|WARNING> <reason>): fatal when asked for.
function(_qz_octave_unavailable mode reason)
  if(_qz_octave_asked)
    message(FATAL_ERROR "QZ_OCTAVE=ON, but the Octave plug-ins cannot be built: ${reason}")
  endif()
  message(${mode} "The Octave plug-ins and their tests are not built: ${reason}")
endfunction()

if(QZ_OCTAVE AND QZ_LAPACK_ILP64)
  # Octave's process already holds its 32-bit-index LAPACK under the same
  # routine names, so plug-ins built for 64-bit indices cannot run in it.
  _qz_octave_unavailable(NOTICE "QZ_LAPACK_ILP64 builds them for a 64-bit-index LAPACK, and \
Octave holds its own 32-bit-index LAPACK under the same routine names.")
  set(QZ_OCTAVE OFF)
endif()

if(QZ_OCTAVE)
  find_program(MKOCTFILE mkoctfile)
  find_program(OCTAVE_CLI octave-cli)
  if(MKOCTFILE AND OCTAVE_CLI)
    execute_process(COMMAND ${MKOCTFILE} -p INCFLAGS OUTPUT_VARIABLE _oct_inc
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(_oct_inc UNIX_COMMAND "${_oct_inc}")
    set(QZ_OCTAVE_INCLUDES "")
    foreach(flag IN LISTS _oct_inc)
      string(REGEX REPLACE "^-I" "" dir "${flag}")
      list(APPEND QZ_OCTAVE_INCLUDES "${dir}")
    endforeach()
  else()
    _qz_octave_unavailable(WARNING "mkoctfile or octave-cli not found (Debian: octave-dev).")
    set(QZ_OCTAVE OFF)
  endif()
endif()

function(_qz_plugin_target target command outdir suffix)
  add_library(${target} MODULE ${ARGN})
  target_link_libraries(${target} PRIVATE qz_numerics)
  target_compile_options(${target} PRIVATE -fvisibility=hidden -fno-gnu-unique)
  # Only the entry is exported, so that plug-ins loaded into one process never
  # bind to each other's routines; -fno-gnu-unique keeps them unloadable.
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${QZ_MEX_DIR}/exports.map -Wl,--exclude-libs,ALL)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${command} PREFIX "" SUFFIX ${suffix}
    LIBRARY_OUTPUT_DIRECTORY ${outdir})
endfunction()

function(qz_add_plugin command)
  cmake_parse_arguments(P "" "" "GATEWAY;BRIDGE" ${ARGN})
  set(srcs ${QZ_MEX_DIR}/mexmain.cpp ${QZ_MEX_DIR}/gateway.cpp)
  foreach(fn IN LISTS P_BRIDGE)
    list(APPEND srcs ${QZ_MEX_DIR}/lib/${fn}.cpp)
  endforeach()
  foreach(src IN LISTS P_GATEWAY)
    get_filename_component(src ${src} ABSOLUTE)
    list(APPEND srcs ${src})
  endforeach()

  if(NOT QZ_MATLAB)
    _qz_plugin_target(${command}_standin ${command} ${CMAKE_BINARY_DIR}/standin .so ${srcs})
    target_include_directories(${command}_standin PRIVATE ${PROJECT_SOURCE_DIR}/host/include)
    set_property(GLOBAL APPEND PROPERTY QZ_STANDIN_PLUGINS ${command}_standin)
  endif()

  if(QZ_MATLAB)
    matlab_add_mex(NAME ${command}_matlab SRC ${srcs} OUTPUT_NAME ${command} LINK_TO qz_numerics)
  endif()

  if(QZ_OCTAVE)
    _qz_plugin_target(${command}_octave ${command} ${CMAKE_BINARY_DIR}/octave .mex ${srcs})
    target_include_directories(${command}_octave SYSTEM PRIVATE ${QZ_OCTAVE_INCLUDES})
    target_link_options(${command}_octave PRIVATE -Wl,-Bsymbolic)
    set_property(GLOBAL APPEND PROPERTY QZ_OCTAVE_PLUGINS ${command}_octave)
  endif()
endfunction()
