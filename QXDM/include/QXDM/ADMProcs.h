// Procedure types that product code hands to the Dialog, Item, List and Entry suites,
// and the reference types of timers, lists, entries and pictures.
#pragma once

#include <cstdint>

#include "QXDM/ADMTypes.h"

namespace QXDM {
// Declared without a body because ADMTimerRef below needs just a pointer. Keep the struct keyword
// in step with the definition: the Microsoft ABI encodes struct and class differently in decorated
// names, so a mismatch can end in a link error.
struct Timer;
// List and entry references are raw pointers to these classes. Copying one copies an address and
// neither extends nor ends the object's life. Code that calls a method on one needs the full class
// definition.
class IQXDMList;
class IQXDMEntry;
// ADMImageRef and ADMIconRef both alias a pointer to this record, so the compiler accepts an image
// where an icon is expected and the reverse. Two overloads that differ just in these types would
// be one function.
struct PictureRecord;
}  // namespace QXDM

using ADMTimerRef = QXDM::Timer*;
using ADMListRef = QXDM::IQXDMList*;
using ADMEntryRef = QXDM::IQXDMEntry*;
using ADMImageRef = QXDM::PictureRecord*;
using ADMIconRef = QXDM::PictureRecord*;

// Dialogs.
using ADMDialogInitProc = ADMErr (*)(ADMDialogRef dialog);
using ADMDialogNotifyProc = void (*)(ADMDialogRef dialog, ADMNotifierRef notifier);
using ADMDialogDrawProc = void (*)(ADMDialogRef dialog, ADMDrawerRef drawer);
using ADMDialogTrackProc = ADMBoolean (*)(ADMDialogRef dialog, ADMTrackerRef tracker);
using ADMDialogDestroyProc = void (*)(ADMDialogRef dialog);
using ADMDialogFlyoutMenuProc = void (*)(ADMDialogRef dialog, int32_t entry);
using ADMDialogVisibilityProc = void (*)(ADMDialogRef dialog, ADMBoolean shown);

// Items.
using ADMItemInitProc = ADMErr (*)(ADMItemRef item);
using ADMItemNotifyProc = void (*)(ADMItemRef item, ADMNotifierRef notifier);
using ADMItemDrawProc = void (*)(ADMItemRef item, ADMDrawerRef drawer);
using ADMItemTrackProc = ADMBoolean (*)(ADMItemRef item, ADMTrackerRef tracker);
using ADMItemDestroyProc = void (*)(ADMItemRef item);
using ADMItemTimerProc = ADMBoolean (*)(ADMItemRef item, ADMTimerRef timer);
using ADMItemTimerAbortProc = void (*)(ADMItemRef item, ADMTimerRef timer, int32_t action);
using ADMItemTextToFloatProc = ADMBoolean (*)(ADMItemRef item, const char* text, float* value);
using ADMItemFloatToTextProc = ADMBoolean (*)(ADMItemRef item, float value, char* text,
                                              int32_t capacity);

// Entries of lists.
using ADMEntryInitProc = ADMErr (*)(ADMEntryRef entry);
using ADMEntryDrawProc = void (*)(ADMEntryRef entry, ADMDrawerRef drawer);
using ADMEntryTrackProc = ADMBoolean (*)(ADMEntryRef entry, ADMTrackerRef tracker);
using ADMEntryNotifyProc = void (*)(ADMEntryRef entry, ADMNotifierRef notifier);
using ADMEntryDestroyProc = void (*)(ADMEntryRef entry);
