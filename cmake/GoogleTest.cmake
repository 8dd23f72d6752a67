# GoogleTest: Debian's library for the native build; for the cross builds,
# the sources that Debian's googletest package installs, built here.
include(GoogleTest)
if(CMAKE_CROSSCOMPILING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

# A GoogleTest program whose tests CTest lists one by one, named after the
# build ("linux/...", "win64/..."); with TEST_FILTER, only those that this
# GoogleTest filter selects. The i686 programs run in the guest instead
# (cmake/guest.cmake), as this machine runs no 32-bit code: one CTest test
# per program, "win32/<program>", whose output names a failing case. A
# Windows one links Padwright.exe's trimmed C++ runtime (runtime/), so that
# its tests meet the library's failures as the program throws them.
function(padwright_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TEST_FILTER" "")
  add_executable(${target} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE GTest::gtest_main)
  if(WIN32)
    padwright_link_trimmed_runtime(${target})
  endif()
  if(NOT DEFINED arg_TEST_FILTER)
    set(arg_TEST_FILTER "*")
  endif()
  if(PADWRIGHT_TARGET STREQUAL win32)
    padwright_add_guest_test(${PADWRIGHT_TARGET}/${target}
      ${PROJECT_SOURCE_DIR}/tools/wine-run ${PADWRIGHT_GUEST_WINE_PREFIX} $<TARGET_FILE:${target}>
      --gtest_filter=${arg_TEST_FILTER})
  elseif(NOT (CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR))
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                         TEST_PREFIX "${PADWRIGHT_TARGET}/" TEST_FILTER "${arg_TEST_FILTER}"
                         PROPERTIES ENVIRONMENT "${PADWRIGHT_TEST_ENVIRONMENT}")
  endif()
  padwright_inspect_pe(${target})
endfunction()

# Windows programs must be of the build's machine and import system DLLs only.
function(padwright_inspect_pe target)
  if(WIN32)
    if(PADWRIGHT_TARGET STREQUAL win64)
      set(machine x86-64)
    else()
      set(machine i386)
    endif()
    add_test(NAME ${PADWRIGHT_TARGET}/pe/${target}
             COMMAND ${PROJECT_SOURCE_DIR}/tools/check-pe ${machine} $<TARGET_FILE:${target}>)
  endif()
endfunction()
