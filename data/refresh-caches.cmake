# Refreshes the file type database, the desktop entries' MIME cache and the
# icon cache under the installation prefix, as the system's own triggers do
# for a package. Skipped when the files are only staged (DESTDIR set), and
# for any tool the machine lacks or folder the prefix does not have.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(share "${CMAKE_INSTALL_PREFIX}/share")
foreach(step "update-mime-database;${share}/mime"
             "update-desktop-database;-q;${share}/applications"
             "gtk-update-icon-cache;-q;-t;-f;${share}/icons/hicolor")
  list(POP_FRONT step tool)
  list(GET step -1 folder)
  find_program(found_${tool} ${tool})
  if(found_${tool} AND IS_DIRECTORY "${folder}")
    list(JOIN step " " shown)
    message(STATUS "Refreshing: ${tool} ${shown}")
    execute_process(COMMAND "${found_${tool}}" ${step} RESULT_VARIABLE failed)
    if(failed)
      message(WARNING "${tool} failed (${failed}); the desktop may not see the new files until it runs")
    endif()
  endif()
endforeach()
