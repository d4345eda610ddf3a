// Dotsmith's menu items beyond the shell's About and Learn, the select-effects action, the
// maker's web pages and the companion application's messages.
#pragma once

#include "host/ArtSuites.h"
#include "plugin_base/ProductShell.h"

namespace dotsmith {

inline constexpr const char* kProductIdentifier = "com.brivelgraphics.dotsmith";
inline constexpr const char* kSelectEffectsAction = "brivel_dotsmith_selecteffects";
inline constexpr const char* kSymbolVariantsKey = "StippleSymbolVariants";
inline constexpr const char* kSelectEffectsKey = "Dotsmith SelectLE";

// "Create Symbol Variants..." and "Dotsmith Effects" with their automatic enabling, and the
// action; the maker's Help items are added at start-up (they depend on what is registered).
void addMenuRows(pluginbase::ProductShell& shell);
void addMakerRows(pluginbase::ProductShell& shell);

// The art carries a Stipple or a Symbol Stipple effect in its appearance.
bool styleUsesDotsmithEffect(HostArtHandle art);
// Selects exactly the visible, unlocked art (ancestors too) that uses the module's effects.
void selectDotsmithEffects();
// Plays the action: 'code' 1 selects; answers the host's result of reading 'code'.
HostErr playSelectEffects(HostMessageData* message);

// Opens the maker's page of `path` with the tracking words, only when the host allows
// web access now.
void openWebPage(const char* path, const char* medium, const char* content);

// The envoy's handler of the companion application's messages.
int handleCompanionMessage(const char* source, const char* message);

}  // namespace dotsmith
