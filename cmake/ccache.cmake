# Compiles through ccache (in the user's ccache folder), so that a build
# after a change compiles again only what the change touches, in every tree
# alike. The trees whose programs ./test compares byte for byte with these
# (win64-again, win32-again) build without it: else a copy from the cache
# would stand where the comparison wants a compiler's second run.
option(PADWRIGHT_CCACHE "Compile through ccache where it is installed" ON)
if(PADWRIGHT_CCACHE)
  find_program(PADWRIGHT_CCACHE_PROGRAM ccache)
  if(PADWRIGHT_CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER ${PADWRIGHT_CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${PADWRIGHT_CCACHE_PROGRAM})
  else()
    message(STATUS "No ccache: compiling without it")
  endif()
endif()
