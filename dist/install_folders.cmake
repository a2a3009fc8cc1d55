# Run by `cmake --install` and cpack before the files go in: makes each folder
# the install needs that is not there yet, 0755 whatever the umask (under 077
# the folders would be 0700 and the doc unreadable to others; cmake's own
# default folder permissions pass through the umask). Folders that are there
# already belong to whoever made them and are left alone.
# ZORVATIKA_FOLDERS: the folders, relative to the prefix or absolute.

# Makes each missing folder of BASE/RELATIVE from BASE down, 0755.
function(make_folders base relative)
  string(REPLACE "/" ";" parts "${relative}")
  set(path "${base}")
  foreach(part "" ${parts})
    if(NOT part STREQUAL "")
      string(APPEND path "/${part}")
    endif()
    if(path STREQUAL "" OR IS_DIRECTORY "${path}")
      continue()
    endif()
    file(MAKE_DIRECTORY "${path}")
    file(CHMOD "${path}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE)
  endforeach()
endfunction()

# Below a DESTDIR everything is the install's own, the prefix's folders too.
if(DEFINED ENV{DESTDIR} AND NOT "$ENV{DESTDIR}" STREQUAL "")
  make_folders("$ENV{DESTDIR}" "${CMAKE_INSTALL_PREFIX}")
else()
  make_folders("${CMAKE_INSTALL_PREFIX}" "")
endif()
foreach(folder ${ZORVATIKA_FOLDERS})
  if(IS_ABSOLUTE "${folder}")
    make_folders("$ENV{DESTDIR}" "${folder}")
  else()
    make_folders("$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}" "${folder}")
  endif()
endforeach()
