// The composition root of the module: what each part gives the plug-in object's rows and
// owner links. Adding a part to TracewiseNeo is one line in kParts; until an owner's part
// is listed, its tools, panels and operations answer "not handled".
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

namespace {

using PartInstall = void (*)(TracewiseNeoPlugin&);

// No part is linked yet: the shell alone.
constexpr PartInstall kParts[] = {nullptr};

}  // namespace

void installParts(TracewiseNeoPlugin& plugin) {
  for (PartInstall install : kParts)
    if (install != nullptr) install(plugin);
}

}  // namespace tracewise
