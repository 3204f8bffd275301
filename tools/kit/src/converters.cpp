#include "kit/converters.h"

#include <fstream>
#include <iterator>

#include "kit/data_tables.h"
#include "kit/script_assembler.h"
#include "kit/sjis.h"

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

struct Kind {
  std::string_view name;
  Converter convert;
};

// One line per kind of source.
constexpr Kind kKinds[] = {
    {"raw", Raw},        // the file's bytes as they are
    {"empty", Empty},    // no bytes (the source field is ignored)
    {"name", Name},      // 'h', 'i': the source field is the file name
    {"ints", Ints},      // 'l': integers
    {"tables", Tables},  // 'q': "table COLUMNS" and rows
    {"arrays", Arrays},  // 't': "array NUMBER" and values
    {"pairs", Pairs},    // 'v': pairs of integers
    {"script", Script},  // 'a': a script in the assembler's text form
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
