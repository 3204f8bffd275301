/*
 * Compiles keyword lines into the binary records of animations, pictures, part sets and clickable
 * maps. Parse splits the text into numbered lines, a writer checks and gathers them by keyword,
 * and only then is the record written out, because counts stand before the lists they describe.
 * Until that last step out is untouched, so a source that is refused leaves it unchanged. Apart
 * from picture sequences, which are made of bytes, the records are little-endian 32-bit words.
 */
#include "kit/definition_records.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

namespace quill::kit {
namespace {

using Ints = std::vector<std::int32_t>;

// One source line that holds a keyword. The number counts from 1 and includes blank and comment
// lines, so errors point at the line as an editor shows it.
struct Line {
  int number = 0;
  std::string key;
  Ints values;
};

void Put(std::vector<std::uint8_t>& out, std::int32_t v) {
  // Shifting the unsigned form keeps the bit pattern of negative numbers: -1 becomes four bytes of
  // 255.
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void PutAll(std::vector<std::uint8_t>& out, const Ints& values) {
  for (const std::int32_t v : values)
    Put(out, v);
}

void PutCount(std::vector<std::uint8_t>& out, std::size_t n) {
  Put(out, static_cast<std::int32_t>(n));
}

// Accepts decimal, 0x and octal forms within the signed range. Unlike the reader of the plain
// number lists, it refuses 0xFFFFFFFF; that value has to be written as -1.
bool ToInt(const std::string& word, std::int32_t& out) {
  try {
    std::size_t used = 0;
    const long long v = std::stoll(word, &used, 0);
    if (used != word.size() || v < INT32_MIN || v > INT32_MAX)
      return false;
    out = static_cast<std::int32_t>(v);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool Parse(std::string_view text, std::vector<Line>& lines, std::string& error) {
  std::istringstream in{std::string(text)};
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    std::istringstream words(raw.substr(0, raw.find('#')));
    Line line{number, {}, {}};
    // A line that is blank or holds just a comment has no first word and is skipped, though it
    // still counts towards the line number.
    if (!(words >> line.key))
      continue;
    for (std::string w; words >> w;) {
      std::int32_t v = 0;
      if (!ToInt(w, v)) {
        error = "line " + std::to_string(number) + ": not a 32-bit number: " + w;
        return false;
      }
      line.values.push_back(v);
    }
    lines.push_back(std::move(line));
  }
  return true;
}

// Returns false in every case, so that a caller can report and leave in one return statement.
bool Fail(const Line& line, const std::string& why, std::string& error) {
  error = "line " + std::to_string(line.number) + " (" + line.key + "): " + why;
  return false;
}

// Checks the value count of a line: exactly `least`, or up to `most` when given.
bool Arity(const Line& line, std::size_t least, std::size_t most, std::string& error) {
  // Both limits are inclusive. The writers index values without further tests, so this check has
  // to come before they do.
  if (line.values.size() >= least && line.values.size() <= most)
    return true;
  return Fail(line,
              least == most
                  ? "wants " + std::to_string(least) + " numbers"
                  : "wants " + std::to_string(least) + " to " + std::to_string(most) + " numbers",
              error);
}

bool Unknown(const Line& line, std::string& error) {
  return Fail(line, "unknown keyword", error);
}

}  // namespace

// The record is the reserved word, the cover, the sequence count, the sequences with their frame
// counts, and last the two event numbers, wherever the events line stood in the source. Numbers
// that are not given stay -1, and a repeated reserved, cover or events line replaces the earlier
// one.
bool WriteClip(std::string_view text, std::vector<std::uint8_t>& out, std::string& error) {
  std::vector<Line> lines;
  if (!Parse(text, lines, error))
    return false;
  std::int32_t reserved = -1;
  std::int32_t cover = -1;
  std::array<std::int32_t, 2> events{-1, -1};
  std::vector<std::vector<Ints>> sequences;
  for (const Line& l : lines) {
    if (l.key == "reserved" || l.key == "cover") {
      if (!Arity(l, 1, 1, error))
        return false;
      (l.key == "reserved" ? reserved : cover) = l.values[0];
    } else if (l.key == "sequence") {
      if (!Arity(l, 0, 0, error))
        return false;
      sequences.emplace_back();
    } else if (l.key == "frame") {
      // type picture x y duration [random-minimum random-range]
      if (!Arity(l, 5, 7, error))
        return false;
      // A frame joins the latest sequence, and back() on an empty vector would be undefined.
      if (sequences.empty())
        return Fail(l, "a frame before the first sequence", error);
      Ints f = l.values;
      // Frames are stored as seven words without a length, so the optional numbers are filled with
      // -1. A frame of five numbers gets two of them, one of six gets one.
      f.resize(7, -1);
      sequences.back().push_back(f);
    } else if (l.key == "events") {
      if (!Arity(l, 2, 2, error))
        return false;
      events = {l.values[0], l.values[1]};
    } else {
      return Unknown(l, error);
    }
  }
  out.clear();
  Put(out, reserved);
  Put(out, cover);
  PutCount(out, sequences.size());
  for (const auto& s : sequences) {
    PutCount(out, s.size());
    for (const Ints& f : s)
      PutAll(out, f);
  }
  Put(out, events[0]);
  Put(out, events[1]);
  return true;
}

// A number takes three bytes: its high digit, its low digit and a zero. 1000 is 3 * 254 + 238 and
// is stored as 3, 238, 0. With two numbers a frame takes six bytes, so two frames make 16 bytes
// with the four-byte header.
bool WritePictureSequence(std::string_view text, std::vector<std::uint8_t>& out,
                          std::string& error) {
  std::vector<Line> lines;
  if (!Parse(text, lines, error))
    return false;
  // Two digits in base 254; a high digit of 255 would stand for 0.
  constexpr std::int32_t kMax = 254 * 254 + 253;
  std::vector<std::uint8_t> frames;
  int count = 0;
  for (const Line& l : lines) {
    if (l.key != "frame")
      return Unknown(l, error);
    if (!Arity(l, 2, 2, error))
      return false;
    for (const std::int32_t v : l.values) {
      if (v < 0 || v > kMax)
        return Fail(l, "values are 0 to " + std::to_string(kMax), error);
    }
    // The count must fit the single byte written in the header.
    if (++count > 255)
      return Fail(l, "at most 255 frames", error);
    for (const std::int32_t v : l.values) {
      // The largest allowed value, 64769, gives the digits 254 and 253, so both fit a byte and
      // neither reaches 255.
      frames.push_back(static_cast<std::uint8_t>(v / 254));
      frames.push_back(static_cast<std::uint8_t>(v % 254));
      frames.push_back(0);
    }
  }
  if (count == 0) {
    // There is no line to blame here, so the message carries no line number.
    error = "a picture sequence needs a frame";
    return false;
  }
  out = {static_cast<std::uint8_t>(count), 0, 0, 0};
  out.insert(out.end(), frames.begin(), frames.end());
  return true;
}

bool WriteAnimationSet(std::string_view text, std::vector<std::uint8_t>& out, std::string& error) {
  std::vector<Line> lines;
  if (!Parse(text, lines, error))
    return false;
  Ints pictures;
  Ints clips;
  std::vector<Ints> placements;
  for (const Line& l : lines) {
    if (l.key == "pictures") {
      // Numbers from several pictures lines are joined in source order, and clips lines work the
      // same way. Placements take one line each instead, as they are groups of four.
      pictures.insert(pictures.end(), l.values.begin(), l.values.end());
    } else if (l.key == "clips") {
      clips.insert(clips.end(), l.values.begin(), l.values.end());
    } else if (l.key == "placement") {
      // x y layer blend-mode
      if (!Arity(l, 4, 4, error))
        return false;
      placements.push_back(l.values);
    } else {
      return Unknown(l, error);
    }
  }
  out.clear();
  PutCount(out, pictures.size());
  PutAll(out, pictures);
  PutCount(out, clips.size());
  PutAll(out, clips);
  PutCount(out, placements.size());
  for (const Ints& p : placements)
    PutAll(out, p);
  return true;
}

bool WriteActionSequence(std::string_view text, std::vector<std::uint8_t>& out,
                         std::string& error) {
  std::vector<Line> lines;
  if (!Parse(text, lines, error))
    return false;
  std::int32_t duration = 0;
  struct Frame {
    std::int32_t reserved = 0;
    std::vector<Ints> items;
  };
  std::vector<Frame> frames;
  std::vector<Ints> ends;
  for (const Line& l : lines) {
    if (l.key == "duration") {
      if (!Arity(l, 1, 1, error))
        return false;
      duration = l.values[0];
    } else if (l.key == "frame") {
      if (!Arity(l, 0, 1, error))
        return false;
      // The number after frame is optional and is stored as 0 when left out; the new frame starts
      // without items.
      frames.push_back({l.values.empty() ? 0 : l.values[0], {}});
    } else if (l.key == "item") {
      // set state level x y blend-mode animate
      if (!Arity(l, 7, 7, error))
        return false;
      if (frames.empty())
        return Fail(l, "an item before the first frame", error);
      frames.back().items.push_back(l.values);
    } else if (l.key == "end") {
      // set state placement action animate
      if (!Arity(l, 5, 5, error))
        return false;
      ends.push_back(l.values);
    } else {
      return Unknown(l, error);
    }
  }
  out.clear();
  Put(out, duration);
  PutCount(out, frames.size());
  for (const Frame& f : frames) {
    Put(out, f.reserved);
    PutCount(out, f.items.size());
    for (const Ints& item : f.items)
      PutAll(out, item);
  }
  PutCount(out, ends.size());
  for (const Ints& e : ends)
    PutAll(out, e);
  return true;
}

bool WritePartSet(std::string_view text, std::vector<std::uint8_t>& out, std::string& error) {
  std::vector<Line> lines;
  if (!Parse(text, lines, error))
    return false;
  std::vector<Ints> own;
  // Written even when the source has no base line, and without a count, since it is three words
  // long in either case.
  Ints base{-1, 0, 0};
  struct Record {
    // Declared in the order the lists are stored, with rects between group2 and group3. In the
    // source, lines of the four kinds may be mixed freely within a record.
    std::vector<Ints> group1, group2, rects, group3;
  };
  std::vector<Record> records;
  for (const Line& l : lines) {
    if (l.key == "picture" || l.key == "base") {
      if (!Arity(l, 3, 3, error))
        return false;
      if (l.key == "picture")
        own.push_back(l.values);
      else
        base = l.values;
    } else if (l.key == "record") {
      if (!Arity(l, 0, 0, error))
        return false;
      records.emplace_back();
    } else if (l.key == "group1" || l.key == "group2" || l.key == "group3" || l.key == "rect") {
      // group2 and group3 entries have three numbers, group1 and rect entries four. The lengths
      // are not stored, so a wrong number of values would shift all that follows.
      if (!Arity(l, l.key == "group2" || l.key == "group3" ? 3 : 4,
                 l.key == "group2" || l.key == "group3" ? 3 : 4, error))
        return false;
      if (records.empty())
        return Fail(l, "before the first record", error);
      Record& r = records.back();
      // The source line "rect 10 20 110 60" is stored as 10, 20, 60, 110.
      if (l.key == "rect")  // written left top right bottom, stored with bottom before right
        r.rects.push_back({l.values[0], l.values[1], l.values[3], l.values[2]});
      else
        (l.key == "group1"   ? r.group1
         : l.key == "group2" ? r.group2
                             : r.group3)
            .push_back(l.values);
    } else {
      return Unknown(l, error);
    }
  }
  // An empty list is written as a lone count of 0, so a record without lines still has its four
  // counts.
  const auto putList = [&](const std::vector<Ints>& list) {
    PutCount(out, list.size());
    for (const Ints& v : list)
      PutAll(out, v);
  };
  out.clear();
  putList(own);
  PutAll(out, base);
  PutCount(out, records.size());
  for (const Record& r : records) {
    putList(r.group1);
    putList(r.group2);
    putList(r.rects);
    putList(r.group3);
  }
  return true;
}

// Lines gather into three places: the map's own lists, the latest button, and the tail values that
// close the record. The order stored is base, overlays, buttons, static sets, tail, whatever the
// order in the source, except that a button's lines must follow its button line.
bool WriteClickableMap(std::string_view text, std::vector<std::uint8_t>& out, std::string& error) {
  std::vector<Line> lines;
  if (!Parse(text, lines, error))
    return false;
  std::int32_t baseSet = -1;
  Ints overlaySets, overlayStates, overlayPlacements, staticSets;
  // The map serves both as the defaults and as the set of accepted keywords: a name missing here
  // is not taken as a tail line.
  std::map<std::string, std::int32_t> tail{
      {"cancel", -1}, {"wheel-up", -1}, {"wheel-down", -1}, {"index-bitmap", -1}};
  struct Button {
    Ints head;  // set, top, left, bottom, right as stored
    std::array<std::vector<Ints>, 4> pairs;
    std::map<std::string, std::int32_t> values{
        {"value", -1},  {"script", -1},      {"snapshot", 0},      {"choice-inert", 0},
        {"default", 0}, {"hover-sound", -1}, {"auto-condition", 0}};
  };
  // The position of a name is its index in Button::pairs and so also its place in the stored
  // record. Reordering the names changes the format.
  static constexpr std::array<std::string_view, 4> kPairKeys{"hover", "normal", "selected", "auto"};
  // Gives the stored order, which iterating the map would not, as std::map sorts by name. The
  // names must match the keys in Button::values, because at() throws for one that is missing.
  static constexpr std::array<std::string_view, 7> kValueOrder{
      "value", "script", "snapshot", "choice-inert", "default", "hover-sound", "auto-condition"};
  std::vector<Button> buttons;
  for (const Line& l : lines) {
    const auto pairKey = std::find(kPairKeys.begin(), kPairKeys.end(), l.key);
    if (l.key == "base") {
      if (!Arity(l, 1, 1, error))
        return false;
      baseSet = l.values[0];
    } else if (l.key == "overlay") {
      // set state placement
      if (!Arity(l, 3, 3, error))
        return false;
      // Overlays are stored by column, not by line. "overlay 5 1 2" and "overlay 6 0 3" become the
      // lists 5 6, 1 0 and 2 3, each with its own count of 2.
      overlaySets.push_back(l.values[0]);
      overlayStates.push_back(l.values[1]);
      overlayPlacements.push_back(l.values[2]);
    } else if (l.key == "static") {
      staticSets.insert(staticSets.end(), l.values.begin(), l.values.end());
    } else if (tail.contains(l.key)) {
      if (!Arity(l, 1, 1, error))
        return false;
      tail[l.key] = l.values[0];
    } else if (l.key == "button") {
      // set left top right bottom (top is the colour index in an index-bitmap map)
      if (!Arity(l, 5, 5, error))
        return false;
      const Ints& v = l.values;
      // Both corners are turned to vertical before horizontal: "button 7 10 20 110 60" is stored
      // as 7, 20, 10, 60, 110. The pairs start empty and the values at their defaults.
      buttons.push_back({{v[0], v[2], v[1], v[4], v[3]}, {}});
    } else if (pairKey != kPairKeys.end()) {
      // state placement
      if (!Arity(l, 2, 2, error))
        return false;
      if (buttons.empty())
        return Fail(l, "before the first button", error);
      // The distance from the start of kPairKeys picks the list, so a "normal" line goes to
      // pairs[1]. Repeated lines add further pairs.
      buttons.back().pairs[static_cast<std::size_t>(pairKey - kPairKeys.begin())].push_back(
          l.values);
    } else if (!buttons.empty() && buttons.back().values.contains(l.key)) {
      if (!Arity(l, 1, 1, error))
        return false;
      // Here a repeated keyword replaces the earlier value. Before the first button these names
      // are not recognised and end as unknown keywords.
      buttons.back().values[l.key] = l.values[0];
    } else {
      return Unknown(l, error);
    }
  }
  const auto putList = [&](const Ints& list) {
    PutCount(out, list.size());
    PutAll(out, list);
  };
  out.clear();
  Put(out, baseSet);
  putList(overlaySets);
  putList(overlayStates);
  putList(overlayPlacements);
  PutCount(out, buttons.size());
  for (const Button& b : buttons) {
    // The five head words have no count before them; the four pair lists that follow have one
    // each, then come the seven single values.
    PutAll(out, b.head);
    for (const auto& pairs : b.pairs) {
      PutCount(out, pairs.size());
      for (const Ints& p : pairs)
        PutAll(out, p);
    }
    for (const std::string_view key : kValueOrder)
      Put(out, b.values.at(std::string(key)));
  }
  putList(staticSets);
  // The order is spelled out because the map would give index-bitmap before the two wheel entries.
  for (const char* key : {"cancel", "wheel-up", "wheel-down", "index-bitmap"})
    Put(out, tail[key]);
  return true;
}

}  // namespace quill::kit
