// Notifiers the host sends when documents change, and the data they carry.
#pragma once

#include <cstdint>

#include "host/Notifiers.h"

// At the end of every message or scenario command that changed the documents, in this
// order: documents closed, new and opened (data: the document handle; a closed one is
// dead), the layer list and the current layer of the current document, the selection,
// the art's properties and the art objects (below), and the document itself.
inline constexpr const char* kHostDocumentClosedNotifier = host::notifier::kDocumentClosed;
inline constexpr const char* kHostDocumentNewNotifier = host::notifier::kDocumentNew;
inline constexpr const char* kHostDocumentOpenedNotifier = host::notifier::kDocumentOpened;
inline constexpr const char* kHostLayerSetNotifier = host::notifier::kLayerSet;
inline constexpr const char* kHostCurrentLayerNotifier = host::notifier::kCurrentLayer;
inline constexpr const char* kHostArtObjectsChangedNotifier = host::notifier::kArtObjectsChanged;
// Sent by the colour model through qxhost/Notices.h.
inline constexpr const char* kHostSwatchListChangedNotifier = host::notifier::kSwatchListChanged;
inline constexpr const char* kHostSwatchListChangedInternallyNotifier =
    host::notifier::kSwatchListChangedInternally;
inline constexpr const char* kHostGradientStopChangedNotifier =
    host::notifier::kPaintStyleGradientStopChanged;
inline constexpr const char* kHostDocumentScaleConvertedNotifier =
    host::notifier::kDocumentScaleConverted;

// "AI Art Objects Changed Notifier": the art of the current document inserted, removed
// and changed, by UUID (AI UUID Suite), each list a count and the identifiers.
struct HostUUIDList {
  int32_t count;
  const uint8_t (*uuids)[16];
};
struct HostArtObjectsChangedData {
  HostUUIDList inserted, removed, modified;
};
