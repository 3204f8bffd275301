// The global save: what outlives one game (settings, read marks, global variables, seen
// pictures, the start counter), read once at start-up and written at every script call, by its
// command and at shutdown. Reading always lets the game start: a damaged file falls back to its
// backup or to the defaults, and the player is told where it went. A failed write is shown once
// (until one succeeds again) and always told on standard error; at shutdown only there, so that
// nothing waits for an answer.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "archive/lzw.h"
#include "base/byte_buffer.h"
#include "platform/platform.h"
#include "save/global_save_file.h"
#include "save/player_settings.h"
#include "save/save_folder_state.h"
#include "script/fast_forward.h"
#include "script/read_marks.h"
#include "script/script_variables.h"
#include "script/variable_bank.h"
#include "sound/movie_player.h"
#include "sound/sound.h"
#include "text/c_text_win.h"

namespace quill {

class GlobalSave {
 public:
  // The state the file holds, in the parts that own it, and what names the file. The counts and
  // the folder are filled in by the start-up, after this is made.
  struct Parts {
    SaveFolderState saveFolder;
    const int& dataVersion;
    PlayerSettings& settings;
    FastForward& fastForward;
    int& noTransitionsWhileSkipping;
    int& noTransitions;
    ReadMarks& readMarks;
    ScriptVariables& variables;
    LZW& lzw;
    Sound& sound;
    MoviePlayer& moviePlayer;
    CTextWin& textWin;
  };

  // caption: the title of the boxes that tell the player of a damaged file or a failed write.
  GlobalSave(const Parts& parts, platform::Platform& platform, const std::string& caption);
  GlobalSave(const GlobalSave&) = delete;
  GlobalSave& operator=(const GlobalSave&) = delete;

  // The file read into the parts (once, at start-up). The player's settings are put to work as
  // soon as they are in, before the fields that follow them (sound levels, text timing and
  // colours) are read over what they set.
  void Read();
  // The parts written to the file; nothing without a save folder.
  void Write(bool atShutdown);

  // How many times the game has started with this file; 0 at the first start.
  int StartCounter() const { return startCounter_; }

  // The periodic write of changed read marks (from the tick).
  void NoteReadMarkChange() { file_.NoteReadMarkChange(); }
  bool ReadMarkWriteDue() { return file_.ReadMarkWriteDue(); }
  // Read marks are what a crash would lose first: written once changed ones have waited long
  // enough, not only at the next script call.
  void WriteReadMarksWhenDue() {
    if (ReadMarkWriteDue())
      Write(false);
  }
  std::int64_t MsToReadMarkWrite() const { return file_.MsToReadMarkWrite(); }

 private:
  // The bytes of the file as the parts stand, and bytes (checked whole) read into the parts.
  ByteBuffer Bytes() const;
  void Apply(const ByteBuffer& bytes);
  GlobalSaveFile::Layout Layout() const;
  std::string Path() const;
  void ReportUnreadable(const std::string& movedTo);

  Parts parts_;
  platform::Platform& platform_;
  const std::string& caption_;
  GlobalSaveFile file_;
  int startCounter_ = 0;
};

}  // namespace quill
