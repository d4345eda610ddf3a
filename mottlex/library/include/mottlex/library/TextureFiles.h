// The library's files read, written, moved and deleted through the Windows file calls, so
// that names are found without case and a file is replaced only by a whole new one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace mottlex {

// The size of a file opened for reading (shared read); 0 when it cannot be opened or is
// 4 GiB or more.
uint32_t libraryFileSize(const std::filesystem::path& file);
// The whole file, read after its size was taken; empty when it cannot be opened, is
// smaller than `minimum` or fewer bytes than its size arrive.
std::vector<uint8_t> readLibraryFile(const std::filesystem::path& file, size_t minimum = 1);
// The file's first `headBytes` and its bytes from `tailOffset` to the end, read after its
// size was taken; false when it cannot be opened or is shorter than `tailOffset`.
bool readLibraryFileParts(const std::filesystem::path& file, size_t headBytes, size_t tailOffset,
                          std::vector<uint8_t>& head, std::vector<uint8_t>& tail);
// Writes `bytes` to a temporary file in the same folder and moves it over `file`; false,
// with `file` as it was, when any step fails.
bool writeLibraryFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
// The last-write time in local time as "%d%02d%02d-%02d%02d%02d"; false when the file
// cannot be opened or its time read.
bool libraryFileTimeStamp(const std::filesystem::path& file, char* text, size_t capacity);
// Renames without replacing an existing file.
bool moveLibraryFile(const std::filesystem::path& from, const std::filesystem::path& to);
bool deleteLibraryFile(const std::filesystem::path& file);

}  // namespace mottlex
