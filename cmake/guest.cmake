# The win32 tree's tests run in the guest: an emulated x86-64 PC whose
# kernel runs 32-bit code, as this machine's does not.
#
# How a CTest test reaches the guest and comes back:
# 1. CTest starts tools/guest/run with the test's command, once the test's
#    guest slot is free (a RESOURCE_LOCK, one for each of the machine's
#    slots), so that a test never holds a CTest job while it waits for a
#    guest.
# 2. run waits for the image (tools/guest/make-image holds its lock while
#    it makes it) and looks for a kept pass (tools/guest/passes): where the
#    image (its recipe, what it holds, qemu's version), the command, its
#    folder, what goes into the guest, the run's limits and the bytes of
#    every file the guest read are those of a run that passed, it prints
#    "the same bytes passed on DATE" and ends with 0. Only passes are kept,
#    in the user's cache folder beside the image, for every clone. A test
#    whose processes race (NO_REUSE) is never reused, and one that draws a
#    seed (SEED NAME) gets the day's, so that its pass lasts a day.
# 3. Else it prints "runs for real" and waits for one of the machine's
#    slots (a flock held by qemu while it lives, for every clone of the
#    machine). Within CTest a guest test starts only once win32/guest/image
#    has seen the image whole (a fixture), so that the tests that wait for
#    it are one CTest job, not one for each slot.
# 4. It writes the command as a script into a folder of the run's own and
#    boots qemu on a throwaway overlay of the image, the project's folder
#    shared read-only at the same path. qemu dies with run, however run
#    ends.
# 5. In the guest, tools/guest/init mounts the run's folder and runs the
#    script: it mounts the project, starts tools/guest/reads (fanotify:
#    every project file the command opens, hashed as it is opened, every
#    folder it lists, by its names), and runs the command with its output
#    on the guest's second serial port, which run prints as it comes.
# 6. init writes the command's exit status into the run's folder and
#    powers the guest off. run ends with that status; on 0 it keeps the
#    pass with the list of files read, if the list is whole (its end mark,
#    no event lost, the reader's exit status 0) and the host's files are
#    still what the guest read. The guest's own failures (no image,
#    a boot or a command that does not end, no power-off, no slot) fail
#    the test with run's message and the console's last lines.
#
# The settings, each an environment variable of run (or make-image):
# | variable                          | default                       | what it sets                                    |
# |-----------------------------------|-------------------------------|-------------------------------------------------|
# | PADWRIGHT_GUEST_DIR               | ~/.cache/padwright/guest      | the image's folder (make-image and run)         |
# | PADWRIGHT_GUEST_PASSES            | beside it: .../padwright/passes | the kept passes                               |
# | PADWRIGHT_GUEST_REUSE             | 1                             | 0, false, no, off: all for real, passes kept    |
# | PADWRIGHT_GUEST_CPUS              | this machine's, at most 4; 2 in CTest | the guest's processors                  |
# | PADWRIGHT_GUEST_MEMORY            | 2048                          | the guest's memory, MiB                         |
# | PADWRIGHT_GUEST_SLOTS             | 3 for every 4 processors, 1 at least | guests at once on the machine            |
# | PADWRIGHT_GUEST_SLOT_WAIT         | 3600                          | seconds a run waits for a slot                  |
# | PADWRIGHT_GUEST_BOOT_TIMEOUT      | 180                           | seconds from qemu's start to the command's      |
# | PADWRIGHT_GUEST_POWER_OFF_TIMEOUT | 60                            | seconds from the command's end to power-off     |
# | PADWRIGHT_GUEST_APPEND            | (none)                        | more of the kernel's command line               |
# The run's --timeout bounds it all, the waits for the image and a slot
# included. Of this machine's environment only PADWRIGHT_ROWS goes in, and
# a test's SEED where this machine sets it (a replay).
# PADWRIGHT_GUEST_SLOTS counts for CTest's slot locks too, as it is when the
# tree is configured.
# CMake's: PADWRIGHT_GUEST_CPUS, PADWRIGHT_GUEST_TIMEOUT (below) and
# PADWRIGHT_GUEST_ROW_LIMIT (tests/desktop/guest_groups.cmake).
set(PADWRIGHT_GUEST_CPUS 2 CACHE STRING "Processors of each guest that a test boots")
# A dialog group's cases take 25 to 35 s each under emulation on a loaded
# machine.
set(PADWRIGHT_GUEST_TIMEOUT 2700 CACHE STRING "Seconds that one guest run may take, its waits and boot included")
# Where the guest's Wine prefixes go: its own disk, not the shared folder.
set(PADWRIGHT_GUEST_WINE_PREFIX /var/tmp/padwright/wineprefix)

# The machine's guest slots as CTest sees them: a RESOURCE_LOCK for each,
# as many as tools/guest/run lets run at once. CTest then starts no more
# guest tests than there are slots.
if(DEFINED ENV{PADWRIGHT_GUEST_SLOTS})
  set(PADWRIGHT_GUEST_SLOTS $ENV{PADWRIGHT_GUEST_SLOTS})
else()
  execute_process(COMMAND nproc OUTPUT_VARIABLE processors OUTPUT_STRIP_TRAILING_WHITESPACE)
  math(EXPR PADWRIGHT_GUEST_SLOTS "${processors} * 3 / 4")
  if(PADWRIGHT_GUEST_SLOTS LESS 1)
    set(PADWRIGHT_GUEST_SLOTS 1)
  endif()
endif()

# The image as make-image leaves it: whole, of tools/guest's files as they
# are now. Every test that boots it requires this first.
add_test(NAME win32/guest/image COMMAND ${PROJECT_SOURCE_DIR}/tools/guest/wait-image ${PADWRIGHT_GUEST_TIMEOUT})
math(EXPR limit "${PADWRIGHT_GUEST_TIMEOUT} + 60")
set_tests_properties(win32/guest/image PROPERTIES FIXTURES_SETUP guest-image TIMEOUT ${limit})

# Gives TEST the slot with the fewest minutes so far, and adds its MINUTES:
# the slots' queues end at about the same time. TEST boots the image.
function(padwright_take_guest_slot test minutes)
  get_property(loads GLOBAL PROPERTY PADWRIGHT_GUEST_SLOT_LOADS)
  if(NOT loads)
    foreach(slot RANGE 1 ${PADWRIGHT_GUEST_SLOTS})
      list(APPEND loads 0)
    endforeach()
  endif()
  set(index 0)
  list(GET loads 0 least)
  set(slot 0)
  foreach(load IN LISTS loads)
    if(load LESS least)
      set(least ${load})
      set(slot ${index})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  math(EXPR load "${least} + ${minutes}")
  list(REMOVE_AT loads ${slot})
  list(INSERT loads ${slot} ${load})
  set_property(GLOBAL PROPERTY PADWRIGHT_GUEST_SLOT_LOADS "${loads}")
  math(EXPR slot "${slot} + 1")
  set_tests_properties(${test} PROPERTIES RESOURCE_LOCK guest-slot-${slot} FIXTURES_REQUIRED guest-image)
endfunction()

# One CTest test, NAME, that runs COMMAND in the guest; MINUTES, about what
# it takes there (1 if not given). NO_REUSE: its processes race, so a pass
# says nothing of the next run: never reused. SEED NAME: it draws its seed
# from the variable NAME, which run sets to the day's.
function(padwright_add_guest_test name)
  cmake_parse_arguments(PARSE_ARGV 1 guest "NO_REUSE" "MINUTES;SEED" "")
  if(NOT guest_MINUTES)
    set(guest_MINUTES 1)
  endif()
  set(options)
  if(guest_NO_REUSE)
    list(APPEND options --no-reuse)
  endif()
  if(guest_SEED)
    list(APPEND options --seed ${guest_SEED})
  endif()
  add_test(NAME ${name}
           COMMAND ${PROJECT_SOURCE_DIR}/tools/guest/run --timeout ${PADWRIGHT_GUEST_TIMEOUT} ${options} --
                   ${guest_UNPARSED_ARGUMENTS})
  # CTest's own limit comes later than the guest's, whose message then
  # says what did not end.
  math(EXPR limit "${PADWRIGHT_GUEST_TIMEOUT} + 60")
  # A guest of 2 processors keeps about 1.3 of this machine's busy: CTest
  # counts one.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "PADWRIGHT_GUEST_CPUS=${PADWRIGHT_GUEST_CPUS}"
    PROCESSORS 1 TIMEOUT ${limit}
    # Among the longest tests of the run: CTest starts them first.
    COST 10000)
  padwright_take_guest_slot(${name} ${guest_MINUTES})
endfunction()
