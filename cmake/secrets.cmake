# The game, its content and every player it trades saves with must be built with the same values.
set(TAMWICK_SAVE_SALT "t4Mw!ck#f1elD" CACHE STRING "13 characters that sign saves")
set(TAMWICK_DECORATION_SALT "h3dge&Row5+q" CACHE STRING "12 characters that sign the map decoration")
set(TAMWICK_HOUSE_SALT "c0sy^Hearth" CACHE STRING "11 characters that sign the sample houses")
set(TAMWICK_TABLE_SCRAMBLE 0xA7 CACHE STRING "The byte that scrambles tables and texts")
set(TAMWICK_TEST_CODE "oak2718" CACHE STRING "Three letters and four digits that open a closed test")

configure_file(${PROJECT_SOURCE_DIR}/src/save/secrets.cpp.in ${PROJECT_BINARY_DIR}/secrets.cpp @ONLY)
target_sources(save PRIVATE ${PROJECT_BINARY_DIR}/secrets.cpp)
