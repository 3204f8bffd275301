// The texts of saving and loading games, as Shift-JIS bytes (written with tools/sjis_literal.py).
#pragma once

namespace quill::resources {

// セーブ失敗しました\nファイルに書き込めません
inline constexpr char kSaveFailedText[] =
    "\x83Z\x81[\x83u\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x0A\x83t\x83@\x83"
    "C\x83\x8B\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1";
// セーブしました
inline constexpr char kSavedText[] = "\x83Z\x81[\x83u\x82\xB5\x82\xDC\x82\xB5\x82\xBD";
// ロード失敗しました\nファイルを開けません
inline constexpr char kLoadFailedText[] =
    "\x83\x8D\x81[\x83h\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x0A\x83t\x83@\x83"
    "C\x83\x8B\x82\xF0\x8AJ\x82\xAF\x82\xDC\x82\xB9\x82\xF1";
// %s （クイックロード）
inline constexpr char kQuickLoadCaptionFormat[] =
    "%s \x81i\x83N\x83"
    "C\x83"
    "b\x83N\x83\x8D\x81[\x83h\x81j";
// クイックセーブデータが見つかりません
inline constexpr char kNoQuickSaveText[] =
    "\x83N\x83"
    "C\x83"
    "b\x83N\x83Z\x81[\x83u\x83"
    "f\x81[\x83^\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
// ロードしますか？
inline constexpr char kLoadQuestion[] = "\x83\x8D\x81[\x83h\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H";
// バージョンの異なるセーブデータ
inline constexpr char kOtherVersionSaveText[] =
    "\x83o\x81[\x83W\x83\x87\x83\x93\x82\xCC\x88\xD9\x82\xC8\x82\xE9\x83Z\x81[\x83u\x83"
    "f\x81[\x83^";
// 　 (a full-width space)
inline constexpr char kFullWidthSpace[] = "\x81@";
// 《選択肢》
inline constexpr char kChoicesDescriptionHead[] = "\x81s\x91I\x91\xF0\x8E\x88\x81t";
// 「 and 」
inline constexpr char kChoiceOpenQuote[] = "\x81u";
// The bracket is the two bytes 0x81 0x76, the second written as the plain letter v. That works
// because a \x escape takes in every hex digit after it, and v is not one. Where the next letter
// is a hex digit, as C and b are in kQuickLoadCaptionFormat, the literal is split in two, or the
// letter would be read as part of the escape. Keep those splits when changing a text.
inline constexpr char kChoiceCloseQuote[] = "\x81v";

}  // namespace quill::resources
