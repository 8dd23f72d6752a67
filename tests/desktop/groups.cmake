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
# The dialog's keys through IBus and Fcitx 5 on X11 and on Wayland: each row
# starts a display, a bus and an input method's daemon with its engines,
# a few seconds each, which the sanitized program's own rows do not need
# again (tests/desktop/CMakeLists.txt).
set(input_method_cases "Rows/LinuxInputMethods.*")
