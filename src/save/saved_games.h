// The saved games: the image of the running game that a save writes and a load reads back, the
// caption that becomes its title, the slot files and their tables, the quick saves and the pick
// of the save/load screen. The executive's own state goes in and comes back through its blob
// (save/saved_executive.h); what the executive redraws around a save or after a load stays
// with it.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "archive/lzw.h"
#include "base/byte_buffer.h"
#include "base/c_data.h"
#include "graphics/c_draw.h"
#include "graphics/gg_clickable_map.h"
#include "graphics/update_rect_queue.h"
#include "platform/platform.h"
#include "save/global_save.h"
#include "save/save_folder_state.h"
#include "save/save_image.h"
#include "save/save_slots.h"
#include "save/saved_executive.h"
#include "script/script_variables.h"
#include "sound/sound.h"
#include "text/c_text_win.h"
#include "text/open_choice_list.h"

namespace quill {

class SavedGames {
 public:
  // The parts whose blobs make the image, and what names and checks the files. The folder is
  // filled in by the start-up, after this is made.
  struct Parts {
    SaveFolderState saveFolder;
    // The executive's own blob.
    CData& executive;
    CDraw& draw;
    CTextWin& textWin;
    Sound& sound;
    LZW& lzw;
    OpenChoiceList& choiceList;
    const ScriptVariables& variables;
    const std::vector<std::unique_ptr<GGClickableMap>>& clickableMaps;
    UpdateRectQueue& updateRects;
    // Written after every save, so that what the player read so far is kept with the game.
    GlobalSave& globalSave;
  };

  // caption: the title of the boxes that tell the player of a save or a load.
  // redrawWindowButtons: what the executive does after the renderer's blob, for which the
  // window's button bar was taken off the screen: the bar shown again.
  SavedGames(const Parts& parts, std::function<void()> redrawWindowButtons,
             platform::Platform& platform, const std::string& caption);
  SavedGames(const SavedGames&) = delete;
  SavedGames& operator=(const SavedGames&) = delete;

  // The version the game's system data gives its saves; an image of another is refused.
  void SetDataVersion(int version) { dataVersion_ = version; }
  const int& DataVersion() const { return dataVersion_; }

  // The image of the running game, taken when a button with the snapshot flag is used: the
  // thumbnail, the caption, the description and every object's blob. The window's button bar
  // and the choice picture are taken off the screen for the renderer's blob and put back
  // after it.
  void BuildImage();
  const ByteBuffer& Image() const { return image_; }
  // An image handed in whole (a test's, or one read from a slot file).
  void SetImage(std::span<const std::uint8_t> bytes);
  // The description of the image: the page text without its ruby, or the open choices.
  std::string Description() const;

  enum class Check { Good, OtherVersion, Damaged };
  struct PreparedImage {
    SaveImageParts parts;
    SavedExecutive executive;
    CDraw::SavedScene scene;
  };
  // The held image split and its executive and renderer blobs read; none for an image that
  // does not fit this game (result tells why).
  std::optional<PreparedImage> Prepare(Check& result) const;
  Check CheckImage(const ByteBuffer& image) const;
  // The executive's blob read against this game's arrays and maps.
  std::optional<SavedExecutive> ReadExecutive(std::span<const std::uint8_t> blob) const;
  // The image's title becomes the scene caption again.
  void RestoreCaption(const SaveImageParts& parts);
  // The image's blobs handed back to their objects in the order the image was built: first the
  // executive's (what it then sets from it, such as the window's layout, comes before the
  // rest), then the sound's, the message window's and its choice windows', and the renderer's.
  void LoadExecutiveBlob(const SaveImageParts& parts);
  void LoadPartBlobs(const SaveImageParts& parts);

  // The scene caption: an empty operand clears it, any other text is appended.
  void AddSceneCaption(const std::string& operand);
  const std::string& SceneCaption() const { return sceneCaption_; }

  // Slot file paths and times (-1 for a file that does not exist).
  std::string SlotPath(bool quick, int slot) const;
  std::time_t SlotFileTime(const std::string& path) const;
  // Writes the image over path; a failure (or no image) is reported with the save-failure box.
  bool WriteImage(const std::string& path);
  static bool ReadSlotFile(const std::string& path, ByteBuffer& image);
  // The slot tables filled from the slot files, with the newest save.
  void ScanSlots();
  // The image written, without asking, into the quick slot that is free or was written longest
  // ago.
  void QuickSave();
  // Asks for the newest quick save and reads it whole into the image: true when it is there
  // to be put back.
  bool PickQuickLoad();

  // The save/load screen: opened to save (mode 0) or to load (1), with the variable that is
  // set to 1 after a save or a load made on it.
  void OpenScreen(int saveLoadMode, int resultVariable);
  SaveSlots& Slots() { return slots_; }
  // Both slot tables take the system data's slot-list record: the empty-slot label and the
  // screen's look.
  void ReadSlotListRecord(const std::string& record);
  // The picture behind the screen's list; 0 for none.
  int ScreenBackground() const { return slots_.numberedSlots.backgroundPicture; }
  enum class Pick { None, Saved, Loaded };
  // The screen's confirmed pick carried out; Loaded: the image holds the save to put back.
  Pick CarryOutPick();
  int ResultVariable() const { return resultVariable_; }

 private:
  // Takes off the sprites the loader rebuilds itself; the choice picture's sprites taken off.
  std::vector<SpriteRecord> StripWindowSprites();
  std::optional<PreparedImage> PrepareImage(const ByteBuffer& image, Check& result) const;
  // A save's steps: there is an image (else the failure box), it replaces the file, and a
  // failure is told or the global save written after it.
  bool HasImage();
  platform::WriteResult ReplaceWithImage(const std::string& path);
  bool Kept(const std::string& path, const platform::WriteResult& written);
  // The quick slot that is free or was written longest ago.
  std::string QuickSlotToWrite() const;

  Parts parts_;
  std::function<void()> redrawWindowButtons_;
  platform::Platform& platform_;
  const std::string& caption_;
  int dataVersion_ = 0;
  ByteBuffer image_{ByteBuffer::kStepSaveImage};
  std::string sceneCaption_;
  SaveSlots slots_;
  int resultVariable_ = 0;
};

}  // namespace quill
