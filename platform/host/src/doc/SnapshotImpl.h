// What a snapshot of the model holds. Model sources only.
#pragma once

#include <vector>

#include "ModelImpl.h"

namespace qxhost::doc {

struct Model::Snapshot {
  std::vector<ArtRec> arts;
  std::vector<DocRec> docs;
  std::vector<DictRec> dicts;
  std::vector<ArrayRec> arrays;
  std::vector<uint32_t> docOrder;
  uint32_t currentDoc = 0;
};

}  // namespace qxhost::doc
