/*
 * Connects texture files on disk with the PNG code: it reads a file whole, hands the bytes on for
 * inspection, decoding or new text chunks, and writes results back. Files written by name go into
 * the Textures folder after a check of the resulting path, while an entry's own path is used as it
 * stands. A file that cannot be read or is below the smallest PNG size ends the call with false
 * before the PNG code gets it.
 */
#include "mottlex/library/TextureImage.h"

#include <filesystem>
#include <string>

#include "host/AIError.h"
#include "mottlex/library/TexturePng.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/QXFile.h"
#include "mottlex/library/TextureFiles.h"

namespace mottlex {

namespace fs = std::filesystem;

namespace {

// The file of the entry's name in the Textures folder; false when the folder is missing
// or the name would leave it.
bool namedTextureFile(const char16_t* name, HostFilePath file) {
  qxshared::OwnedFilePath folder;
  if (!textureLibraryFolder(folder.get())) return false;
  // Both paths are normalised so that they can be compared: the name "../x" ends up in the parent
  // folder and is refused. An empty name would give ".png" inside the folder, hence its own test.
  const fs::path dir = hostPathToFsPath(folder.get()).lexically_normal();
  const fs::path target = (dir / fs::path(std::u16string(name) + u".png")).lexically_normal();
  if (target.parent_path() != dir || std::u16string(name).empty()) return false;
  const std::u8string text = target.u8string();
  return sAIFilePath->SetFromString(file, reinterpret_cast<const char*>(text.c_str())) == 0;
}

bool writeBytes(HostFilePath file, const unsigned char* bytes, size_t size) {
  return qxshared::writeWholeFile(file, [&](QXFile& f) {
    f.write(bytes, size);
    return f.isGood();
  });
}

}  // namespace

std::vector<uint8_t> readTextureFile(HostFilePath file, size_t minimum) {
  return readLibraryFile(hostPathToFsPath(file), minimum);
}

bool inspectTexturePng(TextureLibraryEntry& entry) {
  if (!entry.file) return false;
  const std::vector<uint8_t> png = readTextureFile(entry.file->get(), kSmallestPng);
  if (png.empty()) return false;
  return inspectTexturePngBytes(png.data(), png.size(), entry);
}

// With keepInEntry the pixels land in entry.pixelCache and `pixels` is left untouched.
bool loadTextureImage(HostFilePath file, TextureLibraryEntry& entry, bool readMetadata,
                      bool keepInEntry, std::vector<uint8_t>& pixels) {
  const std::vector<uint8_t> png = readTextureFile(file, kSmallestPng);
  return !png.empty() && decodeTexturePng(png.data(), png.size(), entry, readMetadata,
                                          keepInEntry ? entry.pixelCache : pixels);
}

bool rewriteTexturePngMetadata(const TextureLibraryEntry& entry, bool toOwnPath) {
  if (!entry.file) return false;
  const std::vector<uint8_t> png = readTextureFile(entry.file->get(), kSmallestPng);
  if (png.empty()) return false;
  // The new bytes are complete before the write starts, so a failure to build them leaves the old
  // file, which may itself be the target, as it was.
  const std::vector<uint8_t> rewritten = rewrittenTexturePng(png, entry);
  if (rewritten.empty()) return false;
  if (toOwnPath) return writeBytes(entry.file->get(), rewritten.data(), rewritten.size());
  qxshared::OwnedFilePath target;
  return namedTextureFile(entry.name.data(), target.get()) &&
         writeBytes(target.get(), rewritten.data(), rewritten.size());
}

bool writeSampleTextures(const SampleResourceLoader& load) {
  qxshared::OwnedFilePath folder;
  if (!textureLibraryFolder(folder.get())) return false;
  for (const SampleTexture& sample : kSampleTextures) {
    qxshared::OwnedFilePath target;
    if (!namedTextureFile(sample.name, target.get())) return false;
    std::error_code ec;
    // An existing file is kept, edits included; an error from the check also skips the sample.
    if (fs::exists(hostPathToFsPath(target.get()), ec) || ec) continue;
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;
    if (!load || !load(sample.resource, bytes, size) || bytes == nullptr) continue;
    if (!writeBytes(target.get(), bytes, size)) return false;
  }
  return true;
}

// There is no check for an existing file: the noise image is written anew on each call.
void writeNoiseTexture(const TextureLibraryState& library) {
  qxshared::OwnedFilePath target;
  if (!namedTextureFile(library.noiseName.data(), target.get())) return;
  const std::vector<uint8_t> png = noiseTexturePng();
  if (!png.empty()) writeBytes(target.get(), png.data(), png.size());
}

}  // namespace mottlex
