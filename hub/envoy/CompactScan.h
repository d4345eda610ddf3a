// A one-pass look at a message: whether its text is valid JSON written without spaces
// and unusual escapes (readable), so that the relay can pass the caller's bytes on
// without parsing and re-serialising them, whether it is even exactly what the link's
// writer makes (compact), and where its header's recipient stands.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace envoy {

struct CompactScan {
  // The text is one JSON object that parsing and compact re-serialising would give back
  // byte for byte. False also for texts that are valid but written otherwise (spaces,
  // members out of order, escapes the writer does not make, numbers with a fraction or
  // an exponent, very deep nesting); those take the parse.
  bool compact = false;
  // The text is one JSON object written without spaces and escapes the writer does not
  // make, perhaps with members out of key order (but not twice "header", "recipient" or
  // the header's "recipient") and numbers spelt otherwise (a fraction, an exponent);
  // always with compact. The facts below hold with readable.
  bool readable = false;
  // With readable: the object has an object "header" whose "recipient" is a string.
  bool stringRecipient = false;
  // With stringRecipient: that string is exactly "ui".
  bool ui = false;
  // With readable, for the envelope of incoming messages: the object has a member
  // "header", which is an object, whose member "recipient" is written as `recipient`
  // (of any type; empty when absent); the object has a member "recipient" of its own.
  bool header = false;
  bool headerObject = false;
  std::string_view recipient;
  bool topRecipient = false;
  // With readable: some string of the text, a key or a value, is exactly "asset_change".
  bool assetChangeString = false;
};

CompactScan scanCompact(std::string_view text);

// The shape of a readable text: its bytes, with the contents of its member values that are
// plain strings left open, and every number, true, false and null (a "recipient" member's
// value excepted). A text of the same shape (the same bytes outside those values, each
// string's contents a string the writer leaves as it is with no escape and other than
// "asset_change", each other open value a number, true, false or null) scans as the text
// it was learnt from: the same structure and keys, the same recipients, no asset change
// string where the learnt text had none. (A number or literal where another stood cannot
// make "tray" or "ui" appear in a recipient's written form: none holds an 'i' or a 'y'.) Streams of
// one kind of message then take one compare of their fixed bytes and one look for the end of each
// open string instead of the scan. A short text of the learnt one's length (its open strings as
// long as the learnt ones: fixed-width numbers, names, ids, times) is compared whole, 16 bytes at a
// time (32 where the processor has them), the open bytes only looked at for a special byte.
class CompactShape {
 public:
  // Texts whose fixed bytes are more than this are not kept.
  static constexpr std::size_t kMaxFixedBytes = 4096;
  // Texts of the learnt one's length are compared whole up to this length (from 16 bytes
  // on); longer ones pass over their open strings faster run by run.
  static constexpr std::size_t kMaxWholeBytes = 256;
  // `text` must scan readable. Answers false (and holds no shape) when the fixed bytes
  // would be more than kMaxFixedBytes.
  bool learn(std::string_view text);
  bool matches(std::string_view text) const { return matchesWhole(text) || matchesRuns(text); }
  // The two ways of matches: the whole compare, for texts of the learnt one's length (when
  // it is kept for this shape), and the compare run by run, for texts of any length.
  bool matchesWhole(std::string_view text) const {
    return text.size() == whole_.size() && wholeCompare_ && sameFirst16(text.data()) &&
           wholeCompare_(text.data(), whole_.data(), open_.data(), low_.data(), high_.data(),
                         whole_.size()) &&
           (wholeScalars_.empty() || wholeScalarsHold(text));
  }
  bool matchesRuns(std::string_view text) const;
  // Whether a shape learnt from a text of this length would keep the whole compare.
  static bool wholeFor(std::size_t size) {
#if defined(__SSE2__)
    return size >= 16 && size <= kMaxWholeBytes;
#else
    (void)size;
    return false;
#endif
  }
  bool empty() const { return runs_.empty(); }
  void clear();

 private:
  static constexpr std::size_t kRunPadding = 16;
  std::string fixed_;  // the fixed runs, one after the other, and kRunPadding bytes
  // An open string's contents lie between two runs, the first ending with its opening
  // quote and the next starting with its closing one; an open number or literal between
  // a run ending with ':', '[' or ',' and one starting with ',', ']' or '}'.
  struct Run {
    std::uint32_t offset;  // in fixed_
    std::uint32_t length;
    std::uint32_t after;  // the fixed bytes of the runs after this one
    bool scalar;  // the open value after this run is a number or literal
  };
  std::vector<Run> runs_;
  // For the whole compare (empty when the learnt text is too short or too long for it, or
  // has an open string of the length of "asset_change"): the learnt text, and 0xff at each
  // byte of its open values; for the digits of its integers, the least and the greatest
  // byte each may be (elsewhere 0 and 0xff).
  std::string whole_;
  std::string open_;
  std::string low_, high_;
  // The whole compare for the processor (set with whole_): whether the n bytes of a text
  // are the learnt ones but where open, plain there, and within the digits' bounds.
  using WholeCompare = bool (*)(const char* text, const char* whole, const char* open,
                                const char* low, const char* high, std::size_t n);
  WholeCompare wholeCompare_ = nullptr;
  // The numbers (but the integers) and literals of the learnt text where the whole compare
  // left them open: each must be one again, exactly as wide.
  struct WholeScalar {
    std::uint32_t at, length;
  };
  std::vector<WholeScalar> wholeScalars_;
  bool wholeScalarsHold(std::string_view text) const;
  // The first 16 bytes of a text of the learnt length (at least 16) are the learnt ones
  // where fixed: most texts of another kind but the same length differ there, and are
  // told apart without the call.
  bool sameFirst16(const char* text) const {
    std::uint64_t t[2], w[2], o[2];
    std::memcpy(t, text, 16);
    std::memcpy(w, whole_.data(), 16);
    std::memcpy(o, open_.data(), 16);
    return (((t[0] ^ w[0]) & ~o[0]) | ((t[1] ^ w[1]) & ~o[1])) == 0;
  }
};

}  // namespace envoy
