find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Libraries the engine calls itself.
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis ogg)
# Vector code of the hot loops, compiled per instruction set and chosen at run time.
pkg_check_modules(HWY REQUIRED IMPORTED_TARGET libhwy)

# Libraries behind the platform layer only.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)

# Dear ImGui from libimgui-dev; its SDL backends ship as sources.
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIBRARY imgui REQUIRED)
set(IMGUI_BACKEND_DIR /usr/share/doc/libimgui-dev/examples/backends)
add_library(imgui_sdl STATIC ${IMGUI_BACKEND_DIR}/imgui_impl_sdl.cpp
                             ${IMGUI_BACKEND_DIR}/imgui_impl_sdlrenderer.cpp)
target_include_directories(imgui_sdl SYSTEM PUBLIC ${IMGUI_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR}/backends
                                                   ${IMGUI_BACKEND_DIR})
# libimgui leaves stb_rect_pack and stb_truetype to libstb; its pkg-config file brings that in.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
target_link_libraries(imgui_sdl PUBLIC PkgConfig::IMGUI PkgConfig::SDL2)

find_package(GTest)
find_package(benchmark)
