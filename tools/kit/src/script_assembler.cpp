/*
 * Assembles a text source into length-prefixed script lines in two passes. The first pass reads
 * the source in order, turns message text into scrambled Shift-JIS at once, and keeps commands as
 * parsed operands while it notes which output line each label stands for. The second pass encodes
 * the commands, now that labels further down are known as well, and puts a 32-bit length before
 * each payload. The index in the list of pending lines ties the passes together: labels resolve to
 * it and default text keys come from it. The first error ends the work with its source line
 * number.
 */
#include "kit/script_assembler.h"

#include <iconv.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

#include "script/command_words.h"

namespace quill::kit {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first whatever the host's byte order: 0x12345678 is stored as 78 56 34 12.
void PutU32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Commands and .raw lines count their whole payload against this; text lines count the 'S' and the
// text but not the four-byte key field.
constexpr std::size_t kLineCapacity = 1024;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Takes an optional sign, then decimal or 0x digits, and the whole text must be used up: -0x10
// gives -16, while 0x and 12a give nothing. The limit of 0xFFFFFFFF applies to the magnitude
// before the sign, so the result needs 64 bits.
std::optional<std::int64_t> ParseInteger(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v > 0xFFFFFFFFull)
    return std::nullopt;
  const auto signedValue = static_cast<std::int64_t>(v);
  return negative ? -signedValue : signedValue;
}

// UTF-8 to Shift-JIS (code page 932), one character at a time so that ASCII can be widened.
class SjisEncoder {
 public:
  // The object owns the descriptor, and copying is deleted because two destructors would close the
  // same one. A failed open stays as -1 and makes Convert return false.
  SjisEncoder() : cd_(iconv_open("CP932", "UTF-8")) {}
  ~SjisEncoder() {
    if (cd_ != reinterpret_cast<iconv_t>(-1))
      iconv_close(cd_);
  }
  SjisEncoder(const SjisEncoder&) = delete;
  SjisEncoder& operator=(const SjisEncoder&) = delete;

  // Converts the whole text; false when a character has no Shift-JIS form.
  bool Convert(std::string_view utf8, Bytes& out) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      return false;
    std::string in(utf8);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    // No UTF-8 byte yields more than two bytes of CP932, so this size cannot run out.
    std::string buffer(in.size() * 2 + 8, '\0');
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    // Puts the shared descriptor back in its initial state, so an earlier failed conversion cannot
    // affect this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
      return false;
    out.insert(out.end(), buffer.data(), outPtr);
    return true;
  }

 private:
  iconv_t cd_;
};

// The gap from 0xA1 to 0xDF is the range of one-byte half-width katakana, which
// EncodeMessageCharacters has to tell from pairs.
bool IsLeadByte(std::uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The UTF-8 text of a message line to two-byte Shift-JIS characters; printable ASCII becomes
// its full-width form, since the message window draws two-byte characters only.
bool EncodeMessageCharacters(SjisEncoder& encoder, std::string_view utf8, Bytes& out,
                             std::string& error) {
  std::string widened;
  // Going byte by byte works for UTF-8, because the bytes of longer characters are 0x80 or above
  // and pass through unchanged.
  for (unsigned char c : utf8) {
    if (c == ' ') {
      widened += "\xE3\x80\x80";  // U+3000
    } else if (c > 0x20 && c < 0x7F) {
      // 'A' is 0x41, so code is 0xFF01 + 0x20 = 0xFF21, which the next lines write as the UTF-8
      // bytes EF BC A1.
      const unsigned code = 0xFF01u + (c - 0x21u);  // U+FF01 to U+FF5E
      widened += static_cast<char>(0xE0 | (code >> 12));
      widened += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      widened += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      widened += static_cast<char>(c);
    }
  }
  Bytes sjis;
  if (!encoder.Convert(widened, sjis)) {
    error = "text has a character without a Shift-JIS form";
    return false;
  }
  for (std::size_t i = 0; i < sjis.size(); ++i) {
    // Each round takes a whole pair, so i must stand on a lead byte here. On failure the pairs
    // already appended stay in out.
    if (!IsLeadByte(sjis[i]) || i + 1 >= sjis.size()) {
      error = "text has a one-byte character (half-width katakana or a control)";
      return false;
    }
    out.push_back(sjis[i]);
    out.push_back(sjis[++i]);
  }
  return true;
}

// The clear form of a message line: characters, {ruby|base} groups, {nD} number references;
// \{ \} \\ stand for the characters themselves.
bool BuildClearText(SjisEncoder& encoder, std::string_view text, Bytes& clear, std::string& error) {
  std::string run;
  // Text gathers in run until a group begins; encoding it then puts it into clear ahead of the
  // group.
  auto flush = [&]() {
    const bool ok = EncodeMessageCharacters(encoder, run, clear, error);
    run.clear();
    return ok;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Escapes work only outside groups; inside one, the first '}' closes it whatever stands
    // before. A backslash at the very end of the text is kept as a character.
    if (c == '\\' && i + 1 < text.size()) {
      run += text[++i];
      continue;
    }
    if (c != '{') {
      run += c;
      continue;
    }
    if (!flush())
      return false;
    const std::size_t close = text.find('}', i);
    if (close == std::string_view::npos) {
      error = "text has a '{' without its '}'";
      return false;
    }
    const std::string_view group = text.substr(i + 1, close - i - 1);
    i = close;
    // {n5} becomes the two bytes 'n' and '5'. They cannot be taken for a character, because 'n' is
    // no lead byte.
    if (group.size() == 2 && group[0] == 'n' && group[1] >= '0' && group[1] <= '9') {
      clear.push_back('n');
      clear.push_back(static_cast<std::uint8_t>(group[1]));
      continue;
    }
    const std::size_t bar = group.find('|');
    if (bar == std::string_view::npos) {
      error = "a {group} is neither {nD} nor {ruby|base}";
      return false;
    }
    Bytes ruby, base;
    if (!EncodeMessageCharacters(encoder, group.substr(0, bar), ruby, error) ||
        !EncodeMessageCharacters(encoder, group.substr(bar + 1), base, error))
      return false;
    // Each count is in characters and is stored in one byte, hence the limit of 255.
    if (ruby.empty() || base.empty() || ruby.size() / 2 > 255 || base.size() / 2 > 255) {
      error = "a ruby group needs 1 to 255 characters on each side";
      return false;
    }
    // Two ruby and two base characters take 12 bytes: FF FF, 2, four ruby bytes, 2, four base
    // bytes. 0xFF is no lead byte, so the marker stands apart from text.
    clear.push_back(0xFF);
    clear.push_back(0xFF);
    clear.push_back(static_cast<std::uint8_t>(ruby.size() / 2));
    clear.insert(clear.end(), ruby.begin(), ruby.end());
    clear.push_back(static_cast<std::uint8_t>(base.size() / 2));
    clear.insert(clear.end(), base.begin(), base.end());
  }
  return flush();
}

// One operand as written in the source.
struct Operand {
  enum Kind { Number, Variable, String, Comparison, Label } kind;
  std::int64_t value = 0;
  std::string text;  // string bytes (Shift-JIS) or label name
};

// The signs <= and >= have the one-byte codes '[' and ']', which may also be written directly.
std::optional<char> ComparisonCode(std::string_view s) {
  if (s == "<" || s == ">" || s == "=" || s == "!" || s == "[" || s == "]")
    return s[0];
  if (s == "==")
    return '=';
  if (s == "!=")
    return '!';
  if (s == "<=")
    return '[';
  if (s == ">=")
    return ']';
  return std::nullopt;
}

// Splits the rest of a command line into typed operands; labels keep their names until
// EncodeCommand looks them up. A '#' or ';' starts a comment only where an operand would start, so
// 5;x is one bad word.
bool ParseOperands(SjisEncoder& encoder, std::string_view rest, std::vector<Operand>& out,
                   std::string& error) {
  std::size_t i = 0;
  while (true) {
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t'))
      ++i;
    if (i >= rest.size() || rest[i] == '#' || rest[i] == ';')
      return true;
    if (rest[i] == '"') {
      std::string utf8;
      ++i;
      while (i < rest.size() && rest[i] != '"') {
        // The character after a backslash is taken as it stands, which lets a string hold a quote.
        if (rest[i] == '\\' && i + 1 < rest.size())
          ++i;
        utf8 += rest[i++];
      }
      if (i >= rest.size()) {
        error = "a string has no closing quote";
        return false;
      }
      ++i;
      Bytes sjis;
      if (!encoder.Convert(utf8, sjis)) {
        error = "a string has a character without a Shift-JIS form";
        return false;
      }
      // EncodeCommand keeps this length in one byte and XORs the string with it, so a longer
      // string would wrap.
      if (sjis.size() > 255) {
        error = "a string operand holds at most 255 bytes";
        return false;
      }
      out.push_back({Operand::String, 0, std::string(sjis.begin(), sjis.end())});
      continue;
    }
    std::size_t end = i;
    while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t')
      ++end;
    const std::string_view word = rest.substr(i, end - i);
    i = end;
    if (const auto code = ComparisonCode(word)) {
      out.push_back({Operand::Comparison, *code, {}});
    } else if (word[0] == '@' && word.size() > 1) {
      out.push_back({Operand::Label, 0, std::string(word.substr(1))});
    } else if (word[0] == '$') {
      const auto v = ParseInteger(word.substr(1));
      if (!v) {
        error = "bad variable number '" + std::string(word) + "'";
        return false;
      }
      out.push_back({Operand::Variable, *v, {}});
    } else if (const auto v = ParseInteger(word)) {
      out.push_back({Operand::Number, *v, {}});
    } else {
      error = "bad operand '" + std::string(word) + "'";
      return false;
    }
  }
}

bool Accepts(std::string_view kind, Operand::Kind k) {
  // Labels and comparisons pass as numbers because EncodeCommand writes all three with the 'N'
  // tag.
  const bool number = k == Operand::Number || k == Operand::Label || k == Operand::Comparison;
  if (kind == "N")
    return number;
  if (kind == "A")
    return k == Operand::Variable;
  if (kind == "NA")
    return number || k == Operand::Variable;
  if (kind == "S")
    return k == Operand::String;
  if (kind == "C")
    return k == Operand::Comparison;
  // A kind not named above accepts any operand.
  return true;
}

// The operands must follow the command's list; a [kind] may be left out, a * takes anything.
bool CheckOperands(const CommandWord& command, const std::vector<Operand>& operands,
                   std::string& error) {
  // Kinds and operands are matched strictly from left to right, so an optional kind can be left
  // out only at the end: with N,[N],S the operands 5 "a" fail at the second place.
  std::size_t at = 0;
  std::string_view list = command.operands;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    std::string_view kind = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    if (kind == "*")
      return true;
    const bool optional = kind.front() == '[';
    if (optional)
      kind = kind.substr(1, kind.size() - 2);
    if (at >= operands.size()) {
      if (optional)
        continue;
      error = std::string(command.word) + " needs more operands (" + std::string(command.operands) +
              ")";
      return false;
    }
    if (!Accepts(kind, operands[at].kind)) {
      error = std::string(command.word) + " operand " + std::to_string(at + 1) + " must be " +
              std::string(kind);
      return false;
    }
    ++at;
  }
  if (at < operands.size()) {
    error = std::string(command.word) + " takes " + std::to_string(at) + " operands";
    return false;
  }
  return true;
}

// Keeps the low 32 bits, so -2 with the tag 'N' becomes 'N' FE FF FF FF.
void PutTagged(Bytes& out, char tag, std::int64_t value) {
  out.push_back(static_cast<std::uint8_t>(tag));
  PutU32(out, static_cast<std::uint32_t>(value));
}

// Text and .raw lines get their payload in the first pass; a command leaves it empty until
// EncodeCommand runs.
struct PendingLine {
  int sourceLine = 0;
  Bytes payload;
  // Command operands are resolved once every label is known.
  bool command = false;
  std::int32_t opcode = 0;
  std::vector<Operand> operands;
};

bool EncodeCommand(const PendingLine& line, const std::map<std::string, int>& labels,
                   Bytes& payload, std::string& error) {
  payload.push_back('M');
  // Opcode 9999 has a form of its own, 'M' '$', without an opcode field.
  if (line.opcode == 9999) {
    payload.push_back('$');
  } else {
    payload.push_back('#');
    PutTagged(payload, 'N', line.opcode);
  }
  for (const Operand& op : line.operands) {
    switch (op.kind) {
      case Operand::Number:
      case Operand::Comparison:
        PutTagged(payload, 'N', op.value);
        break;
      case Operand::Variable:
        PutTagged(payload, 'A', op.value);
        break;
      case Operand::Label: {
        const auto it = labels.find(op.text);
        if (it == labels.end()) {
          error = "unknown label @" + op.text;
          return false;
        }
        PutTagged(payload, 'N', it->second);
        break;
      }
      case Operand::String: {
        const auto n = static_cast<std::uint8_t>(op.text.size());
        payload.push_back('S');
        PutU32(payload, n);
        // Each byte is XORed with the string's length: "AB" has length 2 and is stored as 43 40.
        for (char c : op.text)
          payload.push_back(static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^ n));
        break;
      }
    }
  }
  return true;
}

// Pairs may touch or stand apart, so 4D23 and 4D 23 give the same bytes, but a split pair or a
// lone digit gives nothing. An empty rest gives an empty payload.
std::optional<Bytes> ParseRaw(std::string_view rest) {
  Bytes out;
  std::size_t i = 0;
  while (true) {
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t'))
      ++i;
    if (i >= rest.size())
      return out;
    if (i + 1 >= rest.size())
      return std::nullopt;
    unsigned v = 0;
    const auto [end, ec] = std::from_chars(rest.data() + i, rest.data() + i + 2, v, 16);
    if (ec != std::errc() || end != rest.data() + i + 2)
      return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(v));
    i += 2;
  }
}

}  // namespace

std::uint8_t DefaultTextKey(int lineNumber) {
  return static_cast<std::uint8_t>(lineNumber * 97 + 31);
}

// XORs the first byte of a drawn pair with key and the second with key + textKeyTerm modulo 256;
// group markers, counts and ruby take key alone. With key 0x10 and term 3, the clear bytes FF FF
// 01 82 A0 01 8A BF become EF EF 11 92 B0 11 9A AC.
std::vector<std::uint8_t> ScrambleText(const std::vector<std::uint8_t>& clear, std::uint8_t key,
                                       std::uint8_t textKeyTerm) {
  const auto second = static_cast<std::uint8_t>(key + textKeyTerm);
  Bytes out = clear;
  std::size_t i = 0;
  auto drawn = [&](std::size_t at) {
    out[at] ^= key;
    if (at + 1 < out.size())
      out[at + 1] ^= second;
  };
  while (i < out.size()) {
    // The structure is read from clear and not from out, whose counts and markers are changed as
    // the loop goes.
    if (i + 1 < clear.size() && clear[i] == 0xFF && clear[i + 1] == 0xFF) {
      out[i] ^= key;
      out[i + 1] ^= key;
      i += 2;
      const std::size_t n = i < clear.size() ? clear[i] : 0;
      for (std::size_t j = 0; j < 1 + 2 * n && i < out.size(); ++j)
        out[i++] ^= key;  // the count and the ruby characters
      // The number of base characters. The bounds tests here end a group that is cut short instead
      // of reading past it.
      const std::size_t m = i < clear.size() ? clear[i] : 0;
      if (i < out.size())
        out[i++] ^= key;
      for (std::size_t j = 0; j < m && i < out.size(); ++j, i += 2)
        drawn(i);
    } else if (clear[i] == 'n' && i + 1 < clear.size() && clear[i + 1] >= '0' &&
               clear[i + 1] <= '9') {
      // A number reference is no drawn character: both bytes take the key alone.
      out[i] ^= key;
      out[i + 1] ^= key;
      i += 2;
    } else {
      drawn(i);
      i += 2;
    }
  }
  return out;
}

AssembledScript AssembleScript(std::string_view source, std::uint8_t textKeyTerm) {
  AssembledScript result;
  SjisEncoder encoder;
  std::vector<PendingLine> lines;
  std::map<std::string, int> labels;
  int fixedKey = -1;  // -1: each line gets its default key
  int sourceLine = 0;
  // Reads sourceLine by reference, so the second pass has to set it again for each line before an
  // error can name the right one.
  auto fail = [&](const std::string& what) {
    result.error = "line " + std::to_string(sourceLine) + ": " + what;
    return result;
  };

  std::size_t pos = 0;
  // After a final newline this gives one more round with an empty line, which is skipped.
  while (pos <= source.size()) {
    std::size_t eol = source.find('\n', pos);
    if (eol == std::string_view::npos)
      eol = source.size();
    const std::string_view raw = source.substr(pos, eol - pos);
    pos = eol + 1;
    ++sourceLine;
    const std::string_view text = Trim(raw);
    // A '#' followed by a digit is a command by number, so it is not dropped as a comment.
    if (text.empty() || text[0] == ';' ||
        (text[0] == '#' && (text.size() < 2 || text[1] < '0' || text[1] > '9')))
      continue;
    if (text[0] == '@') {
      const std::string name(Trim(text.substr(1)));
      if (name.empty() || labels.count(name) != 0)
        return fail("label @" + name + " is empty or defined twice");
      // The index of the next output line. Comments, labels and .key lines add no output and do
      // not shift it; a label after the last line gets the line count.
      labels[name] = static_cast<int>(lines.size());
      continue;
    }
    PendingLine line;
    line.sourceLine = sourceLine;
    if (text[0] == '>' || text[0] == '?') {
      const bool choiceItem = text[0] == '?';
      // Taken from raw and not from the trimmed text, so spaces at the end, and those beyond the
      // first after the mark, stay in the message.
      std::string_view body = raw.substr(raw.find(text[0]) + 1);
      if (!body.empty() && body[0] == ' ')
        body.remove_prefix(1);
      while (!body.empty() && (body.back() == '\r'))
        body.remove_suffix(1);
      Bytes clear;
      std::string error;
      if (!BuildClearText(encoder, body, clear, error))
        return fail(error);
      const int index = static_cast<int>(lines.size());
      const std::uint8_t key =
          fixedKey >= 0 ? static_cast<std::uint8_t>(fixedKey) : DefaultTextKey(index);
      line.payload.push_back('S');
      // The key field's upper bytes are not used; fill them to show that.
      PutU32(line.payload, key | static_cast<std::uint32_t>(index + 1) << 8);
      // Choice items are read back with the key byte alone on both bytes of a pair.
      const Bytes stored =
          choiceItem ? ScrambleText(clear, key, 0) : ScrambleText(clear, key, textKeyTerm);
      line.payload.insert(line.payload.end(), stored.begin(), stored.end());
      if (1 + stored.size() > kLineCapacity)
        return fail("the text line is longer than 1023 bytes");
      lines.push_back(std::move(line));
      continue;
    }
    if (text[0] == '.') {
      const std::size_t space = text.find_first_of(" \t");
      const std::string_view directive = text.substr(0, space);
      const std::string_view rest =
          space == std::string_view::npos ? std::string_view{} : Trim(text.substr(space));
      // The key holds for the text lines below it until the next .key.
      if (directive == ".key") {
        if (rest == "auto") {
          fixedKey = -1;
        } else {
          const auto v = ParseInteger(rest);
          if (!v || *v < 0 || *v > 255)
            return fail(".key takes 0 to 255 or auto");
          fixedKey = static_cast<int>(*v);
        }
        continue;
      }
      if (directive == ".raw") {
        const auto bytes = ParseRaw(rest);
        if (!bytes || bytes->size() > kLineCapacity)
          return fail(".raw takes up to 1024 hexadecimal byte pairs");
        // Stored as given, with no 'S', key field or scrambling added.
        line.payload = *bytes;
        lines.push_back(std::move(line));
        continue;
      }
      return fail("unknown directive " + std::string(directive));
    }
    // A command: a word or #opcode, then operands.
    const std::size_t space = text.find_first_of(" \t");
    const std::string_view head = text.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view{} : text.substr(space);
    // Stays null for an opcode without a known word; only a command given by word reads it later.
    const CommandWord* command = nullptr;
    if (head[0] == '#') {
      const auto v = ParseInteger(head.substr(1));
      if (!v)
        return fail("bad opcode " + std::string(head));
      line.opcode = static_cast<std::int32_t>(*v);
      command = FindCommandWord(line.opcode);
    } else {
      command = FindCommandWord(head);
      if (command == nullptr)
        return fail("unknown command word " + std::string(head));
      line.opcode = command->opcode;
    }
    std::string error;
    if (!ParseOperands(encoder, rest, line.operands, error))
      return fail(error);
    // A command by word must match its operand list; by number it is written as given (for
    // unknown opcodes and deliberately wrong operands).
    if (head[0] != '#' && !CheckOperands(*command, line.operands, error))
      return fail(error);
    line.command = true;
    lines.push_back(std::move(line));
  }

  for (PendingLine& line : lines) {
    sourceLine = line.sourceLine;
    if (line.command) {
      std::string error;
      if (!EncodeCommand(line, labels, line.payload, error))
        return fail(error);
      // A command's size can be checked only here, after its operands are encoded.
      if (line.payload.size() > kLineCapacity)
        return fail("the command line is longer than 1024 bytes");
    }
    // The length counts the payload alone, not its own four bytes.
    PutU32(result.bytes, static_cast<std::uint32_t>(line.payload.size()));
    result.bytes.insert(result.bytes.end(), line.payload.begin(), line.payload.end());
  }
  result.ok = true;
  result.lineCount = static_cast<int>(lines.size());
  return result;
}

}  // namespace quill::kit
