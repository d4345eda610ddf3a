/*
 * Sets the rotation of an object's bounding box and can put the previous one back. The previous
 * rotation travels with the art, as text in its dictionary: setBoundingBoxAngle stores it before
 * changing anything, and revertBoundingBoxAngle reads and removes it. Layer groups are left alone
 * by both.
 */
#include "tracewise/snapacts/BoundingBoxAngle.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/DictionarySuites.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/artkit/ArtRelations.h"
#include "tracewise/toolbase/ArtStyles.h"

namespace tracewise::snapacts {

namespace {

constexpr double kPi = 3.141592653589793;
// "%.15f" of a finite double fits; longer stored texts are cut when read.
constexpr size_t kAngleTextBytes = 400;

// The caller must release the dictionary it gets.
HostDictionaryRef dictionaryOf(HostArtHandle art) {
  HostDictionaryRef d = nullptr;
  if (art == nullptr || sAIArt->GetDictionary(art, &d) != 0) return nullptr;
  return d;
}

bool isLayerGroup(HostArtHandle art) {
  HostBool layer = 0;
  return sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer != 0;
}

}  // namespace

bool isLiveShape(HostArtHandle art) {
  HostDictionaryRef d = dictionaryOf(art);
  if (d == nullptr) return false;
  const bool live = sAIDictionary->IsKnown(d, sAIDictionary->Key(kLiveShapeKey)) != 0;
  sAICountedObject->Release(d);
  return live;
}

double revertedAngle(const char* text) {
  // A stored text that is no number reads 0; one that is not finite (or so large that
  // stepping by whole turns would never end) is reduced by fmod like any other.
  return qxartkit::reduceAccumRotation(text != nullptr ? std::strtod(text, nullptr) : 0);
}

void setBoundingBoxAngle(HostArtHandle art, double degrees) {
  if (art == nullptr || isLayerGroup(art)) return;
  double current = 0;
  if (!qxartkit::readAccumRotation(art, current)) current = 0;
  // Art without a dictionary still gets its new angle but has nothing to revert to. A second call
  // overwrites the stored rotation, so a revert goes back one step.
  if (HostDictionaryRef d = dictionaryOf(art)) {
    char text[kAngleTextBytes];
    std::snprintf(text, sizeof text, "%.15f", current);
    pluginbase::HostString value = pluginbase::HostString::fromPlatform(text);
    sAIDictionary->SetUnicodeStringEntry(d, sAIDictionary->Key(kOriginalAngleKey), value.get());
    const HostDictKey live = sAIDictionary->Key(kLiveShapeKey);
    // From here on isLiveShape answers false for this art; a revert does not restore the entry.
    if (sAIDictionary->IsKnown(d, live)) sAIDictionary->DeleteEntry(d, live);
    sAICountedObject->Release(d);
  }
  // Degrees come in and radians go out: 90 becomes about 1.5708.
  setBBAccumRotation(art, degrees / 180 * kPi);
}

void revertBoundingBoxAngle(HostArtHandle art) {
  if (art == nullptr || isLayerGroup(art)) return;
  HostDictionaryRef d = dictionaryOf(art);
  if (d == nullptr) return;
  const HostDictKey key = sAIDictionary->Key(kOriginalAngleKey);
  bool found = false;
  double angle = 0;
  if (sAIDictionary->IsKnown(d, key)) {
    pluginbase::HostString value = pluginbase::HostString::fromPlatform("");
    char text[kAngleTextBytes] = {};
    size_t length = 0;
    if (sAIDictionary->GetUnicodeStringEntry(d, key, value.get()) == 0)
      sAIUnicodeString->GetPlatform(value.get(), text, sizeof text, &length);
    angle = revertedAngle(text);
    // With the entry gone, a second revert finds nothing and leaves the rotation as it is.
    sAIDictionary->DeleteEntry(d, key);
    found = true;
  }
  sAICountedObject->Release(d);
  // The stored value is passed on unconverted, since it was saved in radians.
  if (found) setBBAccumRotation(art, angle);
}

}  // namespace tracewise::snapacts
