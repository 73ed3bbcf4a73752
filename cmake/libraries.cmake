# Everything here comes from the Debian packages in packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(tamwick_import name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    # Extra flags such as -pthread would differ from those of the precompiled header.
    set_property(TARGET PkgConfig::${name} PROPERTY INTERFACE_COMPILE_OPTIONS "")
endfunction()

tamwick_import(Spdlog spdlog fmt)
tamwick_import(Crypto libcrypto)
tamwick_import(Ssl libssl)
tamwick_import(Platform sdl2)
tamwick_import(Graphics glesv2 egl)
tamwick_import(Text freetype2 libunibreak)
tamwick_import(Sound openal sndfile alsa)
tamwick_import(Xml pugixml)
tamwick_import(Curl libcurl)
tamwick_import(Stb stb)
tamwick_import(Lzma liblzma)
tamwick_import(Sqlite sqlite3)
tamwick_import(ContentTools librsvg-2.0 fluidsynth opencc)

add_compile_definitions(SPDLOG_SHARED_LIB SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL)
link_libraries(Threads::Threads)
