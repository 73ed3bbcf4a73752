# Cached sprites and meshes are only good for the code that made them, so a digest of that code is part of their keys.
file(GLOB bakers CONFIGURE_DEPENDS tools/pack/model/* tools/pack/image/* src/engine/gfx/packed.* src/engine/gfx/mesh.h
     src/engine/world/sunlight.*)
set(baker_version ${PROJECT_BINARY_DIR}/baker_version.cpp)
add_custom_command(OUTPUT ${baker_version} DEPENDS ${bakers} VERBATIM
    COMMAND ${CMAKE_COMMAND} "-DSOURCES=${bakers}" -DOUTPUT=${baker_version} -P ${PROJECT_SOURCE_DIR}/cmake/digest.cmake)
target_sources(pack PRIVATE ${baker_version})

# The tool sees for itself whether anything has changed.
add_custom_target(content ALL VERBATIM COMMAND tamwick-pack --content ${PROJECT_SOURCE_DIR}/content)
