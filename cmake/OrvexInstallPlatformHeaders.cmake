# Install-time part of OrvexInstall.cmake. Copies under ORVEX_HEADER_ROOT the
# platform headers that the headers of ORVEX_SOURCE_DIR/include reach through
# their "platform/<part>/<name>.h" includes, directly or through each other.
# Only names of that form are followed, so nothing outside platform/ is read.
cmake_policy(VERSION 3.25)   # the install script itself sets none
set(platform_header "platform/[A-Za-z0-9_]+/[A-Za-z0-9_]+\\.h")
file(GLOB_RECURSE pending ${ORVEX_SOURCE_DIR}/include/*.h)
set(seen "")
while(pending)
  list(POP_FRONT pending header)
  file(STRINGS ${header} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"${platform_header}\"")
  foreach(line ${includes})
    string(REGEX REPLACE ".*\"(${platform_header})\".*" "\\1" relative "${line}")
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
