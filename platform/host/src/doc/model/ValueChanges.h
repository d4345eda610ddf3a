// Which writes to dictionaries and arrays changed a document (ModelValues.cpp).
#pragma once

#include "qxhost/Document.h"

namespace qxhost::doc {

// Writes to dictionaries and arrays that no art owns directly (a document's own
// dictionary, one held inside another, a scratch one) are sorted out here: those a
// document keeps, in its dictionary or an art's at any depth, become changes of that
// document or art (modified, stamped, so an undo step); scratch ones change nothing.
// Whether any did. An undo context calls it as it ends.
bool settleValueChanges(Model& model);
// Lets go of the writes not sorted out yet: an undo context calls it as it begins.
void forgetValueChanges(Model& model);

// While one lives, writes to dictionaries and arrays that no art owns directly change no
// document: what live effects write while they render (their instance records, say).
class RenderWrites {
 public:
  explicit RenderWrites(Model& model);
  ~RenderWrites();
  RenderWrites(const RenderWrites&) = delete;
  RenderWrites& operator=(const RenderWrites&) = delete;

 private:
  Model& model_;
};

}  // namespace qxhost::doc
