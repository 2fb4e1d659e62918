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

# Doubles are computed in SSE2 registers, as on every 64-bit build, rather than in the x87
# stack's extended precision: each operation then rounds once to double, so a value the write
# checks judge is the value the reader computes, and the same calls give the same bytes on every
# platform.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
