# Shared by the MinGW-w64 toolchain files; each sets PP_MINGW_TRIPLET and the processor first.
set(CMAKE_SYSTEM_NAME Windows)
# The POSIX-threads variant: GoogleTest needs std::mutex, which the win32 thread model lacks.
set(CMAKE_C_COMPILER ${PP_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PP_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PP_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${PP_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-exec)
