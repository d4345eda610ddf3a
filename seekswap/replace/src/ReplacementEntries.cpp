// The replacement's three entries in the document dictionary and the alignment markers.
// Every reader takes the dictionary, reads, and releases it before it answers; the
// product never keeps a copy, so undo, redo and document switches need no notice.
#include <algorithm>

#include "host/DictionarySuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/artkit/Outlines.h"
#include "seekswap/replace/Replacement.h"

namespace seekswap {

namespace {

using pluginbase::HostString;

// The document's dictionary for one read or write; released on every way out.
class DocumentDictionary {
 public:
  // A failed read leaves d_ null, which the bool conversion reports and the destructor skips.
  DocumentDictionary() {
    if (sAIDocument == nullptr || sAIDictionary == nullptr || sAIDocument->GetDictionary(&d_) != 0)
      d_ = nullptr;
  }
  ~DocumentDictionary() {
    if (d_ != nullptr && sAICountedObject != nullptr) sAICountedObject->Release(d_);
  }
  // A copy would release the same dictionary reference a second time.
  DocumentDictionary(const DocumentDictionary&) = delete;
  DocumentDictionary& operator=(const DocumentDictionary&) = delete;
  HostDictionaryRef get() const { return d_; }
  explicit operator bool() const { return d_ != nullptr; }
  // Neither this nor erase tests d_, so callers check the object itself first.
  bool has(const char* key) const { return sAIDictionary->IsKnown(d_, sAIDictionary->Key(key)); }
  void erase(const char* key) const {
    if (has(key)) sAIDictionary->DeleteEntry(d_, sAIDictionary->Key(key));
  }

 private:
  HostDictionaryRef d_ = nullptr;
};

void silentUndo() {
  if (sAIUndo != nullptr) sAIUndo->SetSilent(1);
}

// A name the host marks as default doesn't count, and the comparison is case-sensitive, so "Align"
// fails.
bool nameIsAlign(HostArtHandle art) {
  HostString name = HostString::fromUTF16(u"");
  HostBool isDefault = 0;
  if (sAIArt->GetArtName(art, name.get(), &isDefault) != 0 || isDefault) return false;
  const char16_t* text = nullptr;
  int32_t length = 0;
  if (sAIUnicodeString->GetUTF16(name.get(), &text, &length) != 0 || text == nullptr) return false;
  // The whole length: "aligned" or "align " are other names.
  return std::u16string_view(text, static_cast<size_t>((std::max)(length, 0))) == u"align";
}

// Returns an owned copy that outlives the host string and the dictionary. A failed read and a
// stored empty name both come back empty.
std::u16string storedSymbolName(const DocumentDictionary& d) {
  HostString name = HostString::fromUTF16(u"");
  if (sAIDictionary->GetUnicodeStringEntry(d.get(), sAIDictionary->Key(kReplaceWithSymbolNameKey),
                                           name.get()) != 0)
    return {};
  const char16_t* text = nullptr;
  int32_t length = 0;
  if (sAIUnicodeString->GetUTF16(name.get(), &text, &length) != 0 || text == nullptr) return {};
  return std::u16string(text, static_cast<size_t>((std::max)(length, 0)));
}

}  // namespace

// True means that at least one entry was there to remove. When there was none, the undo state is
// left alone.
bool clearReplacement() {
  DocumentDictionary d;
  if (!d) return false;
  const bool any =
      d.has(kReplacementArtKey) || d.has(kReplaceWithSymbolKey) || d.has(kReplaceWithSymbolNameKey);
  if (!any) return false;
  d.erase(kReplacementArtKey);
  d.erase(kReplaceWithSymbolKey);
  d.erase(kReplaceWithSymbolNameKey);
  silentUndo();
  return true;
}

// A missing dictionary or a failed read answers false, the same as a stored 0.
bool replacementIsSymbol() {
  DocumentDictionary d;
  HostBool value = 0;
  return d &&
         sAIDictionary->GetBooleanEntry(d.get(), sAIDictionary->Key(kReplaceWithSymbolKey),
                                        &value) == 0 &&
         value != 0;
}

// The document holds only the symbol's name, so the symbol is looked up afresh on each call. Null
// covers a missing entry, an empty name and a failed lookup.
HostPatternHandle replacementSymbol() {
  std::u16string name;
  {
    // The inner block ends the dictionary's life before the symbol lookup; only the copied name
    // leaves it.
    DocumentDictionary d;
    if (!d || !d.has(kReplaceWithSymbolNameKey)) return nullptr;
    name = storedSymbolName(d);
  }
  if (name.empty() || qxartkit::sAISymbol == nullptr) return nullptr;
  HostString text = HostString::fromUTF16(name.c_str(), static_cast<int32_t>(name.size()));
  HostPatternHandle symbol = nullptr;
  if (qxartkit::sAISymbol->GetSymbolByName(text.get(), &symbol) != 0) return nullptr;
  return symbol;
}

HostArtHandle replacementArt() {
  DocumentDictionary d;
  if (!d || !d.has(kReplacementArtKey)) return nullptr;
  // The entry comes from a document: only an art entry is read as art.
  int32_t type = -1;
  const HostDictKey key = sAIDictionary->Key(kReplacementArtKey);
  if (sAIDictionary->GetEntryType(d.get(), key, &type) != 0 || type != hostentry::kArt)
    return nullptr;
  HostArtHandle art = nullptr;
  if (sAIDictionary->GetArtEntry(d.get(), key, &art) != 0) return nullptr;
  return art;
}

// Tells an absent entry from a failure: kNoEntry means that the key is missing or holds something
// other than art, kFailed that the dictionary or the copying failed. The copy is non-null only
// with kCopied.
CopyOut copyReplacementArt(int16_t paintOrder, HostArtHandle prep, HostArtHandle& copy) {
  copy = nullptr;
  DocumentDictionary d;
  if (!d) return CopyOut::kFailed;
  const HostDictKey key = sAIDictionary->Key(kReplacementArtKey);
  int32_t type = -1;
  if (!d.has(kReplacementArtKey) || sAIDictionary->GetEntryType(d.get(), key, &type) != 0 ||
      type != hostentry::kArt)
    return CopyOut::kNoEntry;
  if (sAIDictionary->CopyEntryToArt(d.get(), key, paintOrder, prep, &copy) != 0 ||
      copy == nullptr) {
    // The call may report an error and still have set the handle, so it is cleared before
    // answering.
    copy = nullptr;
    return CopyOut::kFailed;
  }
  return CopyOut::kCopied;
}

// Art and symbol exclude each other: storing art sets the flag to 0 and drops the symbol name. The
// old art goes before the new is copied in, and the flag and name are updated even when copying
// fails; the result reports only the copying.
bool storeReplacementArt(HostArtHandle art) {
  DocumentDictionary d;
  if (!d || art == nullptr) return false;
  d.erase(kReplacementArtKey);
  const bool copied =
      sAIDictionary->CopyArtToEntry(d.get(), sAIDictionary->Key(kReplacementArtKey), art) == 0;
  sAIDictionary->SetBooleanEntry(d.get(), sAIDictionary->Key(kReplaceWithSymbolKey), 0);
  d.erase(kReplaceWithSymbolNameKey);
  silentUndo();
  return copied;
}

// The mirror of storeReplacementArt: the flag becomes 1 and the stored art is dropped, while the
// result reports only whether the name was written. An empty name can be stored, but
// replacementSymbol reads it back as no symbol.
bool storeReplacementSymbol(const std::u16string& name) {
  DocumentDictionary d;
  if (!d) return false;
  HostString text = HostString::fromUTF16(name.c_str(), static_cast<int32_t>(name.size()));
  d.erase(kReplaceWithSymbolNameKey);
  const bool stored = sAIDictionary->SetUnicodeStringEntry(
                          d.get(), sAIDictionary->Key(kReplaceWithSymbolNameKey), text.get()) == 0;
  sAIDictionary->SetBooleanEntry(d.get(), sAIDictionary->Key(kReplaceWithSymbolKey), 1);
  d.erase(kReplacementArtKey);
  silentUndo();
  return stored;
}

// A marker is a path with exactly one anchor whose name is "align"; a longer path with that name
// is ordinary art.
bool isAlignmentPoint(HostArtHandle art) {
  if (art == nullptr || pluginbase::artType(art) != hostart::kPath) return false;
  int16_t count = 0;
  if (sAIPath->GetPathSegmentCount(art, &count) != 0 || count != 1) return false;
  return nameIsAlign(art);
}

// Exactly one marker must be among the children: a group with none or with two is refused, so the
// alignment point is never ambiguous. The group's own name plays no part.
bool isAlignmentGroup(HostArtHandle art) {
  if (art == nullptr || pluginbase::artType(art) != hostart::kGroup) return false;
  int32_t points = 0;
  for (HostArtHandle child : pluginbase::artChildren(art))
    if (isAlignmentPoint(child)) ++points;
  return points == 1;
}

// Goes by the group's own name and doesn't look at its children, so a group may pass this test and
// fail isAlignmentGroup, or the reverse.
bool isGroupNamedAlign(HostArtHandle art) {
  return art != nullptr && pluginbase::artType(art) == hostart::kGroup && nameIsAlign(art);
}

}  // namespace seekswap
