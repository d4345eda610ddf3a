// Dictionaries on documents, layers and art: keys, typed entries, iterators, arrays and
// the reference counts of counted host objects. Getters never convert between types and
// leave their output alone when they fail.
//
// Positions are part of the interface: never reorder.
#pragma once

#include <cstddef>

#include "host/DocumentTypes.h"
#include "host/Notifiers.h"
#include "host/PaintRecords.h"
#include "host/SuiteCommon.h"

// Entry types.
namespace hostentry {
// The negative code lies outside the run 0 to 14 of the real kinds, so code that indexes a table
// by entry type must test for it first. Zero is a real type (kInteger), so a type of 0 does not
// mean that nothing is there.
inline constexpr int32_t kUnknown = -1;
inline constexpr int32_t kInteger = 0;
inline constexpr int32_t kBoolean = 1;
inline constexpr int32_t kReal = 2;
inline constexpr int32_t kPointer = 3;
inline constexpr int32_t kArray = 4;
inline constexpr int32_t kDictionary = 5;
inline constexpr int32_t kUnicodeString = 6;
inline constexpr int32_t kBinary = 7;
inline constexpr int32_t kArt = 8;
inline constexpr int32_t kColor = 9;
// Not the same as a kColor entry whose colour is of the gradient kind: that one reports type 9 and
// is read with GetColorEntry, this one reports 10 and is read with GetGradientEntry. As getters do
// not convert, code that looks for gradients has to handle both. The same split holds for
// kCustomColor.
inline constexpr int32_t kGradient = 10;  // a document gradient alone
inline constexpr int32_t kCustomColor = 11;  // a document custom colour alone
inline constexpr int32_t kFillStyle = 12;
inline constexpr int32_t kStrokeStyle = 13;
inline constexpr int32_t kSymbol = 14;  // a document symbol
}  // namespace hostentry

// ---- "AI Dictionary Suite" 10
struct HostDictionarySuite {
  // Name and version are static members, so they take no room in the table and the first function
  // stays at offset 0.
  static constexpr const char* kName = host::suite::kDictionary;
  static constexpr int32_t kVersion = 10;
  HostErr (*CreateDictionary)(HostDictionaryRef* dictionary);  // 0
  // Positions 1 and 2 have identical signatures, so swapping them would compile and pass every
  // assertion below; only the position numbers tell them apart.
  HostErr (*CreateDictionaryClone)(HostDictionaryRef src, HostDictionaryRef* clone);  // 1
  HostErr (*Clone)(HostDictionaryRef src, HostDictionaryRef* clone);  // 2
  // The destination comes first here, while positions 1 and 2 take the source first. Both
  // arguments have the same type, so the compiler does not notice when they are swapped.
  HostErr (*Copy)(HostDictionaryRef dst, HostDictionaryRef src);  // 3
  // Starts a walk: the iterator given back is driven through the Dictionary Iterator suite, which
  // also holds its own AddRef and Release for it.
  HostErr (*Begin)(HostDictionaryRef dictionary, HostDictIterator* iterator);  // 4
  // Turns a string into the key that the entry functions take. It returns the key itself instead
  // of a HostErr, so there is no error code to check.
  HostDictKey (*Key)(const char* keyString);  // 5
  const char* (*GetKeyString)(HostDictKey key);  // 6
  HostErr (*Size)(HostDictionaryRef dictionary, int32_t* count);  // 7
  HostErr (*DeleteEntry)(HostDictionaryRef dictionary, HostDictKey key);  // 8
  // Gives one of the hostentry codes, which tells the caller which getter fits. For an entry
  // stored with SetIntegerEntry the type is 0; GetRealEntry on it fails and leaves the caller's
  // double as it was, even though an integer would fit in one.
  HostErr (*GetEntryType)(HostDictionaryRef dictionary, HostDictKey key, int32_t* type);  // 9
  // Returns the answer itself, not a HostErr, so the result must not go through the usual error
  // check.
  HostBool (*IsKnown)(HostDictionaryRef dictionary, HostDictKey key);  // 10
  HostErr (*TouchArt)(HostDictionaryRef dictionary);  // 11
  HostErr (*Touch)(HostDictionaryRef dictionary);  // 12
  HostErr (*GetChangeCount)(HostDictionaryRef dictionary, int32_t* count);  // 13
  HostErr (*GetArtEntry)(HostDictionaryRef dictionary, HostDictKey key, HostArtHandle* art);  // 14
  HostErr (*NewArtEntry)(HostDictionaryRef dictionary, HostDictKey key, int16_t type,
                         HostArtHandle* art);  // 15
  HostErr (*MoveArtToEntry)(HostDictionaryRef dictionary, HostDictKey key,
                            HostArtHandle art);  // 16
  // The functions that bring art out of an entry (17 and 19) take a paint order and a `prep` art
  // to say where it goes, and hand back the art through `art`. The opposite direction (16 and 18)
  // needs only the key.
  HostErr (*MoveEntryToArt)(HostDictionaryRef dictionary, HostDictKey key, int16_t paintOrder,
                            HostArtHandle prep, HostArtHandle* art);  // 17
  HostErr (*CopyArtToEntry)(HostDictionaryRef dictionary, HostDictKey key,
                            HostArtHandle art);  // 18
  HostErr (*CopyEntryToArt)(HostDictionaryRef dictionary, HostDictKey key, int16_t paintOrder,
                            HostArtHandle prep, HostArtHandle* art);  // 19
  HostErr (*SetDictionaryEntry)(HostDictionaryRef dictionary, HostDictKey key,
                                HostDictionaryRef value);  // 20
  HostErr (*GetDictionaryEntry)(HostDictionaryRef dictionary, HostDictKey key,
                                HostDictionaryRef* value);  // 21
  // In positions 20 to 23 the setter precedes the getter; from 24 on the getter comes first. Do
  // not work out a position from the pattern of the neighbouring pair.
  HostErr (*SetArrayEntry)(HostDictionaryRef dictionary, HostDictKey key,
                           HostArrayRef value);  // 22
  HostErr (*GetArrayEntry)(HostDictionaryRef dictionary, HostDictKey key,
                           HostArrayRef* value);  // 23
  // The entry itself, counted: the caller releases it (Counted Object suite).
  HostErr (*Get)(HostDictionaryRef dictionary, HostDictKey key, HostEntryRef* entry);  // 24
  // Together with Get this is the way for kinds without typed functions in this table, such as
  // fill styles, stroke styles and symbols: build the entry with a From function of the Entry
  // suite, then set it here.
  HostErr (*Set)(HostDictionaryRef dictionary, HostDictKey key, HostEntryRef entry);  // 25
  HostErr (*GetBooleanEntry)(HostDictionaryRef dictionary, HostDictKey key, HostBool* value);  // 26
  HostErr (*SetBooleanEntry)(HostDictionaryRef dictionary, HostDictKey key, HostBool value);  // 27
  // Because a failing getter leaves `value` alone, a caller can preset its default: with `value`
  // at 5 and no integer under the key, it is still 5 after the call.
  HostErr (*GetIntegerEntry)(HostDictionaryRef dictionary, HostDictKey key, int32_t* value);  // 28
  HostErr (*SetIntegerEntry)(HostDictionaryRef dictionary, HostDictKey key, int32_t value);  // 29
  // Uses intptr_t because an address may not fit the int32_t of an integer entry on a 64-bit
  // platform. The number stored is only an address, so it means nothing in another process.
  HostErr (*GetPointerEntry)(HostDictionaryRef dictionary, HostDictKey key, intptr_t* value);  // 30
  HostErr (*SetPointerEntry)(HostDictionaryRef dictionary, HostDictKey key, intptr_t value);  // 31
  HostErr (*GetRealEntry)(HostDictionaryRef dictionary, HostDictKey key, double* value);  // 32
  HostErr (*SetRealEntry)(HostDictionaryRef dictionary, HostDictKey key, double value);  // 33
  // The string is passed by value even though it receives the text, so it must refer to an
  // existing string object before the call.
  HostErr (*GetUnicodeStringEntry)(HostDictionaryRef dictionary, HostDictKey key,
                                   HostUnicodeString value);  // 34
  HostErr (*SetUnicodeStringEntry)(HostDictionaryRef dictionary, HostDictKey key,
                                   HostUnicodeString value);  // 35
  // Binary entries keep their exact size; size receives it, the data is copied when
  // `value` is not null and `*size` (on entry) is large enough.
  HostErr (*GetBinaryEntry)(HostDictionaryRef dictionary, HostDictKey key, void* value,
                            size_t* size);  // 36
  // Here the size is passed by value, while the getter takes a pointer that is both input and
  // output. For 12 stored bytes, a first GetBinaryEntry with a null `value` sets `*size` to 12;
  // the caller allocates 12 bytes and calls again with `*size` still 12. An unset `*size` on that
  // second call would be taken as the room available.
  HostErr (*SetBinaryEntry)(HostDictionaryRef dictionary, HostDictKey key, const void* value,
                            size_t size);  // 37
  HostErr (*GetColorEntry)(HostDictionaryRef dictionary, HostDictKey key, HostColor* value);  // 38
  HostErr (*SetColorEntry)(HostDictionaryRef dictionary, HostDictKey key,
                           const HostColor* value);  // 39
  // A document's gradient or custom colour alone, kept by handle (and found again by its
  // name once the handle is stale, as after reading a saved drawing). While an entry names
  // it the object cannot be deleted. Colour entries (38, 39) of the gradient and custom
  // kinds keep their object the same way.
  HostErr (*GetGradientEntry)(HostDictionaryRef dictionary, HostDictKey key,
                              HostGradientHandle* value);  // 40
  // From here on the entry holds the gradient against deletion, so code that wants to delete the
  // gradient must first remove or replace the entry.
  HostErr (*SetGradientEntry)(HostDictionaryRef dictionary, HostDictKey key,
                              HostGradientHandle value);  // 41
  HostErr (*GetCustomColorEntry)(HostDictionaryRef dictionary, HostDictKey key,
                                 HostCustomColorHandle* value);  // 42
  HostErr (*SetCustomColorEntry)(HostDictionaryRef dictionary, HostDictKey key,
                                 HostCustomColorHandle value);  // 43
};
// No slot is reserved in this table: adding a function at the end makes it 45 pointers and this
// count has to change with it.
static_assert(sizeof(HostDictionarySuite) == 44 * sizeof(HostProc));
// The size check cannot see two functions trading places, so these pin single positions. With
// 8-byte pointers, position 10 is byte 80. Functions without a line here depend on the order of
// declaration alone.
static_assert(offsetof(HostDictionarySuite, IsKnown) == 10 * sizeof(HostProc));
static_assert(offsetof(HostDictionarySuite, Get) == 24 * sizeof(HostProc));
static_assert(offsetof(HostDictionarySuite, Set) == 25 * sizeof(HostProc));
static_assert(offsetof(HostDictionarySuite, GetIntegerEntry) == 28 * sizeof(HostProc));
static_assert(offsetof(HostDictionarySuite, SetIntegerEntry) == 29 * sizeof(HostProc));
static_assert(offsetof(HostDictionarySuite, GetRealEntry) == 32 * sizeof(HostProc));
static_assert(offsetof(HostDictionarySuite, SetRealEntry) == 33 * sizeof(HostProc));
static_assert(offsetof(HostDictionarySuite, GetGradientEntry) == 40 * sizeof(HostProc));

// ---- "AI Dictionary Iterator Suite" 5
struct HostDictionaryIteratorSuite {
  static constexpr const char* kName = host::suite::kDictionaryIterator;
  static constexpr int32_t kVersion = 5;
  // The iterator has its own count functions; the Counted Object suite below is for dictionaries,
  // arrays and entries.
  HostErr (*AddRef)(HostDictIterator iterator);  // 0
  HostErr (*Release)(HostDictIterator iterator);  // 1
  HostErr (*Clone)(HostDictIterator iterator, HostDictIterator* clone);  // 2
  HostErr (*Copy)(HostDictIterator dst, HostDictIterator src);  // 3
  HostBool (*IsEqual)(HostDictIterator a, HostDictIterator b);  // 4
  // Test this before GetKey or GetEntry, also right after Begin, so that an empty dictionary is
  // handled. With two entries the loop asks three times: false, false, true, with a Next after
  // each false.
  HostBool (*AtEnd)(HostDictIterator iterator);  // 5
  HostErr (*Next)(HostDictIterator iterator);  // 6
  HostErr (*Prev)(HostDictIterator iterator);  // 7
  // The key can go straight into the dictionary functions, for instance GetEntryType, without
  // passing through its string.
  HostDictKey (*GetKey)(HostDictIterator iterator);  // 8
  HostErr (*GetEntry)(HostDictIterator iterator, HostEntryRef* entry);  // 9
  // Ten functions and these two places make the 12 asserted below. If a place gets a function,
  // shrink the array by one so the size stays the same.
  HostProc reserved10[2];  // 10-11
};
static_assert(sizeof(HostDictionaryIteratorSuite) == 12 * sizeof(HostProc));

// ---- "AI Entry Suite" 7
struct HostEntrySuite {
  static constexpr const char* kName = host::suite::kEntry;
  static constexpr int32_t kVersion = 7;
  HostErr (*AddRef)(HostEntryRef entry);  // 0
  HostErr (*Release)(HostEntryRef entry);  // 1
  // Ask this before choosing a To function when the kind is not known; the codes are those of
  // hostentry.
  HostErr (*GetType)(HostEntryRef entry, int32_t* type);  // 2
  HostErr (*Clone)(HostEntryRef entry, HostEntryRef* clone);  // 3
  HostErr (*ToBoolean)(HostEntryRef entry, HostBool* value);  // 4
  // From functions return the new entry directly, whereas To functions return a HostErr and write
  // through a pointer. A failure here can therefore show only in the returned reference.
  HostEntryRef (*FromBoolean)(HostBool value);  // 5
  HostErr (*ToInteger)(HostEntryRef entry, int32_t* value);  // 6
  HostEntryRef (*FromInteger)(int32_t value);  // 7
  HostErr (*ToReal)(HostEntryRef entry, double* value);  // 8
  HostEntryRef (*FromReal)(double value);  // 9
  HostErr (*ToPointer)(HostEntryRef entry, intptr_t* value);  // 10
  HostEntryRef (*FromPointer)(intptr_t value);  // 11
  HostErr (*ToArray)(HostEntryRef entry, HostArrayRef* value);  // 12
  HostEntryRef (*FromArray)(HostArrayRef value);  // 13
  HostErr (*ToDict)(HostEntryRef entry, HostDictionaryRef* value);  // 14
  HostEntryRef (*FromDict)(HostDictionaryRef value);  // 15
  // Art has no From function: it gets into a dictionary through positions 15, 16 and 18 of the
  // Dictionary suite. The missing partner also shifts the numbering, so To functions are even up
  // to here and odd from 17 to 27.
  HostErr (*ToArt)(HostEntryRef entry, HostArtHandle* value);  // 16
  HostErr (*ToUnicodeString)(HostEntryRef entry, HostUnicodeString value);  // 17
  HostEntryRef (*FromUnicodeString)(HostUnicodeString value);  // 18
  HostErr (*ToBinary)(HostEntryRef entry, void* value, size_t* size);  // 19
  HostEntryRef (*FromBinary)(const void* value, size_t size);  // 20
  // The answer is in `equal`; the return value tells only whether the comparison worked. The
  // iterator's IsEqual, by contrast, returns its answer directly.
  HostErr (*Equiv)(HostEntryRef a, HostEntryRef b, HostBool* equal);  // 21
  HostErr (*GetEntryDictionary)(HostEntryRef entry, HostDictionaryRef* owner);  // 22
  // Fill and stroke styles: the colour as colour entries keep it (a gradient or custom
  // colour of the current document by its handle, found again by name once stale).
  HostErr (*ToFillStyle)(HostEntryRef entry, HostFillStyle* value);  // 23
  HostEntryRef (*FromFillStyle)(const HostFillStyle* value);  // 24
  HostErr (*ToStrokeStyle)(HostEntryRef entry, HostStrokeStyle* value);  // 25
  HostEntryRef (*FromStrokeStyle)(const HostStrokeStyle* value);  // 26
  // A symbol of the current document (Symbol suite handle), found again by its name.
  HostErr (*ToSymbolPattern)(HostEntryRef entry, HostPatternHandle* symbol);  // 27
  HostEntryRef (*FromSymbolPattern)(HostPatternHandle symbol);  // 28
  // Keeps the colour pair in place: 29 plus these three puts ToAIColor at 32.
  HostProc reserved29[3];  // 29-31
  HostErr (*ToAIColor)(HostEntryRef entry, HostColor* color);  // 32
  HostEntryRef (*FromAIColor)(const HostColor* color);  // 33
};
static_assert(sizeof(HostEntrySuite) == 34 * sizeof(HostProc));
static_assert(offsetof(HostEntrySuite, ToFillStyle) == 23 * sizeof(HostProc));
static_assert(offsetof(HostEntrySuite, FromSymbolPattern) == 28 * sizeof(HostProc));
static_assert(offsetof(HostEntrySuite, ToAIColor) == 32 * sizeof(HostProc));
static_assert(offsetof(HostEntrySuite, FromAIColor) == 33 * sizeof(HostProc));

// ---- "AI Array Suite" 6
struct HostArraySuite {
  static constexpr const char* kName = host::suite::kArray;
  static constexpr int32_t kVersion = 6;
  HostErr (*CreateArray)(HostArrayRef* array);  // 0
  HostErr (*Clone)(HostArrayRef src, HostArrayRef* clone);  // 1
  HostErr (*Copy)(HostArrayRef dst, HostArrayRef src);  // 2
  // Returns the count directly, unlike the dictionary's Size, which writes it through a pointer
  // and returns a HostErr.
  int32_t (*Size)(HostArrayRef array);  // 3
  HostErr (*DeleteEntry)(HostArrayRef array, int32_t i);  // 4
  // Has the same signature as SetEntry at 7, so calling one for the other compiles without a
  // warning.
  HostErr (*InsertEntry)(HostArrayRef array, int32_t i, HostEntryRef entry);  // 5
  HostErr (*GetEntry)(HostArrayRef array, int32_t i, HostEntryRef* entry);  // 6
  HostErr (*SetEntry)(HostArrayRef array, int32_t i, HostEntryRef entry);  // 7
  HostErr (*GetEntryType)(HostArrayRef array, int32_t i, int32_t* type);  // 8
  // The typed functions cover booleans, integers, reals, strings, binary data, arrays and
  // dictionaries. Other kinds, such as colours or pointers, go through GetEntry and SetEntry with
  // the Entry suite's conversions.
  HostErr (*GetBooleanEntry)(HostArrayRef array, int32_t i, HostBool* value);  // 9
  HostErr (*SetBooleanEntry)(HostArrayRef array, int32_t i, HostBool value);  // 10
  HostErr (*GetIntegerEntry)(HostArrayRef array, int32_t i, int32_t* value);  // 11
  HostErr (*SetIntegerEntry)(HostArrayRef array, int32_t i, int32_t value);  // 12
  HostErr (*GetRealEntry)(HostArrayRef array, int32_t i, double* value);  // 13
  HostErr (*SetRealEntry)(HostArrayRef array, int32_t i, double value);  // 14
  HostErr (*GetUnicodeStringEntry)(HostArrayRef array, int32_t i, HostUnicodeString value);  // 15
  HostErr (*SetUnicodeStringEntry)(HostArrayRef array, int32_t i, HostUnicodeString value);  // 16
  HostErr (*GetBinaryEntry)(HostArrayRef array, int32_t i, void* value, size_t* size);  // 17
  HostErr (*SetBinaryEntry)(HostArrayRef array, int32_t i, const void* value, size_t size);  // 18
  HostErr (*GetArrayEntry)(HostArrayRef array, int32_t i, HostArrayRef* value);  // 19
  HostErr (*SetArrayEntry)(HostArrayRef array, int32_t i, HostArrayRef value);  // 20
  HostErr (*GetDictEntry)(HostArrayRef array, int32_t i, HostDictionaryRef* value);  // 21
  HostErr (*SetDictEntry)(HostArrayRef array, int32_t i, HostDictionaryRef value);  // 22
  HostErr (*AppendEntry)(HostArrayRef array, HostEntryRef entry);  // 23
};
static_assert(sizeof(HostArraySuite) == 24 * sizeof(HostProc));

// ---- "AI Counted Object Suite" 3: reference counts of dictionaries, arrays, entries.
struct HostCountedObjectSuite {
  static constexpr const char* kName = host::suite::kCountedObject;
  static constexpr int32_t kVersion = 3;
  // The void pointer accepts any object pointer, so the compiler does not catch a wrong argument:
  // pass the reference itself, not the address of the variable holding it.
  HostErr (*AddRef)(void* object);  // 0
  // Each entry obtained with the dictionary's Get needs one call: a loop that fetches ten entries
  // owes ten releases, including on its early exits.
  HostErr (*Release)(void* object);  // 1
  HostErr (*GetRefCount)(void* object, int32_t* count);  // 2
};
static_assert(sizeof(HostCountedObjectSuite) == 3 * sizeof(HostProc));
// AddRef and Release have the same signature, so a swap would compile and keep the size, yet every
// release would then add a reference. This line catches it.
static_assert(offsetof(HostCountedObjectSuite, Release) == 1 * sizeof(HostProc));
