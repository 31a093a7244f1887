# What the program's build and the fuzz build share: where the sources are, and the
# warnings every target of ours is compiled with.
get_filename_component(PP_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

option(PP_WERROR "Treat warnings as errors" OFF)

# Linked PRIVATE by each target of ours, so the warnings reach neither GoogleTest nor
# the targets that merely use a library.
add_library(pp_warnings INTERFACE)
target_compile_options(pp_warnings INTERFACE -Wall -Wextra $<$<BOOL:${PP_WERROR}>:-Werror>)

# The install rules and the PathPicker:: names, which the fuzz build meets in the folders too.
include(${CMAKE_CURRENT_LIST_DIR}/PathPickerPackage.cmake)

# The tests, tools and benchmarks reach their own helpers by their place in the tree
# ("tests/win/support/..."); the libraries do not, so that they include each other only by
# the names a consumer uses.
add_library(pp_source_tree INTERFACE)
target_include_directories(pp_source_tree INTERFACE ${PP_SOURCE_ROOT})
