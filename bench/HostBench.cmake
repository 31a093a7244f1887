# pp_add_host_bench(TARGET SOURCE RULE_LIBRARY...): a Google Benchmark program over rule
# libraries, built optimised and without the sanitizers whatever the build type, from the
# libraries' own sources (the host build's libraries carry the sanitizers). It empties the
# calling folder's compile and link options.
find_package(benchmark REQUIRED)
function(pp_add_host_bench target source)
  set_property(DIRECTORY PROPERTY COMPILE_OPTIONS "")
  set_property(DIRECTORY PROPERTY LINK_OPTIONS "")
  set(rule_sources)
  foreach(rules ${ARGN})
    get_target_property(dir ${rules} SOURCE_DIR)
    get_target_property(sources ${rules} SOURCES)
    list(TRANSFORM sources PREPEND ${dir}/)
    list(APPEND rule_sources ${sources})
  endforeach()
  add_executable(${target} ${source} ${rule_sources})
  target_include_directories(${target} PRIVATE ${PP_SOURCE_ROOT} ${PP_BUILD_INCLUDEDIR})
  target_compile_options(${target} PRIVATE -O2 -DNDEBUG)
  target_link_libraries(${target} PRIVATE benchmark::benchmark pp_warnings)
endfunction()
