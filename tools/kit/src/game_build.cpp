/*
 * Builds a game's output folder from a line-based manifest in the source folder. BuildGame loads
 * the manifest once and runs two passes over the same text: ReadManifest gathers the system, entry
 * and patch lines in a GameArchiveWriter, and WriteMediaFiles turns the media lines into separate
 * files. The archives are written between the two, so a bad entry line ends the build before the
 * output folder is created. Both passes cut lines at '#', skip blank ones and pass over the lines
 * meant for the other.
 */
#include "kit/game_build.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "kit/converters.h"
#include "kit/media_writer.h"
#include "kit/system_file.h"

namespace quill::kit {

// Lines take effect in manifest order. On failure the content added before the bad line stays in
// archives, so the caller must not write it out.
bool ReadManifest(std::string_view manifest, const std::filesystem::path& sourceDir,
                  GameArchiveWriter& archives, std::string& error) {
  std::istringstream lines{std::string(manifest)};
  std::string line;
  int lineNumber = 0;
  bool haveSystem = false;
  // The argument may be error itself, as after a failed conversion: the full message is built in a
  // temporary before the assignment, so the old text is still readable.
  const auto fail = [&](const std::string& why) {
    error = std::string(kManifestName) + " line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNumber;
    std::istringstream fields(line.substr(0, line.find('#')));
    std::string first;
    if (!(fields >> first))
      continue;
    // Media files lie beside the archives; BuildGame writes them.
    if (first == "media")
      continue;
    if (first == "system") {
      std::string source;
      if (!(fields >> source))
        return fail("expected: system SOURCE");
      ConvertInput in{sourceDir, source, 0};
      std::string text;
      SystemFileSource system;
      std::vector<std::uint8_t> bytes;
      if (!ReadSourceFile(in, text, error) || !ParseSystemSource(text, sourceDir, system, error) ||
          !WriteSystemFile(system, bytes, error))
        return fail(source + ": " + error);
      archives.SetSystemFile(std::move(bytes));
      haveSystem = true;
      continue;
    }
    // entry: LETTER NUMBER KIND SOURCE [file=N]; patch: patch LETTER NUMBER KIND SOURCE
    const bool isPatch = first == "patch";
    // In a patch line the letter is the second word; in an entry line the first word already is
    // the letter.
    std::string letter = first;
    if (isPatch && !(fields >> letter))
      return fail("expected: patch LETTER NUMBER KIND SOURCE");
    // Read in 64 bits so that a number such as 3000000000 can be held and then refused by the
    // range test, which keeps the later cast to int32_t exact.
    long long number = -1;
    std::string kind;
    std::string source;
    if (letter.size() != 1 || !(fields >> number >> kind) || number < 0 || number > INT32_MAX)
      return fail("expected: LETTER NUMBER KIND SOURCE [file=N]");
    // The source may be left out: it then stays empty, and the failed read also ends the option
    // loop at once.
    fields >> source;
    std::uint8_t dataFile = 0;
    std::string option;
    while (fields >> option) {
      if (option == "file=0" || option == "file=1")
        dataFile = static_cast<std::uint8_t>(option.back() - '0');
      else
        return fail("unknown option " + option);
    }
    const Converter convert = FindConverter(kind);
    if (convert == nullptr)
      return fail("unknown kind " + kind);
    std::vector<std::uint8_t> bytes;
    if (!convert(ConvertInput{sourceDir, source, letter[0]}, bytes, error))
      return fail(error);
    if (isPatch)
      archives.AddPatch(letter[0], static_cast<std::int32_t>(number), std::move(bytes));
    else
      archives.Add(letter[0], static_cast<std::uint32_t>(number), std::move(bytes), dataFile);
  }
  // The absence shows only at the end, so the message carries the number of the last line.
  if (!haveSystem)
    return fail("no system line");
  return true;
}

bool WriteMediaFiles(std::string_view manifest, const std::filesystem::path& outDir,
                     std::string& error) {
  std::istringstream lines{std::string(manifest)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line.substr(0, line.find('#')));
    std::string first, name, kind;
    if (!(fields >> first) || first != "media")
      continue;
    if (!(fields >> name >> kind) || name.find('/') != std::string::npos) {
      error = std::string(kManifestName) + ": expected: media NAME movie|music [KEY=VALUE...]";
      return false;
    }
    MovieSpec movie;
    MusicSpec music;
    // The name must be longer than the suffix, so ".wav" alone does not select Wave.
    if (name.size() > 4 && name.substr(name.size() - 4) == ".wav")
      music.format = MusicSpec::Format::Wave;
    std::string option;
    while (fields >> option) {
      const std::size_t eq = option.find('=');
      const std::string key = option.substr(0, eq);
      // A missing '=' or a value that is no number counts as 0, so a bare "tone" on a movie line
      // sets toneHz to 0 and leaves out the sound.
      const int value = eq == std::string::npos ? 0 : std::atoi(option.c_str() + eq + 1);
      // Both specs have a tone, so the kind decides which one it sets. The other keys go to their
      // own spec whatever the kind, and have no effect if that spec is not the one written.
      int* field = key == "width"    ? &movie.width
                   : key == "height" ? &movie.height
                   : key == "fps"    ? &movie.fps
                   : key == "frames" ? &movie.frames
                   : key == "tone"   ? (kind == "movie" ? &movie.toneHz : &music.toneHz)
                   : key == "ms"     ? &music.milliseconds
                                     : nullptr;
      if (field == nullptr) {
        error = std::string(kManifestName) + ": unknown media option " + option;
        return false;
      }
      *field = value;
    }
    const std::string path = (outDir / name).string();
    if (kind == "movie"   ? !WriteMovie(path, movie, error)
        : kind == "music" ? !WriteMusic(path, music, error)
                          : true) {
      // An unknown kind reaches this branch without writing a file; for the known kinds the writer
      // has already set the message.
      if (kind != "movie" && kind != "music")
        error = std::string(kManifestName) + ": unknown media kind " + kind;
      return false;
    }
  }
  return true;
}

bool BuildGame(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir,
               std::string& error) {
  std::ifstream file(sourceDir / kManifestName, std::ios::binary);
  if (!file) {
    error = (sourceDir / kManifestName).string() + ": cannot be read";
    return false;
  }
  const std::string manifest{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
  GameArchiveWriter archives;
  if (!ReadManifest(manifest, sourceDir, archives, error))
    return false;
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  return archives.Write(outDir.string(), error) && WriteMediaFiles(manifest, outDir, error);
}

}  // namespace quill::kit
