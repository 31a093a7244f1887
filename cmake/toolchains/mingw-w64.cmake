# Shared by the consumer's MinGW-w64 toolchain files; each sets PathPicker_MINGW_TRIPLET and
# the processor first.
set(CMAKE_SYSTEM_NAME Windows)
# The libraries were built by the POSIX-threads compilers; where a system has only the plain
# names, those.
find_program(CMAKE_C_COMPILER NAMES ${PathPicker_MINGW_TRIPLET}-gcc-posix
  ${PathPicker_MINGW_TRIPLET}-gcc)
find_program(CMAKE_CXX_COMPILER NAMES ${PathPicker_MINGW_TRIPLET}-g++-posix
  ${PathPicker_MINGW_TRIPLET}-g++)
find_program(CMAKE_RC_COMPILER NAMES ${PathPicker_MINGW_TRIPLET}-windres)

# This package's prefix (three folders above) is searched after those the program names.
get_filename_component(_pp_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(EXISTS "${_pp_prefix}/include/pathpicker")
  list(APPEND CMAKE_PREFIX_PATH "${_pp_prefix}")
endif()
unset(_pp_prefix)
# Headers, libraries and packages are looked for only under the find roots, so that nothing
# of the Linux host is taken for the Windows program's. The roots are the compiler's own
# tree and every folder of CMAKE_PREFIX_PATH, so a package there is found as it would be
# natively.
set(CMAKE_FIND_ROOT_PATH /usr/${PathPicker_MINGW_TRIPLET})
set(_pp_prefixes ${CMAKE_PREFIX_PATH})
if(DEFINED ENV{CMAKE_PREFIX_PATH})
  string(REPLACE ":" ";" _pp_env "$ENV{CMAKE_PREFIX_PATH}")
  list(APPEND _pp_prefixes ${_pp_env})
  unset(_pp_env)
endif()
foreach(_pp_dir IN LISTS _pp_prefixes)
  get_filename_component(_pp_dir "${_pp_dir}" ABSOLUTE)
  list(APPEND CMAKE_FIND_ROOT_PATH "${_pp_dir}")
endforeach()
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
unset(_pp_dir)
unset(_pp_prefixes)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
