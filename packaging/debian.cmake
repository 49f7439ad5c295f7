# The manual pages, the copyright file and the changelog, installed with the
# rest of the program, and CPack's Debian package of the installed tree
# (scripts/package.sh builds it with the prefix /usr).
find_program(GZIP_PROGRAM gzip REQUIRED)

# gzip_file(SOURCE OUTPUT): OUTPUT compressed as Debian wants it (best, with no
# name or time stamp inside). Made when the build is configured, so that every
# set of targets installs it; a changed SOURCE configures the build again.
function(gzip_file source output)
  get_filename_component(folder ${output} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND ${GZIP_PROGRAM} -9n -c ${source} OUTPUT_FILE ${output}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip ${source}: ${result}")
  endif()
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

foreach(page colony.6 lftool.1)
  string(REGEX MATCH "[0-9]+$" section ${page})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${page} ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  gzip_file(${CMAKE_BINARY_DIR}/man/${page} ${CMAKE_BINARY_DIR}/man/${page}.gz)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

# The changelog's newest entry names the version that the package carries.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog COLONY_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT COLONY_CHANGELOG_TOP MATCHES "^colony \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry is not for ${PROJECT_VERSION}")
endif()
gzip_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME colony)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Colony developers")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "Seed 685f58a8 maintainers <maintainers@users.noreply.c-seed-685f58a8.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and player for Conway's Game of Life and life-like rules")
# The long description, in lines as dpkg shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Colony is an editor and player for Conway's Game of Life and other life-like"
  "rules, in the shape of a 1990s VGA program: a 320x200, 256-colour screen, a"
  "mouse or the keypad, and FM music on an emulated AdLib card. Paint cells on"
  "a field that wraps at its edges, choose which neighbours count and for which"
  "counts cells are born and survive, run the pattern at four speeds with"
  "colour cycling, step it forwards and back, and keep patterns in files and in"
  "sixteen slots."
  ""
  "The package holds the program, lftool for its pattern files (to and from RLE"
  "and plaintext) and the sample patterns.")
# Not games: Debian keeps those in /usr/games, and colony and lftool are in
# /usr/bin with the other commands.
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The data folder is compiled in from the install prefix, so the package's
# files go where the program looks.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
