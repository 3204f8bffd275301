// The dialogs' texts, as Shift-JIS bytes (written with tools/sjis_literal.py).
#pragma once

namespace quill::dialog_strings {

// 設定
inline constexpr char kSettingsCaption[] = "\x90\xDD\x92\xE8";
// 文字
inline constexpr char kTabText[] = "\x95\xB6\x8E\x9A";
// 音声
inline constexpr char kTabSound[] = "\x89\xB9\x90\xBA";
// 画面
inline constexpr char kTabScreen[] = "\x89\xE6\x96\xCA";
// テキスト表示速度
inline constexpr char kTextSpeedLabel[] =
    "\x83"
    "e\x83L\x83X\x83g\x95\x5C\x8E\xA6\x91\xAC\x93x";
// 最大
inline constexpr char kFastest[] = "\x8D\xC5\x91\xE5";
// 最小
inline constexpr char kSlowest[] = "\x8D\xC5\x8F\xAC";
// オートモード
inline constexpr char kAutoModeCheck[] = "\x83I\x81[\x83g\x83\x82\x81[\x83h";
// 既読ページのみスキップ
inline constexpr char kSkipReadCheck[] =
    "\x8A\xF9\x93\xC7\x83y\x81[\x83W\x82\xCC\x82\xDD\x83X\x83L\x83"
    "b\x83v";
// %04d msec
inline constexpr char kSpeedLabelFormat[] = "%04d msec";
// %03d msec
inline constexpr char kWaitLabelFormat[] = "%03d msec";
// 音量設定
inline constexpr char kVolumeLabel[] = "\x89\xB9\x97\xCA\x90\xDD\x92\xE8";
// 小
inline constexpr char kQuiet[] = "\x8F\xAC";
// 大
inline constexpr char kLoud[] = "\x91\xE5";
// 音声
inline constexpr char kVoiceCheck[] = "\x89\xB9\x90\xBA";
// 効果音
inline constexpr char kEffectsCheck[] = "\x8C\xF8\x89\xCA\x89\xB9";
// ＢＧＭ
inline constexpr char kBgmCheck[] =
    "\x82"
    "a\x82"
    "f\x82l";
// ＢＧ音声
inline constexpr char kBgVoiceCheck[] =
    "\x82"
    "a\x82"
    "f\x89\xB9\x90\xBA";
// ページ送りで音声をスキップ
inline constexpr char kSkipVoiceCheck[] =
    "\x83y\x81[\x83W\x91\x97\x82\xE8\x82\xC5\x89\xB9\x90\xBA\x82\xF0\x83X\x83L\x83"
    "b\x83v";
// 音声再生時にＢＧＭ音量を下げる
inline constexpr char kDuckCheck[] =
    "\x89\xB9\x90\xBA\x8D\xC4\x90\xB6\x8E\x9E\x82\xC9\x82"
    "a\x82"
    "f\x82l\x89\xB9\x97\xCA\x82\xF0\x89\xBA\x82\xB0\x82\xE9";
// 1:フルスクリーン
inline constexpr char kFullScreenLabel[] = "1:\x83t\x83\x8B\x83X\x83N\x83\x8A\x81[\x83\x93";
// ソフトウェアで拡大
inline constexpr char kSoftwareRadio[] =
    "\x83\x5C\x83t\x83g\x83"
    "E\x83"
    "F\x83"
    "A\x82\xC5\x8Ag\x91\xE5";
// ハードウェアで拡大
inline constexpr char kHardwareRadio[] =
    "\x83n\x81[\x83h\x83"
    "E\x83"
    "F\x83"
    "A\x82\xC5\x8Ag\x91\xE5";
// リフレッシュレート :
inline constexpr char kRefreshRateLabel[] =
    "\x83\x8A\x83t\x83\x8C\x83"
    "b\x83V\x83\x85\x83\x8C\x81[\x83g :";
// 2:メッセージウインドウ透過率
inline constexpr char kTransparencyLabel[] =
    "2:\x83\x81\x83"
    "b\x83Z\x81[\x83W\x83"
    "E\x83"
    "C\x83\x93\x83h\x83"
    "E\x93\xA7\x89\xDF\x97\xA6";
// 標準
inline constexpr char kOpaque[] = "\x95W\x8F\x80";
// 透明
inline constexpr char kClear[] = "\x93\xA7\x96\xBE";
// %d ％
inline constexpr char kPercentFormat[] = "%d \x81\x93";
// default (60Hz)
inline constexpr char kDefaultRate[] = "default (60Hz)";
// %dHz
inline constexpr char kRateFormat[] = "%dHz";
// 60Hz
inline constexpr char kSingleRate[] = "60Hz";
// OK
inline constexpr char kOkButton[] = "OK";
// キャンセル
inline constexpr char kCancelButton[] = "\x83L\x83\x83\x83\x93\x83Z\x83\x8B";
// セーブ
inline constexpr char kSaveCaptionTemplate[] = "\x83Z\x81[\x83u";
// 閉じる
inline constexpr char kCloseButton[] = "\x95\xC2\x82\xB6\x82\xE9";
// Data Save
inline constexpr char kDataSave[] = "Data Save";
// Data Load
inline constexpr char kDataLoad[] = "Data Load";
// Added to the caption while the quick slots are listed: no tab names that page.
inline constexpr char kQuickPageMark[] = " (Quick Save)";
// No.0-19　
inline constexpr char kTab0[] = "No.0-19\x81@";
// No.20-39　
inline constexpr char kTab1[] = "No.20-39\x81@";
// No.40-59　
inline constexpr char kTab2[] = "No.40-59\x81@";
// No.60-79　
inline constexpr char kTab3[] = "No.60-79\x81@";
// No.80-99　
inline constexpr char kTab4[] = "No.80-99\x81@";
// ＭＳ ゴシック
inline constexpr char kListFontFace[] =
    "\x82l\x82r \x83S\x83V\x83"
    "b\x83N";
// あア亜Ａ１－　
inline constexpr char kMeasureSample[] =
    "\x82\xA0\x83"
    "A\x88\x9F\x82`\x82P\x81|\x81@";
// No.%03d
inline constexpr char kSlotLabelFormat[] = "No.%03d";
// New
inline constexpr char kNewMark[] = "New";
// クイックセーブ枠に直接セーブできません。
inline constexpr char kQuickSaveRefused[] =
    "\x83N\x83"
    "C\x83"
    "b\x83N\x83Z\x81[\x83u\x98g\x82\xC9\x92\xBC\x90\xDA\x83Z\x81["
    "\x83u\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81"
    "B";
// セーブデータが既に存在します\n上書きしますか？
inline constexpr char kOverwriteQuestion[] =
    "\x83Z\x81[\x83u\x83"
    "f\x81[\x83^"
    "\x82\xAA\x8A\xF9\x82\xC9\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB7\x0A\x8F\xE3\x8F\x91\x82\xAB"
    "\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H";
// バージョンの異なるセーブデータが既に存在します\n上書きしますか？
inline constexpr char kOverwriteOtherVersionQuestion[] =
    "\x83o\x81[\x83W\x83\x87\x83\x93\x82\xCC\x88\xD9\x82\xC8\x82\xE9\x83Z\x81[\x83u\x83"
    "f\x81[\x83^"
    "\x82\xAA\x8A\xF9\x82\xC9\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB7\x0A\x8F\xE3\x8F\x91\x82\xAB"
    "\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H";

}  // namespace quill::dialog_strings
