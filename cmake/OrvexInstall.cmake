# What `cmake --install` puts under the prefix (GNUInstallDirs places):
#   lib/            liborvex.a, liborvex_platform.a, pkgconfig/orvex.pc,
#                   cmake/Orvex/ (find_package(Orvex): Orvex::orvex)
#   include/orvex/  the headers of include/ with their folders, and beside them
#                   the platform headers they include (platform/gr/gr.h ...)
#   share/orvex/    the data directory: colour files, fonts/
#   share/doc/orvex/ README.md, docs/ (the guide and its pictures), examples/
# The programs install themselves from their own folders.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ORVEX_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/orvex)
set(ORVEX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/orvex)
set(ORVEX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Orvex)

# The font lookup's last place: the installed fonts directory.
target_compile_definitions(platform_gr_objects PRIVATE
  ORVEX_INSTALLED_FONT_DIR="${CMAKE_INSTALL_FULL_DATADIR}/orvex/fonts")

install(TARGETS orvex orvex_platform ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/ DESTINATION ${ORVEX_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
# Which platform headers the toolkit's headers reach is read at install time,
# from the headers as they are then.
install(CODE "
  set(ORVEX_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")
  set(ORVEX_HEADER_ROOT \"\${CMAKE_INSTALL_PREFIX}/${ORVEX_INSTALL_INCLUDEDIR}\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/OrvexInstallPlatformHeaders.cmake\")")

install(DIRECTORY ${ORVEX_DATA_DIR}/ DESTINATION ${ORVEX_INSTALL_DATADIR}
  FILES_MATCHING PATTERN "*.COL" REGEX "/fonts/[^/]+$" PATTERN CMakeFiles EXCLUDE)

install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
  FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples DESTINATION ${CMAKE_INSTALL_DOCDIR})

# find_package(Orvex), relocatable with the prefix.
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/OrvexConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/OrvexConfig.cmake
  INSTALL_DESTINATION ${ORVEX_INSTALL_CMAKEDIR}
  PATH_VARS CMAKE_INSTALL_LIBDIR ORVEX_INSTALL_INCLUDEDIR ORVEX_INSTALL_DATADIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/OrvexConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/OrvexConfig.cmake
  ${CMAKE_BINARY_DIR}/package/OrvexConfigVersion.cmake DESTINATION ${ORVEX_INSTALL_CMAKEDIR})

# orvex.pc, its prefix taken from where the file lies.
file(RELATIVE_PATH ORVEX_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" ORVEX_PC_TO_PREFIX ${ORVEX_PC_TO_PREFIX})
configure_file(${CMAKE_SOURCE_DIR}/cmake/orvex.pc.in ${CMAKE_BINARY_DIR}/package/orvex.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/orvex.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
