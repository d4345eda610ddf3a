// The notifiers the host sends when a context changed the documents (from what the model
// reports changed, model/ModelChanges.h).
#pragma once

#include <cstdint>

#include "qxhost/Document.h"

namespace qxhost::doc {

// Compares the model with how `before` found it (at time `since`) and broadcasts, to
// every module and at once: "AI Art Selection Changed Notifier" when the selection of
// the current document changed, then "AI Art Properties Changed Notifier" when art
// changed (both with the same change stamp when the selection changed; a new stamp
// otherwise), and "AI Document Changed Notifier" (the document handle as data) when
// the current document changed at all. Answers whether anything was sent.
// Before them, documents closed, new and opened, the layer list and the current layer
// (host/DocumentNotices.h); "AI Art Objects Changed Notifier" follows the properties one.
bool sendChangeNotices(const Model::Snapshot& before, uint64_t since);
// Whether documents were opened or closed, or the current document or a current layer
// changed, since `before` (changes that leave the art's clock alone).
bool documentsDiffer(const Model::Snapshot& before);
// Whether documents were opened, made or closed since `before`.
bool documentsTurned(const Model::Snapshot& before);

// The change stamp of the last selection or properties notice (its data points to it);
// 0 before the first.
uint64_t lastChangeStamp();

}  // namespace qxhost::doc
