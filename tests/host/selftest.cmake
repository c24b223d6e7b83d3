# The stand-in host's own test: its C interface, and its loader driving a
# small C plug-in.
add_library(standin_selftest_plugin MODULE ${CMAKE_CURRENT_LIST_DIR}/standin_selftest_plugin.c)
target_include_directories(standin_selftest_plugin PRIVATE ${PROJECT_SOURCE_DIR}/host/include)
# The host's error call unwinds through the plug-in's C frames; mex.h alone
# exports the entry.
target_compile_options(standin_selftest_plugin PRIVATE -fexceptions -fvisibility=hidden)
set_target_properties(standin_selftest_plugin PROPERTIES PREFIX "")

qz_add_unit_test(standin_selftest ${CMAKE_CURRENT_LIST_DIR}/standin_selftest.cpp)
target_link_libraries(standin_selftest PRIVATE standin_host)
target_compile_definitions(standin_selftest PRIVATE
  STANDIN_SELFTEST_PLUGIN="$<TARGET_FILE:standin_selftest_plugin>"
  STANDIN_HOST_LIBRARY="$<TARGET_FILE:standin_host>")
add_dependencies(standin_selftest standin_selftest_plugin)
