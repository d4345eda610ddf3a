/*
 * Turns the stored preferences into the entries of a checkup profile, pairing each operation
 * number with the options that tune it. checkAllIssuesProfile makes one entry per number below
 * kCheckupKindCount and has profileEntryFromOptions fill each one after the first, so an entry's
 * index equals its operation number. The parameters are copies: a later change to the preferences
 * does not reach a profile already built.
 */
#include "pathmend/shell/CheckupProfile.h"

#include "pathmend/shell/Pathmend.h"

namespace pathmend {

// An operation without a case gets its number only, and its parameters stay as the caller left
// them.
void profileEntryFromOptions(const PathmendPreferences& options, int32_t operation,
                             CheckupEntry& entry) {
  entry.operation = operation;
  auto flag = [](bool on) { return on ? 1.0 : 0.0; };
  switch (operation) {
    case 1:
      entry.parameters[0] = flag(options.unneededIgnoreBlends);
      entry.parameters[1] = options.unneededPointTol;
      break;
    case 2: entry.parameters[0] = options.redundantPointTol; break;
    case 4:
    case 9: entry.parameters[0] = flag(options.textBoundsByOutline); break;
    case 7: entry.parameters[0] = flag(options.unpaintedIgnoreBlends); break;
    case 8: entry.parameters[0] = flag(options.duplicateArtPathGeometryOnly); break;
    case 13:
      entry.parameters[0] = flag(options.textBoundsByOutline);
      entry.parameters[1] = flag(options.unusedArtboardsIncludeDup);
      break;
    case 14: entry.parameters[0] = options.shortHandleTol; break;
    case 15: entry.parameters[0] = options.openPathTol; break;
    case 17: entry.parameters[0] = options.coincidentPointTol; break;
    // Slot order matters here: the angle tolerance comes first, then the same point tolerance that
    // operation 17 holds in slot 0.
    case 18:
      entry.parameters[0] = options.axisAlignTol;
      entry.parameters[1] = options.coincidentPointTol;
      break;
    case 20: entry.parameters[0] = options.smoothPointTol; break;
    case 21: entry.parameters[0] = options.unnecessaryHandleTol; break;
    default: break;
  }
}

CheckupProfile checkAllIssuesProfile(const PathmendPreferences& options) {
  CheckupProfile profile;
  storeName(profile.name, kCheckAllIssues);
  profile.entries.resize(kCheckupKindCount);
  // Entry 0 takes no options, so the loop starts at 1.
  profile.entries[0].operation = 0;
  for (int32_t n = 1; n < kCheckupKindCount; ++n)
    profileEntryFromOptions(options, n, profile.entries[static_cast<size_t>(n)]);
  return profile;
}

}  // namespace pathmend
