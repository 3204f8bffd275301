/*
 * Keeps one sprite record in step with the list picture on the display list; a rebuild erases the
 * old sprite, builds, then adds the new one.
 */
#include "text/open_choice_list.h"

#include "graphics/c_draw.h"

namespace quill {

void OpenChoiceList::ShowPicture(CDraw& draw, const PicturePtr& picture) {
  choiceSprite = draw.AddSprite(picture, picture->number, picture->x, picture->y, draw.TopLayer(),
                                kNoOwner, 1, kStageSettled, 0);
  draw.RedrawPictureArea(*picture);
}

void OpenChoiceList::EraseEarlierPicture(CDraw& draw, const PicturePtr& built) {
  // Without the null test, an empty sprite would match a null picture.
  if (choiceSprite.picture != nullptr && choiceSprite.picture == built)
    draw.EraseSprite(choiceSprite.pictureNumber, choiceSprite.owner);
}

std::vector<Rect> OpenChoiceList::ShowSelectpopPicture(CDraw& draw, SelectpopWindow& list,
                                                       int highlight, int lineHeight) {
  // Comes before the rebuild, while ListPicture() can still be the picture the sprite holds.
  EraseEarlierPicture(draw, list.ListPicture());
  std::vector<Rect> rows =
      list.BuildListPicture(draw.Width(), draw.Height(), highlight, lineHeight);
  ShowPicture(draw, list.ListPicture());
  return rows;
}

}  // namespace quill
