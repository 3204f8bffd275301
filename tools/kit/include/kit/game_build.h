// Builds a game's archives from its source folder: the manifest game.manifest lists the system
// file and every entry with the kind of conversion its source needs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "kit/archive_writer.h"

namespace quill::kit {

inline constexpr const char* kManifestName = "game.manifest";

// Reads the manifest text into archives (system file included); false with error set.
bool ReadManifest(std::string_view manifest, const std::filesystem::path& sourceDir,
                  GameArchiveWriter& archives, std::string& error);
// Writes the movies and music files of the manifest's media lines into outDir.
bool WriteMediaFiles(std::string_view manifest, const std::filesystem::path& outDir,
                     std::string& error);
// Reads sourceDir/game.manifest and writes the archives and media files into outDir.
bool BuildGame(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir,
               std::string& error);

}  // namespace quill::kit
