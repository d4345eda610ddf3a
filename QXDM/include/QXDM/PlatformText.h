// Narrow text of the ADM interface is in the system code page; the windows and the host
// take UTF-16. The conversions between the two.
#pragma once

#include <string>

namespace QXDM {

// Narrow text to UTF-16; null or empty text, or text that does not convert, gives "".
std::u16string widenPlatformText(const char* text);
// UTF-16 to narrow text; "" when the text does not convert.
std::string narrowPlatformText(const std::u16string& text);

}  // namespace QXDM
