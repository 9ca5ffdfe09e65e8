# orvex_module(<name> <folder> [DEPENDS <targets>...])
# Every .cpp directly in <folder> is compiled once into <name>_objects and packed
# as the static library <name>, which links its DEPENDS. A module without
# sources yet is an interface library, so the tree configures while parts are
# still missing. Tests link the module libraries they need.
function(orvex_module name folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    add_library(${name}_objects OBJECT ${sources})
    target_include_directories(${name}_objects PUBLIC
      ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name}_objects PUBLIC ${ARG_DEPENDS})
    add_library(${name} STATIC $<TARGET_OBJECTS:${name}_objects>)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# orvex_combine(<name> <modules>... [LINKS <targets>...]): one static library
# holding the objects of every listed module (liborvex.a, liborvex_platform.a).
function(orvex_combine name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  set(objects "")
  foreach(module ${ARG_UNPARSED_ARGUMENTS})
    if(TARGET ${module}_objects)
      list(APPEND objects $<TARGET_OBJECTS:${module}_objects>)
    endif()
  endforeach()
  if(NOT objects)
    file(WRITE ${CMAKE_BINARY_DIR}/${name}_empty.cpp "")
    list(APPEND objects ${CMAKE_BINARY_DIR}/${name}_empty.cpp)
  endif()
  add_library(${name} STATIC ${objects})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# orvex_static_runtime(<targets>...): the project's programs carry the parts
# of the C++ runtime they use instead of loading the shared one: the loader
# relocates against one library less and its pages stay out of the process
# (some 0.7 MiB resident and 2.3 million instructions of start-up for the
# demonstration). Not in sanitizer builds, whose runtime takes over the
# allocation functions of the shared one.
function(orvex_static_runtime)
  if(ORVEX_SANITIZE OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  foreach(target ${ARGN})
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endforeach()
endfunction()

# orvex_shared_object_name(<variable> <libraries> <fallback>): the SONAME of
# the first shared library of the list, for opening it at run time; the
# fallback when none has one (or objdump is missing).
function(orvex_shared_object_name variable libraries fallback)
  set(${variable} ${fallback} PARENT_SCOPE)
  foreach(library ${libraries})
    if(NOT library MATCHES "\\.so" OR NOT CMAKE_OBJDUMP)
      continue()
    endif()
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dump ERROR_QUIET)
    if(dump MATCHES "SONAME +([^\n ]+)")
      set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()
