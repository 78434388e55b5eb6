# Every third-party library the engine and the game use, from Debian's packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Freetype REQUIRED)

pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(OPENJPEG REQUIRED IMPORTED_TARGET libopenjp2)
pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(PROTOBUF_LITE REQUIRED IMPORTED_TARGET protobuf-lite)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GLESV1 REQUIRED IMPORTED_TARGET glesv1_cm)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
# The loudness meter: the asset generator sets the music's and the effects' levels by it, and the
# asset pack's checks measure them with it.
pkg_check_modules(EBUR128 REQUIRED IMPORTED_TARGET libebur128)

# TinyXML 2.6 ships no pkg-config file on Debian.
find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
add_library(ox_tinyxml INTERFACE)
target_include_directories(ox_tinyxml SYSTEM INTERFACE ${TINYXML_INCLUDE_DIR})
target_link_libraries(ox_tinyxml INTERFACE ${TINYXML_LIBRARY})
# Debian builds libtinyxml with STL support.
target_compile_definitions(ox_tinyxml INTERFACE TIXML_USE_STL)

if(OX_TESTS OR OX_FUZZ)
  find_package(GTest REQUIRED)
endif()
if(OX_BENCH)
  find_package(benchmark REQUIRED)
endif()
# The Ogg Vorbis encoder makes sound fixtures for the tests and benchmarks.
if(OX_TESTS OR OX_BENCH)
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
endif()
