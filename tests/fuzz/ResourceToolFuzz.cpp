// The resource tool's manifest and the string-table and menu files it reads. The input
// is the manifest, then after a NUL byte the text of "a.txt" in the resource folder
// (named by manifest lines as a string table, a menu or plain data).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

// The tool is one program; its entry point is called under a name of its own here.
#define main qxwinRcMain
#include "../../platform/win/tools/QxwinRc.cpp"
#undef main

namespace {

// Files of the target live in memory where the machine offers it.
std::filesystem::path fuzzFolder() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

struct Folder {
  Folder() {
    root = fuzzFolder() / ("qx_fuzz_rc_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "res" / "sub");
    std::ofstream(root / "outside.txt") << "1 \"outside\"\n";
    std::cerr.rdbuf(quiet.rdbuf());  // the tool's messages are not wanted here
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
  std::ostringstream quiet;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Folder folder;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string_view manifest = input.substr(0, split);
  const std::string_view file = split == std::string_view::npos ? "" : input.substr(split + 1);
  const std::string manifestPath = (folder.root / "res" / "resources.txt").string();
  const std::string outPath = (folder.root / "out.cpp").string();
  std::ofstream(manifestPath, std::ios::binary) << manifest;
  std::ofstream(folder.root / "res" / "a.txt", std::ios::binary) << file;
  std::string arg0 = "qxwin_rc", arg1 = manifestPath, arg2 = outPath;
  char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
  const int status = qxwinRcMain(3, argv);
  if (status != 0 && status != 1) std::abort();
  folder.quiet.str("");
  return 0;
}
