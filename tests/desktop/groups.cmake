# The cases that run the Windows program, in a few groups rather than one
# by one:
# - each suite's X session and Wine server (with its desktop process on
#   that display) serve all its cases, instead of seconds of Wine's
#   start-up per case;
# - the groups run side by side, each in prefixes of its own, and take
#   about as long as one another;
# - the last one takes every Windows case that the others do not, so none
#   is left out.
set(win64_cases "*/win64*:Windows*")
set(win64_dialog_cases "Builds/Dialog.*/win64*:WindowsDialogAt144Dpi.*")
set(win64_key_cases "Builds/ScriptKeys.*/win64*:Windows/ScriptKeysInJapanese.*:WindowsDialog.*:WindowsDialogInJapanese.*")
set(win64_groups
  dialogs "${win64_dialog_cases}"
  keys "${win64_key_cases}"
  others "${win64_cases}-${win64_dialog_cases}:${win64_key_cases}")
# The Linux program's long tables run in a group each as well: a case of
# its own would start a process, an X server, a window manager and two
# buses for each row, which under the sanitizers costs more than the row.
set(linux_groups
  dialogs "Builds/Dialog.*/linux_*"
  dialogs-at-scale-2 "Builds/Dialog.*/linuxScale2_*"
  command-lines "Builds/ScriptKeys.*/linux*:Builds/BadArguments.*/linux*")
# Orca's case, a test of its own; and the rest of the Linux program's
# cases, which CTest lists one by one: those named after the Linux build,
# and the holders' search beside a stalled mount, which only Linux has. A
# row that no filter here names (a Windows case of a suite not named
# Windows) runs nowhere: linux/desktop/groups fails naming it.
set(linux_orca_cases "LinuxOrca.*")
set(linux_alone_cases "*/linux*:Linux*:*/Linux*:Holders/*")
# The dialog's keys through IBus and Fcitx 5 on X11 and on Wayland: each row
# starts a display, a bus and an input method's daemon with its engines,
# a few seconds each, which the sanitized program's own rows do not need
# again (tests/desktop/CMakeLists.txt).
set(input_method_cases "Rows/LinuxInputMethods.*")
# The Windows groups again, for the i686 program in the guest
# (guest_groups.cmake): each row's build name win32 instead of win64.
# The random sessions' rows draw their seed: there they make a group of
# their own, seeded with the day's (tools/guest/run --seed), so that a
# change runs again only them, the first time each day, not a whole group.
set(win32_random_cases "Builds/RandomSession.*/win32*")
set(win32_groups)
set(groups ${win64_groups})
while(groups)
  list(POP_FRONT groups group filter)
  string(REPLACE "/win64" "/win32" filter "${filter}")
  if(filter MATCHES "-")
    string(APPEND filter ":${win32_random_cases}")
  else()
    string(APPEND filter "-${win32_random_cases}")
  endif()
  list(APPEND win32_groups ${group} "${filter}")
endwhile()
list(APPEND win32_groups random-sessions "${win32_random_cases}")
