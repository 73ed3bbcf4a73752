# Gives the tool a function `name` that returns a digest of all files that match the patterns.
function(tamwick_digest name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    set(output ${PROJECT_BINARY_DIR}/${name}.cpp)
    add_custom_command(OUTPUT ${output} DEPENDS ${sources} VERBATIM COMMENT "Digesting ${name}"
        COMMAND ${CMAKE_COMMAND} -DNAME=${name} "-DSOURCES=${sources}" -DOUTPUT=${output}
                -P ${PROJECT_SOURCE_DIR}/cmake/digest.cmake)
    target_sources(pack PRIVATE ${output})
endfunction()

# Cached sprites, meshes and sounds are only good for the code that made them.
set(bakers tools/pack/model/* tools/pack/image/* tools/pack/source/element.* src/engine/gfx/packed.*
           src/engine/gfx/mesh.h src/engine/world/sunlight.*)
tamwick_digest(BakerVersion ${bakers})
tamwick_digest(SoundVersion tools/pack/sound/* tools/pack/source/dice.h)
# The tool is linked with the whole game, but only this code decides what it writes. Add what a new step calls.
tamwick_digest(ToolVersion ${bakers} tools/pack/* src/engine/base/* src/engine/assets/* src/foundation/* src/save/*
               src/*codec*)

# The tool sees for itself whether anything has changed.
add_custom_target(content ALL VERBATIM COMMAND tamwick-pack --content ${PROJECT_SOURCE_DIR}/content)
