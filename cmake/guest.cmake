# The win32 tree's tests run in the guest (tools/guest): an emulated x86-64
# PC whose kernel runs 32-bit code, as this machine's does not. Each test
# boots a throwaway copy of the guest's image and runs one command there,
# with the project's folder shared at the same path; the guest's failures
# (no image, a boot or a command that does not end, a guest that does not
# power off) fail the test with tools/guest/run's message.
set(PADWRIGHT_GUEST_CPUS 2 CACHE STRING "Processors of each guest that a test boots")
# A dialog group's cases take 25 to 35 s each under emulation on a loaded
# machine.
set(PADWRIGHT_GUEST_TIMEOUT 2700 CACHE STRING "Seconds that one guest run may take, its boot included")
# Where the guest's Wine prefixes go: its own disk, not the shared folder.
set(PADWRIGHT_GUEST_WINE_PREFIX /var/tmp/padwright/wineprefix)

# One CTest test, NAME, that runs the rest of the arguments in the guest.
function(padwright_add_guest_test name)
  add_test(NAME ${name}
           COMMAND ${PROJECT_SOURCE_DIR}/tools/guest/run --timeout ${PADWRIGHT_GUEST_TIMEOUT} -- ${ARGN})
  # CTest's own limit comes later than the guest's, whose message then
  # says what did not end, and counts the wait for an image being made.
  math(EXPR limit "${PADWRIGHT_GUEST_TIMEOUT} + 1200 + 60")
  # A guest of 2 processors keeps about 1.3 of this machine's busy: CTest
  # counts one, and tools/guest/run lets three guests run at once for four
  # processors, which bounds their memory too.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "PADWRIGHT_GUEST_CPUS=${PADWRIGHT_GUEST_CPUS}"
    PROCESSORS 1 TIMEOUT ${limit}
    # Among the longest tests of the run: CTest starts them first.
    COST 10000)
endfunction()
