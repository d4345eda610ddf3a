/*
 * Opens the stroke of one art object for editing and writes it back. The constructor parses the
 * art's style, takes its focused stroke and fills dictionaries that this object owns: from the
 * stroke's effect where there is one, otherwise with the plain stroke under "StrokeStyle". Whether
 * fieldInfo is null records which of the two it was, and setStrokeWeight and apply both branch on
 * it. Edits stay in the parsed style and the dictionaries until apply runs, so it must come last.
 */
#include "tracewise/snapacts/PaintField.h"

#include <limits>

#include "host/AIError.h"
#include "host/MeshSuites.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"

namespace tracewise::snapacts {

namespace {

constexpr const char* kStrokeStyleKey = "StrokeStyle";

// Clears the caller's variable after the release, so calling it again on the same reference does
// nothing.
void releaseDictionary(HostDictionaryRef& d) {
  if (d != nullptr) sAICountedObject->Release(d);
  d = nullptr;
}

}  // namespace

CPaintField::CPaintField(HostArtHandle target) : art(target) {
  // A throw from the body skips the destructor: let go of what was taken, then pass it on.
  try {
    if (sAIArtStyleParser == nullptr || sAIDictionary == nullptr || sAIEntry == nullptr ||
        sAICountedObject == nullptr)
      throw ai::Error(hosterr::kSuiteNotFound);
    style_ = std::make_unique<qxshared::ParsedStyle>(art, qxshared::ParsedStyle::Of::ArtOnly);
    if (!style_->parseable()) throw ai::Error(hosterr::kBadParameter);
    ai::check(sAIArtStyleParser->GetFocusStroke(style_->parser(), &field_));
    if (field_ == nullptr) throw ai::Error(hosterr::kBadParameter);
    HostBool present = 0;
    HostDictionaryRef found = nullptr;
    // A reference may come back in found. Each branch below releases it before anything there can
    // throw or return.
    ai::check(sAIArtStyleParser->GetStrokeEffect(field_, &present, &fieldInfo, &found));
    const HostDictKey paramsKey = sAIDictionary->Key(kHostStrokeParamsKey);
    if (present != 0 && found != nullptr) {
      HostDictionaryRef held = nullptr;
      // Asks only whether the parameters exist, so the reference is dropped at once. The one that
      // is kept is taken later, from the copy in effectParams.
      const bool hasParams =
          sAIDictionary->GetDictionaryEntry(found, paramsKey, &held) == 0 && held != nullptr;
      releaseDictionary(held);
      if (!hasParams) {
        // A stroke effect without stroke parameters: nothing to edit.
        releaseDictionary(found);
        return;
      }
      // The error waits in e until found is released, because ai::check throws and the catch block
      // knows nothing of found.
      HostErr e = sAIDictionary->CreateDictionary(&effectParams);
      if (e == 0) e = sAIDictionary->Copy(effectParams, found);
      releaseDictionary(found);
      ai::check(e);
    } else {
      releaseDictionary(found);
      fieldInfo = nullptr;
      ai::check(sAIDictionary->CreateDictionary(&effectParams));
      HostStrokeStyle stroke{};
      HostArtStylePaintData data{};
      for (double& v : data.fill) v = std::numeric_limits<double>::max();
      for (double& v : data.stroke) v = std::numeric_limits<double>::max();
      ai::check(sAIArtStyleParser->GetStroke(field_, &stroke, &data));
      HostEntryRef entry = sAIEntry->FromStrokeStyle(&stroke);
      if (entry == nullptr) throw ai::Error(hosterr::kOutOfMemory);
      const HostErr e =
          sAIDictionary->Set(effectParams, sAIDictionary->Key(kStrokeStyleKey), entry);
      sAIEntry->Release(entry);
      ai::check(e);
    }
    // A plain stroke's new dictionary holds nothing under this key, so it gets an empty
    // strokeParams here. Nulling the field first keeps the catch block from releasing whatever a
    // failed lookup left in it.
    if (sAIDictionary->GetDictionaryEntry(effectParams, paramsKey, &strokeParams) != 0 ||
        strokeParams == nullptr) {
      strokeParams = nullptr;
      ai::check(sAIDictionary->CreateDictionary(&strokeParams));
    }
  } catch (...) {
    releaseDictionary(effectParams);
    releaseDictionary(strokeParams);
    throw;
  }
}

CPaintField::~CPaintField() {
  releaseDictionary(effectParams);
  releaseDictionary(strokeParams);
}

void CPaintField::setStrokeWeight(double weight) {
  if (style_ == nullptr || field_ == nullptr) throw ai::Error(hosterr::kBadParameter);
  // With an effect, the weight is set on the parsed stroke itself and the dictionary stays as it
  // is.
  if (fieldInfo != nullptr || effectParams == nullptr) {
    HostStrokeStyle stroke{};
    ai::check(sAIArtStyleParser->GetStroke(field_, &stroke, nullptr));
    stroke.width = weight;
    ai::check(sAIArtStyleParser->SetStroke(field_, &stroke));
    return;
  }
  // A plain stroke goes back from its "StrokeStyle": the weight goes there.
  const HostDictKey key = sAIDictionary->Key(kStrokeStyleKey);
  HostEntryRef entry = nullptr;
  // The stored stroke is read, given the new width and set again under the same key, so its other
  // fields survive.
  ai::check(sAIDictionary->Get(effectParams, key, &entry));
  HostStrokeStyle stroke{};
  const HostErr e =
      entry != nullptr ? sAIEntry->ToStrokeStyle(entry, &stroke) : hosterr::kBadParameter;
  if (entry != nullptr) sAIEntry->Release(entry);
  ai::check(e);
  stroke.width = weight;
  HostEntryRef next = sAIEntry->FromStrokeStyle(&stroke);
  if (next == nullptr) throw ai::Error(hosterr::kOutOfMemory);
  const HostErr set = sAIDictionary->Set(effectParams, key, next);
  sAIEntry->Release(next);
  ai::check(set);
}

void CPaintField::apply() {
  // The constructor leaves effectParams null for an effect without stroke parameters; there is
  // then nothing to write, and that is no error.
  if (effectParams == nullptr || style_ == nullptr) return;
  const HostDictKey paramsKey = sAIDictionary->Key(kHostStrokeParamsKey);
  if (fieldInfo != nullptr) {
    if (strokeParams != nullptr)
      ai::check(sAIDictionary->SetDictionaryEntry(effectParams, paramsKey, strokeParams));
    ai::check(sAIArtStyleParser->SetLiveEffectParams(fieldInfo, effectParams));
  } else {
    int32_t held = 0;
    // A plain stroke has no place for stroke parameters. Filled ones raise an error instead of
    // being dropped silently, while the empty dictionary made by the constructor passes.
    if (strokeParams != nullptr && sAIDictionary->Size(strokeParams, &held) == 0 && held > 0)
      throw ai::Error(hosterr::kNotHandled);
    HostEntryRef entry = nullptr;
    ai::check(sAIDictionary->Get(effectParams, sAIDictionary->Key(kStrokeStyleKey), &entry));
    HostStrokeStyle stroke{};
    const HostErr e =
        entry != nullptr ? sAIEntry->ToStrokeStyle(entry, &stroke) : hosterr::kBadParameter;
    if (entry != nullptr) sAIEntry->Release(entry);
    ai::check(e);
    ai::check(sAIArtStyleParser->SetStroke(field_, &stroke));
  }
  // Comes after the stroke or effect has been updated in the parser, so that the style is applied
  // with those changes in it.
  if (!style_->apply()) throw ai::Error(hosterr::kCantHappen);
}

}  // namespace tracewise::snapacts
