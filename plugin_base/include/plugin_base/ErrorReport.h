// Reporting of the error codes that a plug-in returns to the host: silent codes,
// message look-up in string list 16050 and the host's error alert.
#pragma once

#include "host/HostTypes.h"

// String list of the error messages: pairs of a code key and its message.
inline constexpr int32_t kErrorStringList = 16050;
// Capacity of a message buffer (127 characters and the terminator).
inline constexpr int kErrorMessageCapacity = 128;

// True for the codes that are never shown (0 is not one of them).
bool isSilentError(HostErr code);

// Shows the code's message in the host's error alert, without a repeat window.
void reportHostError(HostPluginRef plugin, HostErr code);

// Finds the code's message in string list 16050 and copies it, unformatted, into
// `buffer` (kErrorMessageCapacity characters). Answers the buffer, or null when the
// list or the message is missing or the message is empty.
char* lookupErrorMessage(HostPluginRef plugin, HostErr code, char* buffer);

// The code's text for a message: four characters for codes above 0x4000, the decimal
// number otherwise. `out` holds at least 12 characters.
void formatErrorCode(HostErr code, char* out);
