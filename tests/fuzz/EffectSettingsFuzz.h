// The two effect settings-file readers over a file of the input's bytes, against the
// headless host (custom colours and gradients are looked up in an open document).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzFiles.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace qxfuzz {

class EffectSettingsFixture {
 public:
  explicit EffectSettingsFixture(const char* stem) {
    get(kHostFilePathSuite, kHostFilePathSuiteVersion, sAIFilePath);
    get(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString);
    get(HostCustomColorSuite::kName, HostCustomColorSuite::kVersion, sAICustomColor);
    get(HostGradientSuite::kName, HostGradientSuite::kVersion, sAIGradient);
    get(HostColorConversionSuite::kName, HostColorConversionSuite::kVersion, sAIColorConversion);
    qxhost::doc::Model::current().newDocument("fuzz", {0, 100, 100, 0});
    file_ = fuzzFile(stem);
    if (sAIFilePath->NewFilePath(file_.string().c_str(), &path_) != 0) std::abort();
  }
  // Hands `reader` a stream on a file of the bytes. The host's call log is emptied after
  // each input: kept, it grows from input to input.
  template <class Reader>
  void read(const uint8_t* data, size_t size, Reader reader) {
    std::ofstream(file_, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
      QXFile f;
      if (!f.openForRead(path_)) std::abort();
      reader(f);
    }
    host_.clearLog();
  }

 private:
  template <class T>
  void get(const char* name, int32_t version, const T*& out) {
    const void* p = nullptr;
    if (host_.basicSuite()->AcquireSuite(name, version, &p) != 0) std::abort();
    out = static_cast<const T*>(p);
  }
  qxhost::Host host_;
  std::filesystem::path file_;
  HostFilePath path_ = nullptr;
};

}  // namespace qxfuzz
