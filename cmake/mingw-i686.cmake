# Cross-compiles for 32-bit Windows on x86 with Debian's mingw-w64 toolchain,
# in its win32 thread model: the GCC and C++ runtimes then sit on the system's
# own threads and critical sections, with no threads library linked in. A
# library built so can be loaded and freed any number of times in a process;
# the posix model's thread library takes a thread-local-storage slot at every
# load and never gives it back, and the process dies once they run out.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(CMAKE_C_COMPILER   i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER  i686-w64-mingw32-windres)
set(CMAKE_DLLTOOL      i686-w64-mingw32-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
