/*
 * Edits one profile at a time as two copies: saved is the state last loaded or written, edited is
 * the working state the other methods change. Each entry's flag marks it as selected, so adding,
 * removing and moving work on flagged entries. Choosing a list index resets both copies, and the
 * methods that reorder or reload the list end by choosing again because indices may have shifted.
 * Slot 0 of the list is not a profile; real ones start at 1. Changes to files come first, and the
 * list follows when they succeed.
 */
#include "pathmend/dialogs/ProfileEditor.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "pathmend/profiles/ProfileFiles.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"

namespace pathmend {

namespace {

namespace fs = std::filesystem;

bool holds(const CheckupProfile& p, int32_t operation) {
  return std::any_of(p.entries.begin(), p.entries.end(),
                     [operation](const CheckupEntry& e) { return e.operation == operation; });
}

// Gives an empty path when no path can be built from the name; callers test for that before
// touching the disk.
fs::path fileOf(const char16_t* name) {
  qxshared::OwnedFilePath file;
  if (!profileFilePath(name, file.get())) return {};
  return hostPathToFsPath(file.get());
}

}  // namespace

int32_t profileIndexNamed(const std::vector<CheckupProfile>& list, const char16_t* name) {
  for (size_t i = 1; i < list.size(); ++i)
    if (pluginbase::utf16Equal(list[i].name.data(), name)) return static_cast<int32_t>(i);
  return -1;
}

// Operations come out in ascending order, and the dialog relies on that to map a row number back
// to an operation.
std::vector<int32_t> ProfileEditor::available() const {
  std::vector<int32_t> out;
  for (int32_t op = 0; op < kCheckupKindCount; ++op)
    if (!holds(edited, op)) out.push_back(op);
  return out;
}

// New entries go right after the last selected one, or at the end when none is selected, and
// become the new selection. With A, B, C and B selected, adding X and Y gives A, B, X, Y, C.
void ProfileEditor::add(const std::vector<int32_t>& operations) {
  auto& entries = edited.entries;
  size_t at = entries.size();
  for (size_t i = entries.size(); i-- > 0;)
    if (entries[i].flag) {
      at = i + 1;
      break;
    }
  for (CheckupEntry& e : entries) e.flag = false;
  for (int32_t op : operations) {
    // Tested on every pass, since each insertion changes what is held and may use up the room
    // left.
    if (holds(edited, op) || !canAdd()) continue;
    CheckupEntry e = getDefaultOperationParams(options_, op);
    e.flag = true;
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at++), e);
  }
}

// Returns the removed operations so that the caller can select them elsewhere.
std::vector<int32_t> ProfileEditor::remove() {
  auto& entries = edited.entries;
  std::vector<int32_t> removed;
  size_t last = entries.size();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].flag) last = i;
  if (last == entries.size()) return removed;
  // The entry to keep selected: after the last selected one, else the last unselected one.
  int32_t keep = -1;
  if (last + 1 < entries.size()) {
    keep = entries[last + 1].operation;
  } else {
    for (size_t i = entries.size(); i-- > 0;)
      if (!entries[i].flag) {
        keep = entries[i].operation;
        break;
      }
  }
  std::vector<CheckupEntry> kept;
  for (const CheckupEntry& e : entries) {
    if (e.flag) removed.push_back(e.operation);
    else kept.push_back(e);
  }
  // A keep of -1 matches no operation offered by available(), so nothing is selected when
  // everything was removed.
  for (CheckupEntry& e : kept) e.flag = e.operation == keep;
  entries = std::move(kept);
  return removed;
}

// A selected first entry blocks the whole move. Going forwards lets a selected block travel
// together: A, B*, C* becomes B*, C*, A.
void ProfileEditor::moveUp() {
  auto& e = edited.entries;
  if (e.empty() || e.front().flag) return;
  for (size_t i = 1; i < e.size(); ++i)
    if (e[i].flag) std::swap(e[i], e[i - 1]);
}

void ProfileEditor::moveDown() {
  auto& e = edited.entries;
  if (e.empty() || e.back().flag) return;
  // Starts at the second to last entry and goes backwards, so an entry just moved is not met
  // again: A*, B*, C becomes C, A*, B*.
  for (size_t i = e.size() - 1; i-- > 0;)
    if (e[i].flag) std::swap(e[i], e[i + 1]);
}

void ProfileEditor::select(const std::vector<bool>& rows) {
  for (size_t i = 0; i < edited.entries.size(); ++i)
    edited.entries[i].flag = i < rows.size() && rows[i];
}

void ProfileEditor::choose(int32_t index) {
  if (index >= 1 && static_cast<size_t>(index) < list_.size()) {
    current = index;
    saved = list_[static_cast<size_t>(index)];
  } else {
    current = -1;
    saved = CheckupProfile{};
  }
  // Flags are cleared before the copy, so both states start without a selection.
  for (CheckupEntry& e : saved.entries) e.flag = false;
  edited = saved;
}

StoredName ProfileEditor::proposedName() const {
  StoredName name{};
  if (edited.name[0] != 0) {
    std::copy(edited.name.begin(), edited.name.end(), name.begin());
    return name;
  }
  makeDefaultProfileName(list_, name);
  return name;
}

bool ProfileEditor::save() {
  if (!named() || !saveProfile(edited)) return false;
  saved = edited;
  // The stored copies drop the selection while edited keeps it.
  for (CheckupEntry& e : saved.entries) e.flag = false;
  list_[static_cast<size_t>(current)] = saved;
  return true;
}

bool ProfileEditor::saveAs(const char16_t* name) {
  CheckupProfile written = edited;
  pluginbase::copyWide64(name, written.name.data());
  if (!saveProfile(written)) return false;
  const std::vector<CheckupEntry> selection = edited.entries;
  // Slot 0 stays and the rest is read again from disk, so the new profile's index has to be looked
  // up by name.
  list_.resize(1);
  loadProfiles(list_, options_);
  choose(profileIndexNamed(list_, written.name.data()));
  if (edited.entries.size() == selection.size())
    for (size_t i = 0; i < selection.size(); ++i) edited.entries[i].flag = selection[i].flag;
  return current >= 1;
}

bool ProfileEditor::rename(const char16_t* name, StoredName& manual, StoredName& automatic) {
  const char* refused = nullptr;
  if (!named() || checkProfileName(name, refused)) return false;
  CheckupProfile& profile = list_[static_cast<size_t>(current)];
  if (pluginbase::utf16Equal(profile.name.data(), name)) return true;
  const int32_t other = profileIndexNamed(list_, name);
  if (other >= 1 && other != current) return false;
  const fs::path from = fileOf(profile.name.data()), to = fileOf(name);
  std::error_code ec;
  // An existing target is refused here because a file rename can replace it.
  if (from.empty() || to.empty() || fs::exists(to, ec)) return false;
  // The list follows the disk: a file that did not move keeps its name everywhere.
  fs::rename(from, to, ec);
  if (ec) return false;
  const std::u16string old(profile.name.data());
  pluginbase::copyWide64(name, profile.name.data());
  // The sort moves elements, after which the reference profile may denote another one; the copy
  // keeps the name to search for.
  const CheckupProfile renamed = profile;
  std::sort(list_.begin() + 1, list_.end(), [](const CheckupProfile& a, const CheckupProfile& b) {
    return std::u16string_view(a.name.data()) < std::u16string_view(b.name.data());
  });
  const std::vector<CheckupEntry> selection = edited.entries;
  choose(profileIndexNamed(list_, renamed.name.data()));
  for (size_t i = 0; i < selection.size() && i < edited.entries.size(); ++i)
    edited.entries[i].flag = selection[i].flag;
  if (old == manual.data()) storeName(manual, renamed.name.data());
  if (old == automatic.data()) storeName(automatic, renamed.name.data());
  return true;
}

bool ProfileEditor::deleteCurrent() {
  if (!named()) return false;
  const fs::path file = fileOf(list_[static_cast<size_t>(current)].name.data());
  std::error_code ec;
  // A file that is already gone makes remove return false, and the list then stays as it was.
  if (file.empty() || !fs::remove(file, ec) || ec) return false;
  const int32_t at = current;
  list_.erase(list_.begin() + at);
  // The next profile takes the deleted one's place, or the previous one if it was last. With only
  // slot 0 left, choose(0) falls back to an unnamed profile.
  choose(static_cast<size_t>(at) < list_.size() ? at : static_cast<int32_t>(list_.size()) - 1);
  return true;
}

}  // namespace pathmend
