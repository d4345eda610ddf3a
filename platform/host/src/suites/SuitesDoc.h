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

// Art handles as modules see them.
inline doc::ArtRef artOf(HostArtHandle h) {
  return doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(h));
}
inline HostArtHandle artHandle(doc::ArtRef a) {
  return reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(a.bits()));
}

std::string utf8(const std::u16string& s);
std::u16string utf16(const std::string& s);
// Sets the text of a Unicode string object of the host.
HostErr setText(HostUnicodeString str, const std::u16string& text);

void installDocumentSuites(Host& host);
void installDictionarySuites(Host& host);

}  // namespace qxhost::detail
