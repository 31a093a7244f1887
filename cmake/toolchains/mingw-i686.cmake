# A MinGW-w64 toolchain for a 32-bit program that uses the installed classes:
#   cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE=<prefix>/share/PathPicker/toolchains/mingw-i686.cmake
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PathPicker_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
