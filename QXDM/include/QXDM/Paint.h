// Buffered painting: a paint message becomes one call of the window's draw on the shared
// offscreen buffer, which is then copied to the target in one block.
#pragma once

#include <windows.h>

namespace QXDM {
class HWNDBased;

void paintWindowBuffered(HDC target, const RECT& client, HWNDBased* window);
void printWindowBuffered(HDC target, const RECT& client, HWNDBased* window);

}  // namespace QXDM
