# libbinio, AdPlug, zlib, libpng and giflib compiled straight from their
# unpacked Debian sources (BINIO_SOURCE, ADPLUG_SOURCE, ZLIB_SOURCE,
# PNG_SOURCE, GIF_SOURCE) with pkg-config files in the shape Debian's own
# carry, so the program's build finds them as it finds the system's. Shared
# by the web page's and the Windows build's library builds; LGPL_LIBRARY_TYPE
# is STATIC or SHARED (AdPlug and libbinio, which a user may replace).
foreach(dir BINIO_SOURCE ADPLUG_SOURCE ZLIB_SOURCE PNG_SOURCE GIF_SOURCE)
  if(NOT IS_DIRECTORY "${${dir}}")
    message(FATAL_ERROR "${dir} must name an unpacked source folder")
  endif()
endforeach()
if(NOT LGPL_LIBRARY_TYPE)
  set(LGPL_LIBRARY_TYPE STATIC)
endif()
set(PC ${CMAKE_INSTALL_PREFIX}/lib/pkgconfig)

# ---- libbinio
set(ENABLE_STRING 1)
set(ENABLE_IOSTREAM 1)
set(ISO_STDLIB 1)
set(WITH_MATH 1)
set(TYPE_INT "long long")
set(TYPE_FLOAT "long double")
configure_file(${BINIO_SOURCE}/src/binio.h.in ${CMAKE_BINARY_DIR}/binio/binio.h @ONLY)
file(GLOB BINIO_SOURCES ${BINIO_SOURCE}/src/*.cpp)
add_library(binio ${LGPL_LIBRARY_TYPE} ${BINIO_SOURCES})
target_include_directories(binio PUBLIC ${CMAKE_BINARY_DIR}/binio ${BINIO_SOURCE}/src)
install(TARGETS binio ARCHIVE DESTINATION lib RUNTIME DESTINATION bin)
install(FILES ${CMAKE_BINARY_DIR}/binio/binio.h ${BINIO_SOURCE}/src/binfile.h
        ${BINIO_SOURCE}/src/binwrap.h ${BINIO_SOURCE}/src/binstr.h DESTINATION include/libbinio)

# ---- AdPlug
file(STRINGS ${ADPLUG_SOURCE}/configure.ac ADPLUG_INIT REGEX "^AC_INIT")
string(REGEX MATCH "[0-9]+\\.[0-9]+(\\.[0-9]+)?" VERSION "${ADPLUG_INIT}")
configure_file(${ADPLUG_SOURCE}/src/version.h.in ${CMAKE_BINARY_DIR}/adplug/version.h @ONLY)
file(GLOB ADPLUG_SOURCES ${ADPLUG_SOURCE}/src/*.c ${ADPLUG_SOURCE}/src/*.cpp)
add_library(adplug ${LGPL_LIBRARY_TYPE} ${ADPLUG_SOURCES})
target_include_directories(adplug PRIVATE ${CMAKE_BINARY_DIR}/adplug ${ADPLUG_SOURCE}/src)
# As AdPlug's own Makefile.am does: its caseless compares go to the C library's.
target_compile_definitions(adplug PRIVATE stricmp=strcasecmp)
target_link_libraries(adplug PUBLIC binio)
install(TARGETS adplug ARCHIVE DESTINATION lib RUNTIME DESTINATION bin)
file(GLOB ADPLUG_HEADERS ${ADPLUG_SOURCE}/src/*.h)
install(FILES ${ADPLUG_HEADERS} DESTINATION include/adplug)

# ---- zlib and libpng, for the screenshot writer
file(GLOB ZLIB_SOURCES ${ZLIB_SOURCE}/*.c)
add_library(z STATIC ${ZLIB_SOURCES})
target_compile_definitions(z PRIVATE HAVE_UNISTD_H)
install(TARGETS z ARCHIVE DESTINATION lib)
install(FILES ${ZLIB_SOURCE}/zlib.h ${ZLIB_SOURCE}/zconf.h DESTINATION include)

configure_file(${PNG_SOURCE}/scripts/pnglibconf.h.prebuilt ${CMAKE_BINARY_DIR}/png/pnglibconf.h COPYONLY)
set(PNG_SOURCES)
foreach(f png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset
          pngtrans pngwio pngwrite pngwtran pngwutil)
  list(APPEND PNG_SOURCES ${PNG_SOURCE}/${f}.c)
endforeach()
add_library(png16 STATIC ${PNG_SOURCES})
target_include_directories(png16 PRIVATE ${CMAKE_BINARY_DIR}/png ${ZLIB_SOURCE})
install(TARGETS png16 ARCHIVE DESTINATION lib)
install(FILES ${PNG_SOURCE}/png.h ${PNG_SOURCE}/pngconf.h ${CMAKE_BINARY_DIR}/png/pnglibconf.h
        DESTINATION include)

# ---- giflib, for the screen recording
set(GIF_SOURCES)
foreach(f dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray)
  list(APPEND GIF_SOURCES ${GIF_SOURCE}/${f}.c)
endforeach()
add_library(gif STATIC ${GIF_SOURCES})
install(TARGETS gif ARCHIVE DESTINATION lib)
install(FILES ${GIF_SOURCE}/gif_lib.h DESTINATION include)

file(WRITE ${CMAKE_BINARY_DIR}/pc/libbinio.pc "prefix=${CMAKE_INSTALL_PREFIX}
Name: libbinio\nDescription: Binary I/O stream class library\nVersion: 1.5\n\
Libs: -L\${prefix}/lib -lbinio\nCflags: -I\${prefix}/include/libbinio\n")
file(WRITE ${CMAKE_BINARY_DIR}/pc/adplug.pc "prefix=${CMAKE_INSTALL_PREFIX}
Name: adplug\nDescription: AdLib sound player library\nVersion: ${VERSION}\n\
Requires: libbinio\nLibs: -L\${prefix}/lib -ladplug\nCflags: -I\${prefix}/include\n")
file(WRITE ${CMAKE_BINARY_DIR}/pc/zlib.pc "prefix=${CMAKE_INSTALL_PREFIX}
Name: zlib\nDescription: zlib compression library\nVersion: 1.2\n\
Libs: -L\${prefix}/lib -lz\nCflags: -I\${prefix}/include\n")
file(WRITE ${CMAKE_BINARY_DIR}/pc/libpng.pc "prefix=${CMAKE_INSTALL_PREFIX}
Name: libpng\nDescription: PNG library\nVersion: 1.6\nRequires: zlib\n\
Libs: -L\${prefix}/lib -lpng16\nCflags: -I\${prefix}/include\n")
install(DIRECTORY ${CMAKE_BINARY_DIR}/pc/ DESTINATION lib/pkgconfig)
