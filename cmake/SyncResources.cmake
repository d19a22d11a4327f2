# cmake -DSOURCE=DIR -DDESTINATION=DIR -DMANIFEST=FILE [-DKEEP_MANIFEST=FILE] -P SyncResources.cmake
#
# Copies every file of SOURCE into DESTINATION (unchanged files are skipped by their time
# stamps) and removes the files an earlier run copied that SOURCE no longer has, except those
# listed in KEEP_MANIFEST (made by another step).
cmake_minimum_required(VERSION 3.25)

get_filename_component(SOURCE "${SOURCE}" ABSOLUTE)
get_filename_component(DESTINATION "${DESTINATION}" ABSOLUTE)

file(MAKE_DIRECTORY "${DESTINATION}")
set(current "")
if(IS_DIRECTORY "${SOURCE}")
  file(GLOB_RECURSE current LIST_DIRECTORIES false RELATIVE "${SOURCE}" "${SOURCE}/*")
  list(FILTER current EXCLUDE REGEX "(^|/)\\.gitkeep$")
  list(SORT current)
endif()

if(EXISTS "${MANIFEST}")
  file(STRINGS "${MANIFEST}" previous)
  set(kept "")
  if(KEEP_MANIFEST AND EXISTS "${KEEP_MANIFEST}")
    file(STRINGS "${KEEP_MANIFEST}" kept)
  endif()
  foreach(file IN LISTS previous)
    if(NOT file IN_LIST current AND NOT file IN_LIST kept)
      file(REMOVE "${DESTINATION}/${file}")
    endif()
  endforeach()
endif()

if(current)
  file(COPY "${SOURCE}/" DESTINATION "${DESTINATION}" PATTERN ".gitkeep" EXCLUDE)
endif()

string(REPLACE ";" "\n" lines "${current}")
file(WRITE "${MANIFEST}.part" "${lines}\n")
file(RENAME "${MANIFEST}.part" "${MANIFEST}")
