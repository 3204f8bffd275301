# Settings that the engine shares with the authoring kit that built a game's data. A game built
# with other values is played by configuring the same values here.
set(QUILL_TIMER_STEP_US "15625" CACHE STRING
    "Step of the millisecond tick count, in microseconds (15625 like the original system timer; 1000 for fine timing)")
set(QUILL_TEXT_KEY_TERM "61" CACHE STRING
    "Text key term of message-text lines: added to a line's key byte for the second byte of each drawn character (0-255)")
set(QUILL_ARCHIVE_DIGIT_MASK "165" CACHE STRING
    "Mask XORed into every digit byte of the archives' size headers (0-245, so that no digit becomes 0xFF)")
set(QUILL_GLOBAL_SAVE_CHECK "1511506142" CACHE STRING
    "Constant of the check value that guards the global save's seen-picture flags and start counter (0-4294967295)")
set(QUILL_CLIP_SCRAMBLE_KEY "lW3mthgUiKrn4LNXeKdfjmHU8gLy1YROd0vT95XlHOfOxv4eGsB21Ab8ksGM9ZcUjFdFRnhU4kp1imrXd5yAKiFEs321CoBpmE"
    CACHE STRING
    "Key XORed into the first bytes of scrambled sound clips and music streams: 98 letters or digits")
string(LENGTH "${QUILL_CLIP_SCRAMBLE_KEY}" QUILL_CLIP_SCRAMBLE_KEY_LENGTH)
if(NOT QUILL_CLIP_SCRAMBLE_KEY MATCHES "^[A-Za-z0-9]+$" OR NOT QUILL_CLIP_SCRAMBLE_KEY_LENGTH EQUAL 98)
  message(FATAL_ERROR "QUILL_CLIP_SCRAMBLE_KEY must be 98 letters or digits")
endif()
if(NOT QUILL_GLOBAL_SAVE_CHECK MATCHES "^[0-9]+$" OR QUILL_GLOBAL_SAVE_CHECK GREATER 4294967295)
  message(FATAL_ERROR "QUILL_GLOBAL_SAVE_CHECK must be 0-4294967295")
endif()
if(NOT QUILL_ARCHIVE_DIGIT_MASK MATCHES "^[0-9]+$" OR QUILL_ARCHIVE_DIGIT_MASK GREATER 245)
  message(FATAL_ERROR "QUILL_ARCHIVE_DIGIT_MASK must be 0-245")
endif()

# The installed layout: the executable in its own folder under libexec, the game data under
# share/games. The executable finds both from its own location, so an install moved to another
# prefix works as it is.
set(QUILL_INSTALL_EXE_DIR "${CMAKE_INSTALL_LIBEXECDIR}/quill")
set(QUILL_INSTALL_GAME_DIR "${CMAKE_INSTALL_DATADIR}/games/quill")
file(RELATIVE_PATH QUILL_GAME_FROM_EXE "${CMAKE_INSTALL_FULL_LIBEXECDIR}/quill"
     "${CMAKE_INSTALL_FULL_DATADIR}/games/quill")
file(RELATIVE_PATH QUILL_PREFIX_FROM_EXE "${CMAKE_INSTALL_FULL_LIBEXECDIR}/quill"
     "${CMAKE_INSTALL_PREFIX}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/quill/build_settings.h @ONLY)
add_library(quill_build_settings INTERFACE)
target_include_directories(quill_build_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
