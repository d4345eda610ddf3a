// Plug-in groups ("AI Plugin Group Suite") and expansion into plain art ("AI Expand
// Suite"). A plug-in group is art of type hostart::kPluginGroup that a module's group kind
// owns: its edit art (a group the user's editing goes into, kept with the art) and its
// result art (the group that is drawn), which the owner makes again from the edit art when
// the host sends "AI Plugin Group"/"AI Update".
//
// Positions are part of the interface: never reorder.
#pragma once

#include <cstddef>

#include "host/DocumentTypes.h"
#include "host/HostMessages.h"
#include "host/Notifiers.h"
#include "host/SuiteCommon.h"

struct HostPluginGroupRec;
using HostPluginGroupHandle = HostPluginGroupRec*;

struct HostAddPluginGroupData {
  int32_t major, minor;
  const char* description;
};

namespace hostmsg {
inline constexpr const char* kPluginGroup = "AI Plugin Group";
inline constexpr const char* kPluginGroupUpdate = "AI Update";
}  // namespace hostmsg

// "AI Update": make the result art of `art` from its edit art.
struct HostPluginGroupMessage {
  HostMessageData d;
  HostPluginGroupHandle entry;
  HostArtHandle art;
};

// ---- "AI Plugin Group Suite" 6
struct HostPluginGroupSuite {
  static constexpr const char* kName = host::suite::kPluginGroup;
  static constexpr int32_t kVersion = 6;
  HostErr (*AddAIPluginGroup)(HostPluginRef self, const char* name,
                              const HostAddPluginGroupData* data, int32_t options,
                              HostPluginGroupHandle* entry);  // 0
  // Makes plug-in group art of `art` (type kPluginGroup, new or emptied): empty edit and
  // result art, owned by `entry`.
  HostErr (*UseAIPluginGroup)(HostArtHandle art, HostPluginGroupHandle entry);  // 1
  HostErr (*GetAIPluginGroupName)(HostPluginGroupHandle entry, const char** name);  // 2
  HostErr (*GetAIPluginGroupVersion)(HostPluginGroupHandle entry, int32_t* major,
                                     int32_t* minor);  // 3
  HostErr (*GetAIPluginGroupDescription)(HostPluginGroupHandle entry,
                                         const char** description);  // 4
  HostErr (*GetAIPluginGroupOptions)(HostPluginGroupHandle entry, int32_t* options);  // 5
  HostErr (*GetAIPluginGroupPlugin)(HostPluginGroupHandle entry, HostPluginRef* plugin);  // 6
  HostErr (*CountAIPluginGroups)(int32_t* count);  // 7
  HostErr (*GetNthAIPluginGroup)(int32_t n, HostPluginGroupHandle* entry);  // 8
  HostErr (*GetPluginArtName)(HostArtHandle art, const char** name);  // 9
  HostErr (*GetPluginArtPluginGroup)(HostArtHandle art, HostPluginGroupHandle* entry);  // 10
  HostErr (*GetPluginArtEditArt)(HostArtHandle art, HostArtHandle* editArt);  // 11
  HostErr (*GetPluginArtResultArt)(HostArtHandle art, HostArtHandle* resultArt);  // 12
  // Sends "AI Update" to the owner now (the result is made again before this returns).
  HostErr (*MarkPluginArtDirty)(HostArtHandle art);  // 13
  // The plug-in art's own data: a block of bytes kept with the art (saved, copied with
  // it, part of undo). A new block is empty; a longer count adds zero bytes, a shorter one
  // cuts. A range must lie within the block (kBadParameter otherwise).
  HostErr (*GetPluginArtDataCount)(HostArtHandle art, uint32_t* count);  // 14
  HostErr (*SetPluginArtDataCount)(HostArtHandle art, uint32_t count);  // 15
  HostErr (*GetPluginArtDataRange)(HostArtHandle art, void* data, uint32_t index,
                                   uint32_t count);  // 16
  HostErr (*SetPluginArtDataRange)(HostArtHandle art, const void* data, uint32_t index,
                                   uint32_t count);  // 17
  HostProc reserved18[14];  // 18-31
};
static_assert(sizeof(HostPluginGroupSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostPluginGroupSuite, MarkPluginArtDirty) == 13 * sizeof(HostProc));
static_assert(offsetof(HostPluginGroupSuite, SetPluginArtDataRange) == 17 * sizeof(HostProc));

// ---- "AI Expand Suite" 4
struct HostExpandSuite {
  static constexpr const char* kName = host::suite::kExpand;
  static constexpr int32_t kVersion = 4;
  // Turns the art into plain art in its place: art with live effects into the output of
  // its effects, a plug-in group into its result art; with flag 0x2 a text frame into its
  // glyph outlines, with 0x40 a symbol instance into its artwork, with 0x4 a stroked path
  // or compound path into its stroke's area filled with the stroke's paint (grouped above
  // the art's fill when it has one; dashes outlined as a solid stroke). Asked to expand a
  // pattern paint (0x8) it answers kNotHandled and changes nothing (this stand-in cannot).
  // Other art stays as it is; `steps` is not used.
  HostErr (*Expand)(HostArtHandle art, int32_t flags, int32_t steps);  // 0
  HostProc reserved1[31];  // 1-31
};
static_assert(sizeof(HostExpandSuite) == 32 * sizeof(HostProc));
