// The global save: what outlives one game (settings, read marks, global variables, seen
// pictures, the start counter), read once at start-up and written at every script call, by its
// command, a little after read marks changed and at shutdown. Reading always lets the game start: a
// damaged file falls back to its backup or to the defaults, and the player is told where it went. A
// failed write is shown once (until one succeeds again) and always told on standard error; at
// shutdown only there, so that nothing waits for an answer.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "archive/lzw.h"
#include "base/byte_buffer.h"
#include "platform/platform.h"
#include "save/background_writer.h"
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
  // enough, not only at the next script call. The bytes are taken here; the file is written on
  // a thread of its own, so that the page on the screen does not stop for the disk. What the
  // write before came to is told here too.
  void WriteReadMarksWhenDue();
  std::int64_t MsToReadMarkWrite() const { return file_.MsToReadMarkWrite(); }
  // Returns once the periodic write that runs (if any) is done, and tells what it came to.
  void FinishBackgroundWrite();

 private:
  // The bytes of the file as the parts stand, and bytes (checked whole) read into the parts.
  ByteBuffer Bytes() const;
  void Apply(const ByteBuffer& bytes);
  GlobalSaveFile::Layout Layout() const;
  std::string Path() const;
  void ReportUnreadable(const std::string& movedTo);
  // The bytes of the file, with the window's text style as it is now.
  ByteBuffer BytesToWrite();
  void TellOutcome(const platform::WriteResult& written, bool atShutdown);
  void TakeBackgroundResult();

  Parts parts_;
  platform::Platform& platform_;
  const std::string& caption_;
  GlobalSaveFile file_;
  int startCounter_ = 0;
  // Last: its thread ends (with its last write) before the file it writes goes.
  BackgroundWriter background_;
};

}  // namespace quill
