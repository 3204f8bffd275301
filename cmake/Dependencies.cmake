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
# The window manager's window state, which SDL 2 does not report.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)

# Dear ImGui from libimgui-dev; its SDL backends ship as sources.
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIBRARY imgui REQUIRED)
# Debian installs the backends with the package's documentation; an image built without
# documentation (dpkg's path-exclude of /usr/share/doc) leaves them out, so the folder can be named.
set(IMGUI_BACKEND_DIR /usr/share/doc/libimgui-dev/examples/backends
    CACHE PATH "Folder holding Dear ImGui's imgui_impl_sdl.cpp and imgui_impl_sdlrenderer.cpp")
foreach(backend imgui_impl_sdl.cpp imgui_impl_sdlrenderer.cpp)
  if(NOT EXISTS ${IMGUI_BACKEND_DIR}/${backend})
    message(FATAL_ERROR
            "Dear ImGui's SDL backend ${backend} is not in ${IMGUI_BACKEND_DIR}. It comes with the "
            "documentation of the libimgui-dev package: install libimgui-dev with its "
            "documentation (an image that drops /usr/share/doc leaves it out), or point "
            "IMGUI_BACKEND_DIR at a folder holding imgui_impl_sdl.cpp and "
            "imgui_impl_sdlrenderer.cpp of the same ImGui version "
            "(cmake -DIMGUI_BACKEND_DIR=/path/to/backends).")
  endif()
endforeach()
add_library(imgui_sdl STATIC ${IMGUI_BACKEND_DIR}/imgui_impl_sdl.cpp
                             ${IMGUI_BACKEND_DIR}/imgui_impl_sdlrenderer.cpp)
target_include_directories(imgui_sdl SYSTEM PUBLIC ${IMGUI_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR}/backends
                                                   ${IMGUI_BACKEND_DIR})
# libimgui leaves stb_rect_pack and stb_truetype to libstb; its pkg-config file brings that in.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
target_link_libraries(imgui_sdl PUBLIC PkgConfig::IMGUI PkgConfig::SDL2)

find_package(GTest)
find_package(benchmark)
