# The time of the Debian changelog's latest entry, read by dpkg as Debian's
# own package builds read it for SOURCE_DATE_EPOCH: the release date of the
# metainfo and the time of every file in the .deb. A build at another time
# then makes the same bytes.
#   PADWRIGHT_SOURCE_DATE_EPOCH  seconds since 1970 ("Tue, 15 Dec 2026 12:00:00 +0000")
#   PADWRIGHT_RELEASE_DATE       its day in UTC, "2026-12-15"
find_program(PADWRIGHT_DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)  # dpkg-dev

set(padwright_changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${padwright_changelog})
execute_process(COMMAND ${PADWRIGHT_DPKG_PARSECHANGELOG} -l ${padwright_changelog} -S Timestamp
                OUTPUT_VARIABLE PADWRIGHT_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT PADWRIGHT_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "No date in the latest entry of ${padwright_changelog}")
endif()
# string(TIMESTAMP) tells the time of SOURCE_DATE_EPOCH where it is set.
set(padwright_outer_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${PADWRIGHT_SOURCE_DATE_EPOCH})
string(TIMESTAMP PADWRIGHT_RELEASE_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${padwright_outer_epoch}")
