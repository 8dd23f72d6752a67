# The Linux build with AddressSanitizer and UndefinedBehaviorSanitizer
# (preset linux-asan): every program of the tree, the tests and the program
# they start. A finding ends the program at once with an error (ASan always
# does; -fno-sanitize-recover makes UBSan do so too), and a leak found at
# exit fails it; the tests see the exit code, and the dialog tests read the
# report too (tests/desktop/session/program_end.h). Named linux-asan, its tests
# stand beside the plain tree's in one CTest run.
set(PADWRIGHT_TARGET linux-asan)
set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
add_compile_options(${sanitizers} -fno-omit-frame-pointer)
add_link_options(${sanitizers})
# What fontconfig and libxdo leave unfreed at exit (tools/lsan.supp says which
# and why); the tests' programs inherit it. Quoted: the sanitizers split
# their options at spaces and colons, which the clone's path may hold.
set(PADWRIGHT_TEST_ENVIRONMENT
    "LSAN_OPTIONS=suppressions='${PROJECT_SOURCE_DIR}/tools/lsan.supp':print_suppressions=0")
