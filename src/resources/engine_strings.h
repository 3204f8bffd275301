// The engine's own texts, as Shift-JIS bytes (written with tools/sjis_literal.py).
#pragma once

namespace quill::resources {

// エラー
inline constexpr char kErrorCaption[] = "\x83G\x83\x89\x81[";
// 初期起動エラー %d
inline constexpr char kInitErrorCaptionFormat[] =
    "\x8F\x89\x8A\xFA\x8BN\x93\xAE\x83G\x83\x89\x81[ %d";
// 終了しますか？
inline constexpr char kConfirmExitText[] = "\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H";
// %s（Auto Mode）
inline constexpr char kAutoModeTitleFormat[] = "%s\x81iAuto Mode\x81j";
// フォントが見つかりませんでした。
inline constexpr char kFontNotFoundText[] =
    "\x83t\x83H\x83\x93\x83g\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81"
    "B";
// %s開けません
inline constexpr char kCannotOpenFormat[] = "%s\x8AJ\x82\xAF\x82\xDC\x82\xB9\x82\xF1";
// 開始スクリプトを開けません
inline constexpr char kNoStartScript[] =
    "\x8AJ\x8En\x83X\x83N\x83\x8A\x83v\x83g\x82\xF0\x8AJ\x82\xAF\x82\xDC\x82\xB9\x82\xF1";
// ArraySet 第１引数読み取り不可
inline constexpr char kArraySetIndexError[] =
    "ArraySet \x91\xE6\x82P\x88\xF8\x90\x94\x93\xC7\x82\xDD\x8E\xE6\x82\xE8\x95s\x89\xC2";
// ArraySet 第2引数読み取り不可
inline constexpr char kArraySetValueError[] =
    "ArraySet \x91\xE6"
    "2\x88\xF8\x90\x94\x93\xC7\x82\xDD\x8E\xE6\x82\xE8\x95s\x89\xC2";
// ArrayGet 第１引数読み取り不可
inline constexpr char kArrayGetIndexError[] =
    "ArrayGet \x91\xE6\x82P\x88\xF8\x90\x94\x93\xC7\x82\xDD\x8E\xE6\x82\xE8\x95s\x89\xC2";

}  // namespace quill::resources
