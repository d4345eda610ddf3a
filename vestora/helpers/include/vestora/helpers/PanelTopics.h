// Vestora's identity in documentation requests and the help topics of its panels.
#pragma once

namespace vestora {

inline constexpr const char* kVestoraIdentifier = "com.brivelgraphics.vestora";

// The help topic of each of the seven product panels by the name it is created under
// ("Vestora", "QX Architect", "QX Curvature Visualizer", "QX Block Shadow", "QX Offset",
// "QX Splatter", "Live Effect Parameter Editor"); null for any other name.
const char* helpTopicOfPanel(const char* panelName);

}  // namespace vestora
