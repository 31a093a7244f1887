# pp_add_host_bench(TARGET SOURCE RULE_LIBRARY): a Google Benchmark program over a rule
# library, built optimised and without the sanitizers whatever the build type, from the
# library's own sources (the host build's libraries carry the sanitizers). It empties the
# calling folder's compile and link options.
find_package(benchmark REQUIRED)
function(pp_add_host_bench target source rule_library)
  set_property(DIRECTORY PROPERTY COMPILE_OPTIONS "")
  set_property(DIRECTORY PROPERTY LINK_OPTIONS "")
  get_target_property(rule_dir ${rule_library} SOURCE_DIR)
  get_target_property(rule_sources ${rule_library} SOURCES)
  list(TRANSFORM rule_sources PREPEND ${rule_dir}/)
  add_executable(${target} ${source} ${rule_sources})
  target_include_directories(${target} PRIVATE ${PP_SOURCE_ROOT})
  target_compile_options(${target} PRIVATE -O2 -DNDEBUG)
  target_link_libraries(${target} PRIVATE benchmark::benchmark pp_warnings)
endfunction()
