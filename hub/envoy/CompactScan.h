// A one-pass look at an outgoing message: whether its text is already exactly what the
// link writes (compact JSON, the members of every object in ascending key order), so
// that the relay can pass the caller's bytes on without parsing and re-serialising them,
// and where its header's recipient stands.
#pragma once

#include <string_view>

namespace envoy {

struct CompactScan {
  // The text is one JSON object that parsing and compact re-serialising would give back
  // byte for byte. False also for texts that are valid but written otherwise (spaces,
  // members out of order, escapes the writer does not make, numbers with a fraction or
  // an exponent, very deep nesting); those take the parse.
  bool compact = false;
  // With compact: the object has an object "header" whose "recipient" is a string.
  bool stringRecipient = false;
  // With stringRecipient: that string is exactly "ui".
  bool ui = false;
  // With compact, for the envelope of incoming messages: the object has a member
  // "header", which is an object, whose member "recipient" is written as `recipient`
  // (of any type; empty when absent); the object has a member "recipient" of its own.
  bool header = false;
  bool headerObject = false;
  std::string_view recipient;
  bool topRecipient = false;
  // With compact: some string of the text, a key or a value, is exactly "asset_change".
  bool assetChangeString = false;
};

CompactScan scanCompact(std::string_view text);

}  // namespace envoy
