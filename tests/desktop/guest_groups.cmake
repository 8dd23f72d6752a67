# The Windows groups once more, against the i686 Padwright.exe: the linux
# tree's desktop_tests drives it in the guest (the same Debian release, so
# the same libraries), with the win64 groups' filters, each row's build name
# win32 instead of win64. tools/run-group runs each group there as it does
# here, and each group's prefixes are its own, on the guest's disk.
set(PADWRIGHT_LINUX_DESKTOP_TESTS ${PROJECT_SOURCE_DIR}/build/linux/bin/desktop_tests
    CACHE FILEPATH "The linux tree's desktop tests, which drive the win32 program in the guest")
# Under emulation a row takes five to twenty times as long as here.
set(PADWRIGHT_GUEST_ROW_LIMIT 480 CACHE STRING "Seconds a desktop group's row may take in the guest")
math(EXPR group_limit "${PADWRIGHT_GUEST_TIMEOUT} - 300")
while(win32_groups)
  list(POP_FRONT win32_groups group filter)
  # A group takes four to eight minutes there: each is cut in two parts
  # (run-group --shard), which run side by side in guests of their own.
  set(parts 2)
  set(seed)
  set(minutes 7)
  if(group STREQUAL random-sessions)
    set(seed SEED PADWRIGHT_SESSION_SEED)
    set(parts 1)
    set(minutes 2)
  endif()
  foreach(part RANGE 1 ${parts})
    set(name win32/desktop/${group}-${part})
    padwright_add_guest_test(${name} MINUTES ${minutes} ${seed}
      env PADWRIGHT_TEST_WINDOWS_BUILD=win32
      PADWRIGHT_TEST_WINE_PREFIX=${PADWRIGHT_GUEST_WINE_PREFIX}-${group}-${part}
      ${PROJECT_SOURCE_DIR}/tools/run-group --row-limit ${PADWRIGHT_GUEST_ROW_LIMIT} --group-limit ${group_limit}
      --shard ${part}/${parts} ${PADWRIGHT_LINUX_DESKTOP_TESTS} --gtest_filter=${filter})
    # 77: none of the rows that PADWRIGHT_ROWS names is the part's. The
    # longest of the guest's tests: CTest starts them first.
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 COST 20000)
  endforeach()
endwhile()
