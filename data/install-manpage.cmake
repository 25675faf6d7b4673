# Installs zolt.1, gzipped as Debian's policy asks, with the version and the
# place of the documents filled in. Runs in the install step, where
# CMAKE_INSTALL_PREFIX is the prefix the files are for (DESTDIR, if set,
# is where they are staged).
cmake_minimum_required(VERSION 3.25)

foreach(dir ZOLT_MANDIR ZOLT_DOCDIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()
set(ZOLT_DOCDIR_ROFF "${ZOLT_DOCDIR}")
string(REPLACE "-" "\\-" ZOLT_DOCDIR_ROFF "${ZOLT_DOCDIR_ROFF}")

file(MAKE_DIRECTORY "${ZOLT_MAN_WORK}")
configure_file("${ZOLT_MAN_SOURCE}" "${ZOLT_MAN_WORK}/zolt.1" @ONLY)
find_program(ZOLT_GZIP gzip REQUIRED)
# -n: no name and no time in the header, so that one source gives one file.
execute_process(COMMAND "${ZOLT_GZIP}" -9 -n -c "${ZOLT_MAN_WORK}/zolt.1"
  OUTPUT_FILE "${ZOLT_MAN_WORK}/zolt.1.gz" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress the manual page: ${failed}")
endif()
file(INSTALL DESTINATION "${ZOLT_MANDIR}/man1" TYPE FILE FILES "${ZOLT_MAN_WORK}/zolt.1.gz")
