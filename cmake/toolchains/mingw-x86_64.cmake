# A MinGW-w64 toolchain for a 64-bit program that uses the installed classes:
#   cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE=<prefix>/share/PathPicker/toolchains/mingw-x86_64.cmake
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PathPicker_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
