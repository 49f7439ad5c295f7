# What a desktop knows of Colony: the menu entry (its icon is drawn and
# installed by tools/), the pattern file types it opens (shared-mime-info),
# and what software centres show (AppStream metainfo, named by its id).
install(FILES ${CMAKE_CURRENT_LIST_DIR}/colony.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/colony.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The release the metainfo names is the changelog's newest entry, its date too.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog COLONY_CHANGELOG_DATE
     REGEX "^ -- .*  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+ " LIMIT_COUNT 1)
string(REGEX MATCH "([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " _ "${COLONY_CHANGELOG_DATE}")
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
if(month LESS 0 OR NOT day)
  message(FATAL_ERROR "packaging/changelog: no date in the newest entry's trailer line")
endif()
math(EXPR month "${month} + 1")
string(LENGTH "${day}" length)
if(length EQUAL 1)
  set(day 0${day})
endif()
if(month LESS 10)
  set(month 0${month})
endif()
set(COLONY_RELEASE_DATE ${year}-${month}-${day})
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/colony.metainfo.xml COLONY_METAINFO_ID REGEX "<id>" LIMIT_COUNT 1)
string(REGEX REPLACE ".*<id>(.*)</id>.*" "\\1" COLONY_METAINFO_ID "${COLONY_METAINFO_ID}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/colony.metainfo.xml
               ${CMAKE_BINARY_DIR}/metainfo/${COLONY_METAINFO_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/metainfo/${COLONY_METAINFO_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
