# The block cipher's initial state, pi's hexadecimal fraction, is computed at build time (nothing
# generated is committed). The generator, tools/pidigits, is built without the engine library,
# because the engine library itself compiles the table it writes:
#   <build>/oxlib/generated/pi_fraction_words.inc   the words as C++ initialisers
add_executable(pidigits ${PROJECT_SOURCE_DIR}/tools/pidigits/pidigits.cpp)
ox_target_warnings(pidigits)
target_include_directories(pidigits PRIVATE ${PROJECT_SOURCE_DIR}/oxlib/src)
set_target_properties(pidigits PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)

set(OX_PI_FRACTION_WORDS ${CMAKE_CURRENT_BINARY_DIR}/generated/pi_fraction_words.inc)
add_custom_command(
  OUTPUT ${OX_PI_FRACTION_WORDS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:pidigits> ${OX_PI_FRACTION_WORDS}
  DEPENDS pidigits
  COMMENT "Computing pi's hexadecimal fraction for the block cipher"
  VERBATIM)
target_sources(oxlib PRIVATE ${OX_PI_FRACTION_WORDS})
