#include "kit/converters.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "kit/data_tables.h"
#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "kit/script_assembler.h"
#include "kit/sjis.h"
#include "kit/sound_writer.h"

namespace quill::kit {
namespace {

bool Raw(const ConvertInput& in, std::vector<std::uint8_t>& out, std::string& error) {
  std::string text;
  if (!ReadSourceFile(in, text, error))
    return false;
  out.assign(text.begin(), text.end());
  return true;
}

bool Empty(const ConvertInput&, std::vector<std::uint8_t>& out, std::string&) {
  out.clear();
  return true;
}

// The source field itself is the name (music and movie file names).
bool Name(const ConvertInput& in, std::vector<std::uint8_t>& out, std::string& error) {
  std::string sjis;
  if (!Utf8ToSjis(in.source, sjis)) {
    error = in.source + ": not a name Shift-JIS can hold";
    return false;
  }
  out = EncodeName(sjis);
  return true;
}

bool Ints(const ConvertInput& in, std::vector<std::uint8_t>& out, std::string& error) {
  std::string text;
  std::vector<std::int32_t> values;
  if (!ReadSourceFile(in, text, error) || !ParseIntList(text, values, error))
    return false;
  out = EncodeIntList(values);
  return true;
}

bool Tables(const ConvertInput& in, std::vector<std::uint8_t>& out, std::string& error) {
  std::string text;
  std::vector<std::vector<std::vector<std::int32_t>>> tables;
  if (!ReadSourceFile(in, text, error) || !ParseTableList(text, tables, error))
    return false;
  out = EncodeTableList(tables);
  return true;
}

bool Arrays(const ConvertInput& in, std::vector<std::uint8_t>& out, std::string& error) {
  std::string text;
  std::vector<KeyedList> lists;
  if (!ReadSourceFile(in, text, error) || !ParseKeyedLists(text, lists, error))
    return false;
  out = EncodeKeyedLists(lists);
  return true;
}

bool Pairs(const ConvertInput& in, std::vector<std::uint8_t>& out, std::string& error) {
  std::string text;
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  if (!ReadSourceFile(in, text, error) || !ParsePairList(text, pairs, error))
    return false;
  out = EncodePairList(pairs);
  return true;
}

// 'a': a script in the text form of the script assembler.
bool Script(const ConvertInput& in, std::vector<std::uint8_t>& out, std::string& error) {
  std::string text;
  if (!ReadSourceFile(in, text, error))
    return false;
  AssembledScript script = AssembleScript(text);
  if (!script.ok) {
    error = (in.sourceDir / in.source).string() + ": " + script.error;
    return false;
  }
  out = std::move(script.bytes);
  return true;
}

// Picture items ('b', 'n', 'o'): the engine's own format from a PNG, or a file wrapped as it is.
bool ReadSourceBytes(const ConvertInput& in, Bytes& bytes, std::string& error) {
  std::string text;
  if (!ReadSourceFile(in, text, error))
    return false;
  bytes.assign(text.begin(), text.end());
  return true;
}

template <Bytes (*Write)(const RgbaImage&)>
bool FromPng(const ConvertInput& in, std::vector<std::uint8_t>& out, std::string& error) {
  Bytes file;
  if (!ReadSourceBytes(in, file, error))
    return false;
  std::string why;
  const std::optional<RgbaImage> image = ReadPng(file, &why);
  if (!image) {
    error = (in.sourceDir / in.source).string() + ": " + why;
    return false;
  }
  out = Write(*image);
  return true;
}

Bytes OwnOpaque(const RgbaImage& image) {
  return WriteOwnFormatItem(image, OwnFormatKind::kOpaque);
}
Bytes OwnMasked(const RgbaImage& image) {
  return WriteOwnFormatItem(image, OwnFormatKind::kMasked);
}
Bytes OwnAlpha(const RgbaImage& image) {
  return WriteOwnFormatItem(image, OwnFormatKind::kAlpha);
}
// A message window's panel: as picture-alpha, with its translucent pixels marked for the
// player's window transparency. Their blue and green alphas stand one below the red one, which
// the blend uses, so the panel looks the same, and the transparency setting fades exactly those
// pixels and leaves the opaque frame.
Bytes OwnWindowPanel(const RgbaImage& image) {
  RgbaImage alphas = image;
  for (std::size_t i = 0; i + 3 < alphas.rgba.size(); i += 4) {
    const std::uint8_t a = image.rgba[i + 3];
    alphas.rgba[i] = a;
    alphas.rgba[i + 1] = alphas.rgba[i + 2] = static_cast<std::uint8_t>(a > 0 ? a - 1 : 0);
  }
  return WriteOwnFormatItem(image, OwnFormatKind::kAlpha, &alphas);
}

// The engine reads 8-bit RGB and RGBA PNG files only: the colour type and depth of the header.
bool EngineReadsPng(const Bytes& file) {
  constexpr std::size_t kDepth = 24;
  constexpr std::size_t kColourType = 25;
  if (file.size() <= kColourType)
    return false;
  return file[kDepth] == 8 && (file[kColourType] == 2 || file[kColourType] == 6);
}

bool PngItem(const ConvertInput& in, std::vector<std::uint8_t>& out, std::string& error) {
  Bytes file;
  if (!ReadSourceBytes(in, file, error))
    return false;
  const std::optional<RgbaImage> image = ReadPng(file);
  if (!image) {
    error = (in.sourceDir / in.source).string() + ": not a PNG file";
    return false;
  }
  // A palette, grey or 16-bit picture is stored as the 8-bit RGB (RGBA when it has
  // transparency) that libpng converts it to.
  if (!EngineReadsPng(file)) {
    bool transparent = false;
    for (std::size_t i = 3; i < image->rgba.size() && !transparent; i += 4)
      transparent = image->rgba[i] != 255;
    file = WritePng(*image, transparent);
  }
  out = WrapPngItem(file);
  return true;
}

bool CommonItem(const ConvertInput& in, std::vector<std::uint8_t>& out, std::string& error) {
  Bytes file;
  if (!ReadSourceBytes(in, file, error))
    return false;
  out = WrapCommonItem(file);
  return true;
}

// Definition entries from their readable forms (kit/definition_records.h).
template <bool (*Write)(std::string_view, std::vector<std::uint8_t>&, std::string&)>
bool Definition(const ConvertInput& in, std::vector<std::uint8_t>& out, std::string& error) {
  std::string text;
  if (!ReadSourceFile(in, text, error))
    return false;
  if (!Write(text, out, error)) {
    error = (in.sourceDir / in.source).string() + ": " + error;
    return false;
  }
  return true;
}

// Sound entries from a tone source (kit/sound_writer.h).
bool ToneSourceOf(const ConvertInput& in, ToneSource& tones, std::string& error) {
  std::string text;
  if (!ReadSourceFile(in, text, error))
    return false;
  if (!ParseToneSource(text, tones, error)) {
    error = (in.sourceDir / in.source).string() + ": " + error;
    return false;
  }
  return true;
}

bool EncodedTones(const ConvertInput& in, ToneSource& tones, Bytes& ogg, std::string& error) {
  if (!ToneSourceOf(in, tones, error))
    return false;
  ogg = EncodeOggVorbis(tones.samples, tones.channels, tones.rate);
  if (ogg.empty()) {
    error = (in.sourceDir / in.source).string() + ": the Vorbis encoder refused the tones";
    return false;
  }
  return true;
}

bool OggClip(const ConvertInput& in, std::vector<std::uint8_t>& out, std::string& error) {
  ToneSource tones;
  Bytes ogg;
  if (!EncodedTones(in, tones, ogg, error))
    return false;
  out = ScrambledClip(std::move(ogg));
  return true;
}

bool WaveClip(const ConvertInput& in, std::vector<std::uint8_t>& out, std::string& error) {
  ToneSource tones;
  if (!ToneSourceOf(in, tones, error))
    return false;
  out = WaveFile(tones.samples, tones.channels, tones.rate, tones.bits);
  return true;
}

bool MusicStream(const ConvertInput& in, std::vector<std::uint8_t>& out, std::string& error) {
  ToneSource tones;
  Bytes ogg;
  if (!EncodedTones(in, tones, ogg, error))
    return false;
  out = StreamEntry(tones.loopStart, tones.loopEnd, tones.bufferLength, std::move(ogg),
                    tones.scramble);
  return true;
}

struct Kind {
  std::string_view name;
  Converter convert;
};

// One line per kind of source.
constexpr Kind kKinds[] = {
    {"raw", Raw},                                 // the file's bytes as they are
    {"empty", Empty},                             // no bytes (the source field is ignored)
    {"name", Name},                               // 'h', 'i': the source field is the file name
    {"ints", Ints},                               // 'l': integers
    {"tables", Tables},                           // 'q': "table COLUMNS" and rows
    {"arrays", Arrays},                           // 't': "array NUMBER" and values
    {"pairs", Pairs},                             // 'v': pairs of integers
    {"script", Script},                           // 'a': a script in the assembler's text form
    {"picture-opaque", FromPng<OwnOpaque>},       // 'b', 'o': own format, flags 0, from a PNG
    {"picture-masked", FromPng<OwnMasked>},       // own format, flags 3 (alpha 0 left out)
    {"picture-alpha", FromPng<OwnAlpha>},         // own format, flags 7 (alpha below 255 blended)
    {"picture-window", FromPng<OwnWindowPanel>},  // flags 7, translucent pixels marked for the
                                                  // window transparency setting
    {"picture-rule", FromPng<WriteRuleItem>},     // 'n': a rule picture, one grey byte per pixel
    {"picture-png", PngItem},                     // a PNG file as it stands
    {"picture-common", CommonItem},               // a BMP, JPEG or GIF file as it stands
    {"clip", Definition<WriteClip>},              // 'p': an animation clip
    {"picture-sequence", Definition<WritePictureSequence>},  // 'c': a picture sequence
    {"animation-set", Definition<WriteAnimationSet>},        // 'f': an animation set
    {"action-sequence", Definition<WriteActionSequence>},    // 'm': an action sequence
    {"part-set", Definition<WritePartSet>},                  // 'd': a part set
    {"clickable-map", Definition<WriteClickableMap>},        // 'e': a clickable map
    {"tone-ogg-clip", OggClip},    // 'j', 'k': tones as a scrambled Ogg Vorbis clip
    {"tone-wave-clip", WaveClip},  // 'j', 'k': tones as a WAVE clip
    {"tone-stream", MusicStream},  // 'u': tones as a music stream with its loop header
};

}  // namespace

Converter FindConverter(std::string_view kind) {
  for (const Kind& k : kKinds) {
    if (k.name == kind)
      return k.convert;
  }
  return nullptr;
}

std::vector<std::string_view> ConverterKinds() {
  std::vector<std::string_view> kinds;
  for (const Kind& k : kKinds)
    kinds.push_back(k.name);
  return kinds;
}

bool ReadSourceFile(const ConvertInput& in, std::string& text, std::string& error) {
  const std::filesystem::path path = in.sourceDir / in.source;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path.string() + ": cannot be read";
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace quill::kit
