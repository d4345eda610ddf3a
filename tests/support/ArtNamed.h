// The art of the current document that carries a name, found as a user finds it in the
// Layers panel: the first in the document's order.
#pragma once

#include <string>

#include "qxhost/Document.h"

namespace qxtest {

inline qxhost::doc::ArtRef artNamed(const std::string& name) {
  qxhost::doc::Model& m = qxhost::doc::Model::current();
  qxhost::doc::ArtRef found{};
  m.forEachArt(m.currentDocument(), [&](qxhost::doc::ArtRef a, int) {
    std::string n;
    if (!found && m.artName(a, n) == 0 && n == name) found = a;
  });
  return found;
}

}  // namespace qxtest
