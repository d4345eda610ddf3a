// SVG documents of the host through its document-open entry point: a file of the input's
// bytes is opened as a document, the document is written back as SVG text, and that
// text must open again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "qxhost/Document.h"

using namespace qxhost::doc;

// Fontconfig keeps blocks of the configuration it parses (the machine's rules, read once
// to match a drawing's font families as viewers do) where the leak checker cannot see
// them, and its frames carry no frame pointers, so the checker's stacks end inside it:
// it is told to pass over fontconfig's blocks in sanitizer builds of this program.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Model model;
  static const std::filesystem::path file = qxfuzz::fuzzFile("qx_fuzz_svg.svg");
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  std::vector<std::string> warnings;
  std::string error;
  const DocRef d = openSvg(model, file, warnings, error);
  if (!d) {
    if (error.empty()) std::abort();  // a refusal names its reason
  } else {
    const std::string written = svgText(model, d);
    warnings.clear();
    error.clear();
    const DocRef again = openSvgText(model, written, "again", warnings, error);
    if (!again) std::abort();  // what the host writes it reads
  }
  model.clear();
  return 0;
}
