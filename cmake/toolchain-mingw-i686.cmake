# Cross-build of the 32-bit Windows DLL with MinGW-w64 (the -posix compilers carry std::mutex
# and std::thread). Tests built with it run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(ZTK_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${ZTK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZTK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZTK_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZTK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program links the runtime in, so that nothing but the system DLLs is needed beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
