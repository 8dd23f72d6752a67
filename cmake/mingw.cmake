# Cross-build for Windows with Debian's mingw-w64, for the processor that the
# including toolchain file names. The posix thread model, because GoogleTest
# needs std::mutex; winpthread links in statically, but for the programs that
# start no threads (see padwright_link_without_threads below).
set(CMAKE_SYSTEM_NAME Windows)
set(triple ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Links `target`, a program that starts no threads, with the C++ and GCC
# runtime of the compiler's win32 thread model, which needs no winpthread
# (Padwright.exe: 22.5 KiB less on win64, 24.5 KiB on win32). The two
# models' headers differ in thread support alone, which such a program does
# not use.
function(padwright_link_without_threads target)
  string(REGEX REPLACE "-posix$" "-win32" cxx "${CMAKE_CXX_COMPILER}")
  execute_process(COMMAND ${cxx} -print-libgcc-file-name OUTPUT_VARIABLE libgcc
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  cmake_path(GET libgcc PARENT_PATH runtime)
  target_link_directories(${target} PRIVATE ${runtime})
endfunction()
