// Notifiers the host sends when documents change, and the data they carry.
#pragma once

#include <cstdint>

// At the end of every message or scenario command that changed the documents, in this
// order: documents closed, new and opened (data: the document handle; a closed one is
// dead), the layer list and the current layer of the current document, the selection,
// the art's properties and the art objects (below), and the document itself.
inline constexpr const char* kHostDocumentClosedNotifier = "AI Document Closed Notifier";
inline constexpr const char* kHostDocumentNewNotifier = "AI Document New Notifier";
inline constexpr const char* kHostDocumentOpenedNotifier = "AI Document Opened Notifier";
inline constexpr const char* kHostLayerSetNotifier = "AI Layer Set Notifier";
inline constexpr const char* kHostCurrentLayerNotifier = "AI Current Layer Notifier";
inline constexpr const char* kHostArtObjectsChangedNotifier = "AI Art Objects Changed Notifier";
// Sent by the colour model through qxhost/Notices.h.
inline constexpr const char* kHostSwatchListChangedNotifier = "AI Swatch List Changed Notifier";
inline constexpr const char* kHostSwatchListChangedInternallyNotifier =
    "AI Swatch List Changed Internally Notifier";
inline constexpr const char* kHostGradientStopChangedNotifier =
    "AI Paint Style Gradient Stop Changed Notifier";
inline constexpr const char* kHostDocumentScaleConvertedNotifier =
    "AI Document Scale Converted Notifier";

// "AI Art Objects Changed Notifier": the art of the current document inserted, removed
// and changed, by UUID (AI UUID Suite), each list a count and the identifiers.
struct HostUUIDList {
  int32_t count;
  const uint8_t (*uuids)[16];
};
struct HostArtObjectsChangedData {
  HostUUIDList inserted, removed, modified;
};
