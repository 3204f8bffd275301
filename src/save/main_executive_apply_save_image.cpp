// Putting a save image back into the engine: the image is checked whole first, so that a
// damaged, truncated or foreign one leaves the running game exactly as it was; then what runs
// is silenced and emptied, every blob goes back to its object, and the script position, the
// pictures, the message window, the choice picture or the open map and the sound come back.
#include <algorithm>
#include <vector>

#include "graphics/picture_holds.h"
#include "save/save_image.h"
#include "script/main_executive.h"
#include "text/bar_buttons.h"
#include "text/map_window.h"

namespace quill {

bool MainExecutive::ApplySaveImage() {
  SavedGames::Check check = SavedGames::Check::Damaged;
  const std::optional<SavedGames::PreparedImage> prepared = savedGames.Prepare(check);
  // The script is the last check: an entry that cannot be read any more leaves the running one.
  if (!prepared || lzw.LoadScript(prepared->executive.scriptNumber) == 0)
    return false;
  const SaveImageParts& parts = prepared->parts;

  draw.ClearDisplayList(lzw);
  sound.SilenceForLoad();
  lzw.ReleaseCachedPictures();

  savedGames.RestoreCaption(parts);

  ForgetEndedGameNotes();
  savedGames.LoadExecutiveBlob(parts);
  textWin.SwitchLayoutTo(textWin.FullScreenTextLayout());
  textWin.ForgetPreviousPage();
  savedGames.LoadPartBlobs(parts);
  const PictureHolds holds = PictureHolds::Of(lzw, draw.Animations().sets);
  draw.ClearSurface();

  cursor.SeekSavedLine();
  if (const CAnimation* icon = textWin.WaitIcon(); icon != nullptr)
    draw.EraseAnimationFrameSprites(*icon);

  setCommands.Playing().RestartAfterLoad(draw, lzw);
  draw.RestoreNumberDisplays(lzw, updateRects, [this](std::int32_t v) { return GetVariable(v); });
  // The pictures come back from the cache new, and take the window's transparency as the player
  // has it now, as the settings give it to them, not the byte of the game that was saved.
  draw.SetSpriteAlphaCut(textWin.Transparency());
  draw.RedrawAll();
  textWin.InitWindow(lzw, draw.Animations().sets);
  playerSettings.SetTextStyleSetting(textWin.TextStyle());

  if (clickableMaps.MapOpen() == 0) {
    textWin.ShowOnScreen(draw, lzw, updateRects, playerSettings.TextStyleSetting());
    if (textWin.Shown() && fastForward.SkipMode() == 0 && textWin.IsButtonBar())
      BarButtons(textWin, draw, lzw, updateRects).Release(clickableMaps.MapEnabledOnly());
  }
  textWin.SetMenuActive(false);
  sound.Load();
  sound.RestartAfterLoad(lzw);

  if (clickableMaps.MapOpen() == 0) {
    updateRects.Push(draw.ScreenRect());
    textWin.RemakeFonts();
    textScreen.RedrawPage();
    // The list that waited is shown again: the one in the window is drawn over the page with
    // the rectangles a pick finds its items by, the popup's and select-pop's pictures are built
    // again.
    if (choiceList.Flag() == 1 && !textScreen.ShowChoiceList(choiceList))
      mode = ModeNormal;
    if (setCommands.Playing().SetsPlaying() == 1 && !draw.TransitionRunning() &&
        !choiceList.IsOpen())
      setCommands.Playing().TickAnimationSets(draw, lzw, updateRects, frameMs,
                                              textWin.ForSetTick());
    parkedChoiceWindows.Forget();
    clickableMaps.ForgetParkedMap();
    textWin.AutoAdvance().ResumeKeptAnew();
    textWin.RestoreTextSpeed();
    menuScripts.ForgetSnapshot();
    CmdRightClickOn();
  } else if (clickableMaps.ActiveMap() != nullptr) {
    // The page under the map is drawn again too; without it the loaded window stays empty.
    clickableMaps.ReshowActiveMap(draw, lzw, transitions, updateRects, MapWindowOf(textWin),
                                  [this] {
                                    textWin.RemakeFonts();
                                    textScreen.RedrawPage();
                                  });
    mode = ModeChoice;
    parkedChoiceWindows.Forget();
    textWin.EndClickWait();
  }
  // A game saved at an input wait waits for the input again, not for a click on its page.
  if (inputJumps.Waiting())
    BeginInputWait();
  // The scene drawn again holds its pictures as the saved one did, not once more.
  holds.PutBack(lzw, draw.Animations().sets);
  return true;
}

}  // namespace quill
