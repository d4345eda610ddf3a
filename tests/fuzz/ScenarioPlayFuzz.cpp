// The scenario language played on a small drawing: the input's commands that stay inside
// the host's memory (no files, no modules, no waiting) run one by one against a fresh
// document holding a few shapes. A command may fail; none may crash or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"

namespace {

// Commands that touch neither files nor modules and do not wait.
const std::set<std::string, std::less<>> kPlayed = {"center",
                                                    "close",
                                                    "custom-color",
                                                    "deselect",
                                                    "drag-to",
                                                    "draw",
                                                    "dump-tree",
                                                    "expand-appearance",
                                                    "expect-documents",
                                                    "expect-log",
                                                    "expect-no-log",
                                                    "expect-snap",
                                                    "expect-undo-steps",
                                                    "expect-undo-text",
                                                    "gradient",
                                                    "guide",
                                                    "invalidate",
                                                    "list-effects",
                                                    "log",
                                                    "new",
                                                    "outline-text",
                                                    "paint",
                                                    "redo",
                                                    "select",
                                                    "select-swatch",
                                                    "select-text",
                                                    "set",
                                                    "smart-guides",
                                                    "swatch",
                                                    "swatch-group",
                                                    "text",
                                                    "transform-again",
                                                    "undo",
                                                    "zoom"};

// A page with a rectangle, a circle and a group of two paths.
constexpr std::string_view kDrawing =
    "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
    "<rect id='box' x='10' y='10' width='50' height='30' fill='#c00'/>"
    "<circle id='dot' cx='120' cy='50' r='20' stroke='#00f' fill='none'/>"
    "<g id='pair'><path d='M0 0 L40 80 Z'/><path d='M100 90 C120 10 160 10 190 90'/></g>"
    "</svg>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The host and the scenario are built on the first input and kept for later ones, so whatever a
  // script leaves in them has to be cleared by hand below.
  static qxhost::Host host;
  // Building the scenario inside the initialiser registers the document commands once, not again
  // for each input.
  static qxhost::Scenario scenario = [] {
    qxhost::Scenario s;
    qxhost::addDocumentCommands(s);
    return s;
  }();
  using namespace qxhost::doc;
  // The model is shared by the whole process. It is emptied before the drawing is opened, so a
  // script starts from the same shapes whatever ran before it.
  Model& m = Model::current();
  m.clear();
  std::vector<std::string> warnings;
  std::string error;
  // The drawing is a constant, so a failure here cannot come from the input and stops the run.
  if (!openSvgText(m, kDrawing, "fuzz.svg", warnings, error)) std::abort();
  // Parse errors are collected because parse() asks for a place to put them; they do not stop the
  // commands that did parse from being played.
  std::vector<std::string> errors;
  std::string script;
  // The raw input never reaches run(). The script is put together again from parsed commands whose
  // names are in kPlayed: "undo" followed by a command outside the set becomes a script with the
  // undo line alone. A newline ends each kept command, so two of them cannot run together.
  for (const auto& c :
       scenario.parse(std::string_view(reinterpret_cast<const char*>(data), size), errors))
    if (kPlayed.count(c.name)) script += c.name + " " + c.args + "\n";
  // The result is not looked at, since a failing command is an allowed outcome; what counts is
  // that the call returns.
  scenario.run(host, script);
  // The document is dropped straight after the script, so its memory is not still held when the
  // input ends.
  m.clear();
  // The host outlives the input, and without this its log would grow from one input to the next.
  host.clearLog();
  return 0;
}
