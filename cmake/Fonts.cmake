# The engine's default font is converted from a TrueType font at build time (nothing generated is
# committed). The converter, tools/mvecconv, is built here without the engine library, because
# the engine library itself compiles the converted font:
#   <build>/oxlib/fonts/default.mvec             the "MVC4" image
#   <build>/oxlib/fonts/default_font_image.cpp   the same bytes, compiled into oxlib as the
#                                                built-in last-resort font
#   samples/assets/fonts/default.mvec            a copy for the sample resource folder (ignored by git)
#   assets/fonts/vagrounded.mvec                 the game's display font, from the bold face (ignored by git)
#   assets/fonts/arial.mvec                      the kitchen's counter font, from the regular face (ignored by git)
set(OX_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH
    "Outline font converted into the default font (Debian package fonts-dejavu-core)")
# Latin-1, common punctuation (dashes, quotes, bullet, ellipsis, per mille, guillemets, euro,
# trade mark) and a few symbols (arrows, star, heart, check mark).
set(OX_FONT_CHARS
    "32-126,160-255,0x2013-0x2014,0x2018-0x201A,0x201C-0x201E,0x2022,0x2026,0x2030,0x2039-0x203A,0x20AC,0x2122,0x2190-0x2193,0x2605,0x2665,0x2713")

file(GLOB OX_MVECCONV_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/mvecconv/*.cpp)
add_executable(mvecconv ${OX_MVECCONV_SOURCES})
ox_target_warnings(mvecconv)
target_link_libraries(mvecconv PRIVATE Freetype::Freetype)
set_target_properties(mvecconv PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)

set(OX_FONT_DIR ${CMAKE_CURRENT_BINARY_DIR}/fonts)
set(OX_FONT_IMAGE ${OX_FONT_DIR}/default.mvec)
set(OX_FONT_CPP ${OX_FONT_DIR}/default_font_image.cpp)
add_custom_command(
  OUTPUT ${OX_FONT_IMAGE} ${OX_FONT_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${OX_FONT_DIR}
  # A sanitized build of the converter must not fail the build over the font library's caches.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:mvecconv> --chars ${OX_FONT_CHARS} --cpp ${OX_FONT_CPP} --symbol kDefaultFontImage
          ${OX_FONT_SOURCE} ${OX_FONT_IMAGE}
  DEPENDS mvecconv ${OX_FONT_SOURCE}
  COMMENT "Converting the default font"
  VERBATIM)
target_sources(oxlib PRIVATE ${OX_FONT_CPP})

set(OX_SAMPLE_FONT ${PROJECT_SOURCE_DIR}/samples/assets/fonts/default.mvec)
add_custom_command(
  OUTPUT ${OX_SAMPLE_FONT}
  COMMAND ${CMAKE_COMMAND} -E copy ${OX_FONT_IMAGE} ${OX_SAMPLE_FONT}
  DEPENDS ${OX_FONT_IMAGE}
  COMMENT "Copying the default font into the sample resource folder"
  VERBATIM)
add_custom_target(ox_sample_fonts ALL DEPENDS ${OX_SAMPLE_FONT})

# The game's own fonts, converted straight into its resource folder (ignored by git): a target
# that writes the "MVC4" image of the outline font.
function(ox_game_font target source output comment)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:mvecconv> --chars ${OX_FONT_CHARS} ${source} ${output}
    DEPENDS mvecconv ${source}
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

# The display font (flying texts, pointer marks, headings), from the bold face of the same family.
set(OX_GAME_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH
    "Outline font converted into the game's display font (Debian package fonts-dejavu-core)")
ox_game_font(ox_game_fonts ${OX_GAME_FONT_SOURCE} ${PROJECT_SOURCE_DIR}/assets/fonts/vagrounded.mvec
             "Converting the game's display font")
# The kitchen's counter font (the number of dish-of-the-day portions), from the regular face.
ox_game_font(ox_counter_fonts ${OX_FONT_SOURCE} ${PROJECT_SOURCE_DIR}/assets/fonts/arial.mvec
             "Converting the kitchen's counter font")
