# Install-time part of OrvexInstall.cmake. Copies under ORVEX_HEADER_ROOT the
# platform headers that the headers of ORVEX_SOURCE_DIR/include reach through
# their "platform/..." includes, directly or through each other.
cmake_policy(VERSION 3.25)   # the install script itself sets none
file(GLOB_RECURSE pending ${ORVEX_SOURCE_DIR}/include/*.h)
set(seen "")
while(pending)
  list(POP_FRONT pending header)
  file(STRINGS ${header} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"platform/[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE ".*\"(platform/[^\"]+)\".*" "\\1" relative "${line}")
    if(NOT relative IN_LIST seen)
      list(APPEND seen ${relative})
      list(APPEND pending ${ORVEX_SOURCE_DIR}/${relative})
    endif()
  endforeach()
endwhile()

foreach(relative ${seen})
  get_filename_component(folder ${relative} DIRECTORY)
  file(INSTALL ${ORVEX_SOURCE_DIR}/${relative} DESTINATION ${ORVEX_HEADER_ROOT}/${folder})
endforeach()
