# Debian's hardening for the Linux build, as dpkg-buildflags gives it with
# hardening=+all: the stack protector, fortified functions, format checks,
# full RELRO and immediate binding (PIE is already GCC's default here). The
# build type keeps its own optimisation and debug information. dpkg's file
# prefix map (of the folder it runs in) is left out: CMakeLists.txt maps the
# source and the build folder itself.
find_program(PADWRIGHT_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)  # dpkg-dev

function(padwright_buildflags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
            "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
            "DEB_${kind}_MAINT_STRIP=-g -O2"
            ${PADWRIGHT_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

padwright_buildflags(CPPFLAGS cppflags)
padwright_buildflags(CFLAGS cflags)
padwright_buildflags(CXXFLAGS cxxflags)
padwright_buildflags(LDFLAGS ldflags)
add_compile_options(${cppflags}
                    "$<$<COMPILE_LANGUAGE:C>:${cflags}>"
                    "$<$<COMPILE_LANGUAGE:CXX>:${cxxflags}>")
add_link_options(${ldflags})
