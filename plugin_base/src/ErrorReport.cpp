/*
 * Shows an alert for a host error unless the code is on the silent list or has no message. The
 * messages come from a string list that alternates keys and texts: keys at odd indexes from 1,
 * each followed by its text. reportHostError finds the text by key, puts the code into it and
 * hands it to the dialog manager.
 */
#include "plugin_base/ErrorReport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plugin_base/DialogManagerSeam.h"

namespace {

// The closing 0 ends the search in isSilentError, so new codes must go before it.
constexpr HostErr kSilentErrors[] = {
    hostCode("FMT?"),
    hostCode("RFSE"),
    hostCode("AFTR"),
    hostCode("VALD"),
    hostCode("MOOT"),
    hostCode("TRSH"),
    hostCode("CHEK"),
    hostCode("CHIT"),
    hostCode("TLTK"),
    hostCode("pFls"),
    hostCode("S!Fd"),
    hostCode("!Acq"),
    hostCode("dsRP"),
    hostCode("skpE"),
    hostCode("DONE"),
    hostCode("STOP"),
    361,
    0,
};

constexpr int kKeyCapacity = 10;

bool readEntry(HostPluginRef plugin, int32_t index, char* buffer, int32_t capacity) {
  buffer[0] = '\0';
  HostErr err = pbdm::getIndexString(plugin, kErrorStringList, index, buffer, capacity);
  // Terminated here as well, so a full buffer or a failed read still leaves a proper string.
  buffer[capacity - 1] = '\0';
  return err == 0;
}

// A key that begins with '-' or a digit is a decimal number, any other key the
// four-character code of its first four characters.
HostErr keyCode(const char* key) {
  if (key[0] == '-' || (key[0] >= '0' && key[0] <= '9'))
    return static_cast<HostErr>(std::strtol(key, nullptr, 10));
  uint32_t code = 0;
  // Once the terminator is met the remaining places are filled with zeros and nothing beyond it is
  // read. The key "AB" gives 0x41420000.
  bool ended = false;
  for (int i = 0; i < 4; ++i) {
    unsigned char c = ended ? 0 : static_cast<unsigned char>(key[i]);
    if (c == 0) ended = true;
    code = (code << 8) | c;
  }
  return static_cast<HostErr>(code);
}

// Finds the index of the code's message entry; 0 when the list is missing.
int32_t findMessageEntry(HostPluginRef plugin, HostErr code) {
  char key[kKeyCapacity];
  if (!readEntry(plugin, 1, key, kKeyCapacity)) return 0;
  for (int32_t index = 1;; index += 2) {
    // An empty key ends the list, and the text just before it serves as the default for unknown
    // codes. With keys at 1 and 3 and an empty one at 5, the result is 4. A failed read of entry 5
    // gives the same 4.
    if (key[0] == '\0') return index == 1 ? 0 : index - 1;
    if (keyCode(key) == code) return index + 1;
    if (!readEntry(plugin, index + 2, key, kKeyCapacity)) return index + 1;
  }
}

// Puts the code's text in place of the message's string placeholder ("%s"; "%%" is a
// percent sign). The message comes from resources and is never used as a format.
void formatMessage(const char* message, const char* codeText, char* out, size_t capacity) {
  size_t n = 0;
  bool substituted = false;
  auto put = [&](char c) {
    // Keeps one place free for the terminator; text that does not fit is dropped.
    if (n + 1 < capacity) out[n++] = c;
  };
  for (const char* p = message; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == '%') {
      put('%');
      ++p;
    } else if (p[0] == '%' && p[1] == 's' && !substituted) {
      for (const char* t = codeText; *t != '\0'; ++t) put(*t);
      substituted = true;
      ++p;
    } else {
      put(*p);
    }
  }
  out[n] = '\0';
}

}  // namespace

bool isSilentError(HostErr code) {
  for (const HostErr* p = kSilentErrors; *p != 0; ++p)
    if (*p == code) return true;
  return false;
}

void formatErrorCode(HostErr code, char* out) {
  // 0x53544F50 is written as "STOP", while 361 and negative codes are written in decimal. The
  // buffer needs 12 bytes, for "-2147483648" and its terminator.
  if (code >= 0x4001) {
    const auto u = static_cast<uint32_t>(code);
    out[0] = static_cast<char>(u >> 24);
    out[1] = static_cast<char>(u >> 16);
    out[2] = static_cast<char>(u >> 8);
    out[3] = static_cast<char>(u);
    out[4] = '\0';
  } else {
    std::snprintf(out, 12, "%d", static_cast<int>(code));
  }
}

// The result is the caller's buffer, which must hold kErrorMessageCapacity characters, or null
// when there is no text to show.
char* lookupErrorMessage(HostPluginRef plugin, HostErr code, char* buffer) {
  int32_t entry = findMessageEntry(plugin, code);
  if (entry == 0) return nullptr;
  if (!readEntry(plugin, entry, buffer, kErrorMessageCapacity) || buffer[0] == '\0') return nullptr;
  return buffer;
}

void reportHostError(HostPluginRef plugin, HostErr code) {
  if (isSilentError(code)) return;
  char message[kErrorMessageCapacity];
  if (lookupErrorMessage(plugin, code, message) == nullptr) return;
  char text[kErrorMessageCapacity];
  // Only messages shorter than 120 characters get the code put in; longer ones are shown as they
  // stand, with any "%s" left in place.
  if (std::strlen(message) < 120) {
    char codeText[12];
    formatErrorCode(code, codeText);
    formatMessage(message, codeText, text, sizeof text);
  } else {
    std::memcpy(text, message, sizeof text);
  }
  pbdm::errorAlert(text);
}
