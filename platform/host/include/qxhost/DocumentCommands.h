// Scenario commands on documents and qxhost's converter mode.
//
// Commands (a <target> is an art name, the first in document order, or a path of names
// from a layer title down, "/Layer 1/frame/outline"):
//   open <file.svg>                  open a drawing; it becomes the current document
//   new [<width> <height>]           a new document (612 x 792 when no size is given)
//   save <file.svg>                  save the current document
//   close                            close the current document
//   color-model gray|rgb|cmyk        the current document's colour model
//   document-scale <factor>          the current document's scale factor (above 0, <= 100)
//   render <file.png> [<scale>]      the artboard at <scale> pixels per point (1)
//   render-view <file.png> <left> <top> <right> <bottom> [<scale>]   one view's area
//   render-whole <file.png> [<scale>]   the artboard grown to hold all the art, its
//                                    appearances and their strokes
//   select <target>                  the target becomes the selection
//   deselect                         nothing is selected
//   key-art <target>|none            the alignment key object (selected art), or none
//   set <target> <attribute> on|off  selected, locked, hidden, fully-selected, targeted,
//                                    clip-mask
//   isolate <target>|exit            isolates the art, or leaves any editing mode
//   edit-pattern <name>, edit-symbol <name>   edits the pattern's or symbol's art
//   expect-isolation none|art|pattern|symbol  the editing mode (qxhost/Isolation.h)
//   expect-isolation-opacity <v>     how strongly art outside an isolation shows (0 to 1)
//   layer new <title> [| above|below|inside|inside-bottom <other>]   a layer (or sublayer)
//                                    titled so, on top or placed by another layer
//   layer delete <title>, layer show <title>, layer hide <title>
//   layer move <title> | above|below|inside|inside-bottom <other>   the layer with its art
//                                    and sublayers (layers are found by title, first in
//                                    preorder)
//   dump-tree                        one log line per art (see doc::dumpTree)
//   expect-documents <n>             fails unless n documents are open
// and the live-effect commands of qxhost/LiveEffects.h.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "qxhost/Scenario.h"

namespace qxhost {

void addDocumentCommands(Scenario& scenario);

struct ConvertOptions {
  std::filesystem::path open, save, render;
  bool dumpTree = false;
  double scale = 1;
};
// Opens, then saves, renders and dumps as asked. Warnings and the dump go to `out`,
// failures to `err`; answers the exit status (0, or 1 on a failure).
int convert(const ConvertOptions& options, std::ostream& out, std::ostream& err);

}  // namespace qxhost
