/*
 * Checks and compares texture and category names, and carries category edits over to the rows. The
 * comparisons go through Windows, so the caseless checks and the sorted lists share one notion of
 * order. For categories, a working list is built first, each typed name is checked against it, and
 * the finished list is then applied to the rows and the created categories. The problem checks
 * return a constant message, or null when the name is accepted.
 */
#include "mottlex/names/TextureNames.h"

#include <windows.h>

#include <algorithm>
#include <array>

#include "QXDM/WideText.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace mottlex {

// Without the host's encoding suite only spaces and tabs count as blanks.
std::u16string withoutTrailingBlanks(std::u16string_view text) {
  std::u16string s(text);
  if (sAICharacterEncoding != nullptr) {
    pluginbase::trimTrailingBlanks(s.data());
    // The trim works on the raw buffer and cannot change the string's size, so the length is taken
    // again up to the first null.
    s.resize(std::char_traits<char16_t>::length(s.c_str()));
  } else {
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t')) s.pop_back();
  }
  return s;
}

bool sameNameCaseless(std::u16string_view a, std::u16string_view b) {
  // A view need not end in a null, which lstrcmpiW requires, hence the copies.
  const std::u16string x(a), y(b);
  return lstrcmpiW(QXDM::wide(x.c_str()), QXDM::wide(y.c_str())) == 0;
}

// Names that differ only in case are not less than each other either way, so a stable sort leaves
// them in their earlier order.
bool lessNameCaseless(std::u16string_view a, std::u16string_view b) {
  const std::u16string x(a), y(b);
  return lstrcmpiW(QXDM::wide(x.c_str()), QXDM::wide(y.c_str())) < 0;
}

// Illegal characters are looked for first, so "a?." reports the character and not the trailing
// dot.
const char* fileNameProblem(std::u16string_view name) {
  for (char16_t c : name)
    if (c < 0x20 || c == 0x7F ||
        std::u16string_view(u"/?<>\\:*|\"").find(c) != std::u16string_view::npos)
      return namemessage::kTextureIllegalCharacter;
  if (name.empty() || name == u"." || name == u".." || name.back() == u'.' || name.back() == u' ')
    return namemessage::kTextureNotAFileName;
  // A device name stays one with an extension ("CON.txt") and with blanks before the dot.
  std::u16string base(name.substr(0, name.find(u'.')));
  while (!base.empty() && base.back() == u' ') base.pop_back();
  for (char16_t& c : base)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  static constexpr std::array<std::u16string_view, 4> kPlain = {u"CON", u"PRN", u"AUX", u"NUL"};
  if (std::find(kPlain.begin(), kPlain.end(), base) != kPlain.end())
    return namemessage::kTextureNotAFileName;
  // The length must be exactly four, so "lpt1.png" is refused while "COM10" and "COM0" pass.
  if (base.size() == 4 && (base.starts_with(u"COM") || base.starts_with(u"LPT")) &&
      base[3] >= u'1' && base[3] <= u'9')
    return namemessage::kTextureNotAFileName;
  return nullptr;
}

// The match is exact, including case, so "all" is not reserved.
bool isReservedNewCategory(std::u16string_view name) {
  return name == u"All" || name == u"Favorites" || name == u"Recently Used";
}

namespace {

// The distinct names (exact), sorted caselessly.
std::vector<std::u16string> distinctSorted(std::vector<std::u16string> names) {
  std::vector<std::u16string> out;
  // The first of several identical names is kept and empty ones are dropped, which lets callers
  // pass rows that have no category. "Wood" and "wood" both stay.
  for (std::u16string& n : names)
    if (!n.empty() && std::find(out.begin(), out.end(), n) == out.end())
      out.push_back(std::move(n));
  std::stable_sort(out.begin(), out.end(), lessNameCaseless);
  return out;
}

}  // namespace

std::vector<CategoryEditRow> buildCategoryWorkingList(
    const std::vector<std::u16string>& created, const std::vector<std::u16string>& rowCategories) {
  std::vector<std::u16string> names = created;
  for (const std::u16string& c : rowCategories)
    if (c != u"Noise") names.push_back(c);
  std::vector<CategoryEditRow> list;
  // Both names start out equal. The starting name must stay as it is while the list is edited,
  // because applyCategoryEdits finds rows by it.
  for (std::u16string& n : distinctSorted(std::move(names))) list.push_back({false, false, n, n});
  return list;
}

const char* categoryRenameProblem(const std::vector<CategoryEditRow>& list, size_t index,
                                  std::u16string_view name) {
  if (name.empty()) return namemessage::kCategoryEmpty;
  if (name == u"All" || name == u"Noise" || name == u"Favorites" || name == u"Recently Used")
    return namemessage::kCategoryReserved;
  // Tested before the search for duplicates, so that with both "Wood" and "wood" listed, retyping
  // an entry's own name is still accepted.
  if (index < list.size() && name == list[index].currentName) return nullptr;
  // The entry itself is skipped, so changing only the case of its name passes. Names of deleted
  // entries are free to be taken again.
  for (size_t i = 0; i < list.size(); ++i)
    if (i != index && !list[i].deleted && sameNameCaseless(list[i].currentName, name))
      return namemessage::kCategoryExists;
  return nullptr;
}

std::vector<std::u16string> categoryPopupNames(const std::vector<std::u16string>& created,
                                               const std::vector<std::u16string>& rowCategories) {
  std::vector<std::u16string> names = created;
  // Added unconditionally, then merged with any identical name and sorted among the others.
  names.push_back(u"Noise");
  names.insert(names.end(), rowCategories.begin(), rowCategories.end());
  return distinctSorted(std::move(names));
}

void applyCategoryEdits(const std::vector<CategoryEditRow>& list,
                        std::vector<std::u16string*>& rowCategories,
                        std::vector<std::u16string>& created) {
  // Each category is looked up by the name it had when the list was built, so that one
  // entry renamed to the former name of another is not renamed again by that one.
  auto renamed = [&list](const std::u16string& before, bool caseless) -> const std::u16string* {
    // Deletions are searched first and win: if "wood" is deleted and "Wood" renamed, a row with
    // either spelling loses its category. Null means deleted; a pointer back to the argument means
    // unchanged.
    for (const CategoryEditRow& e : list)
      if (e.deleted &&
          (caseless ? sameNameCaseless(before, e.startingName) : before == e.startingName))
        return nullptr;
    for (const CategoryEditRow& e : list)
      if (!e.deleted && e.nameChanged &&
          (caseless ? sameNameCaseless(before, e.startingName) : before == e.startingName))
        return &e.currentName;
    return &before;
  };
  // With A renamed to B and B to A, a row in A ends in B and stays there, since each row is looked
  // up once.
  for (std::u16string* c : rowCategories) {
    if (c->empty()) continue;
    const std::u16string* after = renamed(*c, true);
    *c = after != nullptr ? *after : std::u16string();
  }
  // The result is gathered apart because the lookup may return a pointer into created, which must
  // stay intact until the loop ends.
  std::vector<std::u16string> kept;
  for (const std::u16string& c : created)
    if (const std::u16string* after = renamed(c, false)) kept.push_back(*after);
  created = std::move(kept);
}

}  // namespace mottlex
