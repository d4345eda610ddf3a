/*
 * Keeps the sampling line in the document's dictionary as one flat array of x and y values under a
 * single key. Reading rejects malformed data and leaves the line empty, writing replaces an
 * existing entry, and removal deletes it. Each function opens the dictionary through a
 * DocumentDictionary that lives for the length of the call.
 */
#include "tracewise/gradient_from_art/SamplingLineRecord.h"

#include <cmath>

#include "plugin_base/ProductSuites.h"

namespace tracewise {

namespace {

// The document's dictionary, released when the holder goes.
struct DocumentDictionary {
  DocumentDictionary() {
    // After a failed call the pointer is null, which is what the functions below and the
    // destructor check.
    if (sAIDocument->GetDictionary(&dictionary) != 0) dictionary = nullptr;
  }
  ~DocumentDictionary() {
    if (dictionary) sAICountedObject->Release(dictionary);
  }
  // A copy would release the same reference twice.
  DocumentDictionary(const DocumentDictionary&) = delete;
  DocumentDictionary& operator=(const DocumentDictionary&) = delete;
  HostDictionaryRef dictionary = nullptr;
};

}  // namespace

bool readSamplingLine(const HostArraySuite* arrays, std::vector<LinePoint>& line) {
  line.clear();
  DocumentDictionary doc;
  const HostDictKey key = sAIDictionary->Key(kSamplingLineKey);
  if (!doc.dictionary || !arrays || !sAIDictionary->IsKnown(doc.dictionary, key)) return false;
  HostArrayRef array = nullptr;
  if (sAIDictionary->GetArrayEntry(doc.dictionary, key, &array) != 0 || !array) return false;
  const int32_t count = arrays->Size(array);
  // Two nodes need four numbers. An odd number at the end is ignored, so 7 entries give 3 points,
  // and nodes beyond the maximum are not read.
  bool ok = count >= 4;
  const int32_t pairs = ok ? (std::min)(count / 2, static_cast<int32_t>(kSamplingLineMaxNodes)) : 0;
  for (int32_t i = 0; ok && i < pairs; ++i) {
    LinePoint p;
    // One unreadable or non-finite coordinate ends the loop and rejects the whole line.
    ok = arrays->GetRealEntry(array, 2 * i, &p.x) == 0 &&
         arrays->GetRealEntry(array, 2 * i + 1, &p.y) == 0 && std::isfinite(p.x) &&
         std::isfinite(p.y);
    if (ok) line.push_back(p);
  }
  // Released before the checks so that both the failing and the successful return are covered.
  sAICountedObject->Release(array);
  if (!ok || line.size() < 2) {
    line.clear();
    return false;
  }
  return true;
}

HostErr writeSamplingLine(const HostArraySuite* arrays, const std::vector<LinePoint>& line) {
  DocumentDictionary doc;
  if (!doc.dictionary || !arrays) return hosterr::kBadParameter;
  const HostDictKey key = sAIDictionary->Key(kSamplingLineKey);
  if (sAIDictionary->IsKnown(doc.dictionary, key))
    (void)sAIDictionary->DeleteEntry(doc.dictionary, key);
  HostArrayRef array = nullptr;
  if (HostErr e = arrays->CreateArray(&array)) return e;
  HostErr e = hosterr::kNoError;
  // The first error ends the loop and skips storing the array, but still passes through the
  // release below before it is returned.
  for (size_t i = 0; e == 0 && i < line.size(); ++i) {
    e = arrays->SetRealEntry(array, static_cast<int32_t>(2 * i), line[i].x);
    if (e == 0) e = arrays->SetRealEntry(array, static_cast<int32_t>(2 * i + 1), line[i].y);
  }
  if (e == 0) e = sAIDictionary->SetArrayEntry(doc.dictionary, key, array);
  sAICountedObject->Release(array);
  return e;
}

void removeSamplingLineRecord() {
  DocumentDictionary doc;
  const HostDictKey key = sAIDictionary->Key(kSamplingLineKey);
  if (doc.dictionary && sAIDictionary->IsKnown(doc.dictionary, key))
    (void)sAIDictionary->DeleteEntry(doc.dictionary, key);
}

}  // namespace tracewise
