// Shared by the document and dictionary suites: handles of counted objects and the text
// of Unicode string objects.
#pragma once

#include <string>

#include "host/DocumentTypes.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace qxhost::detail {

// Dictionaries, arrays and entries are all counted objects that the Counted Object suite
// takes as void*: the top two bits of a handle say which kind it is.
inline constexpr uint64_t kDictTag = 1ull << 62, kArrayTag = 2ull << 62, kEntryTag = 3ull << 62;
inline HostDictionaryRef dictHandle(doc::DictRef d) {
  return d ? reinterpret_cast<HostDictionaryRef>(static_cast<uintptr_t>(d.bits() | kDictTag))
           : nullptr;
}
inline doc::DictRef dictOf(const void* h) {
  uint64_t b = reinterpret_cast<uintptr_t>(h);
  return (b & (3ull << 62)) == kDictTag ? doc::DictRef::fromBits(b & ~(3ull << 62))
                                        : doc::DictRef{};
}
inline HostArrayRef arrayHandle(doc::ArrayRef a) {
  return a ? reinterpret_cast<HostArrayRef>(static_cast<uintptr_t>(a.bits() | kArrayTag)) : nullptr;
}
inline doc::ArrayRef arrayOf(const void* h) {
  uint64_t b = reinterpret_cast<uintptr_t>(h);
  return (b & (3ull << 62)) == kArrayTag ? doc::ArrayRef::fromBits(b & ~(3ull << 62))
                                         : doc::ArrayRef{};
}

// Logs a suite call with its result ("suite: op") and answers the result.
HostErr logged(const char* suite, const char* op, HostErr r);

// Art handles are the model's references.
inline doc::ArtRef artOf(const void* h) {
  return doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(h));
}
inline HostArtHandle artHandle(doc::ArtRef a) {
  return reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(a.bits()));
}

std::string utf8(const std::u16string& s);
std::u16string utf16(const std::string& s);
// Sets the text of a Unicode string object of the host.
HostErr setText(HostUnicodeString str, const std::u16string& text);

// The colours of mesh vertices and smooth-shading points: grey, CMYK and RGB only
// (suites/MeshSuites.cpp).
bool meshColor(const HostColor* in, doc::Color& out);

void installDocumentSuites(Host& host);
void installDictionarySuites(Host& host);
void installStyleSuites(Host& host);
void installArtStyleSuites(Host& host);
// The focal fill's or stroke's transparency of an art style ("Opacity"), and a new style
// with it changed (the blend style suite's focal attributes).
HostErr focalAttrs(HostArtStyleHandle style, bool stroke, HostDictionaryRef attrs);
HostErr setFocalAttrs(HostArtStyleHandle style, bool stroke, HostDictionaryRef attrs,
                      HostArtStyleHandle* newStyle);
void installPluginGroupSuites(Host& host);
// The Document suite's text focus and text selection (suites/TextSuites.cpp).
HostErr hasTextFocus(HostBool* focus);
HostErr getTextSelection(HostATETextRangesRef* ranges);

}  // namespace qxhost::detail
