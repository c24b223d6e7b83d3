# One plug-in per command and host.  The same sources make the stand-in host's
# plug-ins (build/standin/<command>.so) and GNU Octave's (build/octave/<command>.mex).
#
#   qz_add_plugin(<command> GATEWAY <sources...> BRIDGE <bridge functions...>)

set(QZ_MEX_DIR ${CMAKE_CURRENT_LIST_DIR}/../mex)
get_filename_component(QZ_MEX_DIR ${QZ_MEX_DIR} ABSOLUTE)

if(QZ_OCTAVE)
  find_program(MKOCTFILE mkoctfile)
  if(MKOCTFILE)
    execute_process(COMMAND ${MKOCTFILE} -p INCFLAGS OUTPUT_VARIABLE _oct_inc
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(_oct_inc UNIX_COMMAND "${_oct_inc}")
    set(QZ_OCTAVE_INCLUDES "")
    foreach(flag IN LISTS _oct_inc)
      string(REGEX REPLACE "^-I" "" dir "${flag}")
      list(APPEND QZ_OCTAVE_INCLUDES "${dir}")
    endforeach()
    find_program(OCTAVE_CLI octave-cli REQUIRED)
  else()
    message(WARNING "mkoctfile not found: the Octave plug-ins are not built")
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
