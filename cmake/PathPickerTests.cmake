# pp_add_tests(NAME SOURCES sources... LIBS libs... [RESOURCES scripts...]): one GoogleTest
# executable per subsystem, each test case registered with CTest, and the whole program as
# one more test.
function(pp_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;RESOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_RESOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main pp_warnings
    pp_source_tree)
  # Each case in a process of its own (label "each"), and the whole program in one process
  # (label "whole"): state one test leaves behind must not change another's.
  if(WIN32)
    # Run side by side: the emulator (scripts/wine-exec) gives each program a Wine prefix,
    # display and server of its own for as long as it runs. The limits are safety nets, many
    # times the longest run here (16 s a case, 100 s a whole program) on a loaded machine.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 300 LABELS each)
    add_test(NAME ${name}.whole COMMAND ${name})
    set_tests_properties(${name}.whole PROPERTIES TIMEOUT 1200 LABELS whole)
  else()
    gtest_discover_tests(${name} PROPERTIES TIMEOUT 60 LABELS each)
    add_test(NAME ${name}.whole COMMAND ${name})
    set_tests_properties(${name}.whole PROPERTIES TIMEOUT 120 LABELS whole)
  endif()
endfunction()
