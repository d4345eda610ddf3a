#include "layoutengine/Parser.h"

#include <cctype>
#include <charconv>

namespace eve {

namespace {

bool identStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Reader {
 public:
  static constexpr int kMaxDepth = 200;

  Reader(std::string_view text, const std::string& name, const LookupProc& lookup,
         const AddViewProc& addView)
      : s_(text), name_(name), lookup_(lookup), addView_(addView) {}

  void layout() {
    skip();
    if (word() != "layout") fail(kLayoutSpecifierRequired);
    skip();
    if (word().empty()) fail("layout name required");
    expect('{');
    skip();
    if (word() != "view") fail("view specifier required");
    view(ViewPosition{}, 0);
    expect('}');
    skip();
    if (i_ < s_.size()) fail("end of layout expected");
  }

 private:
  [[noreturn]] void fail(const std::string& message) {
    throw StreamError(message, {{name_, line_}});
  }

  void advance() {
    char c = s_[i_++];
    if (c == '\n' || (c == '\r' && (i_ >= s_.size() || s_[i_] != '\n'))) ++line_;
  }

  void skip() {
    while (i_ < s_.size()) {
      char c = s_[i_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
        advance();
      } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
        while (i_ < s_.size() && s_[i_] != '\n' && s_[i_] != '\r') advance();
      } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') {
        advance();
        advance();
        while (i_ + 1 < s_.size() && !(s_[i_] == '*' && s_[i_ + 1] == '/')) advance();
        if (i_ + 1 >= s_.size()) fail("unterminated comment");
        advance();
        advance();
      } else {
        break;
      }
    }
  }

  bool peek(char c) {
    skip();
    return i_ < s_.size() && s_[i_] == c;
  }

  void expect(char c) {
    if (!peek(c)) fail(std::string("'") + c + "' expected");
    advance();
  }

  // An identifier at the current place, or empty.
  std::string word() {
    std::string w;
    if (i_ < s_.size() && identStart(s_[i_])) {
      while (i_ < s_.size() && identChar(s_[i_])) {
        w += s_[i_];
        advance();
      }
    }
    return w;
  }

  void view(ViewPosition parent, int depth) {
    // Views nest by recursion; a bound keeps a hostile text from exhausting the stack.
    if (depth > kMaxDepth) fail("layout nested too deeply");
    skip();
    ViewEvent e;
    e.line = line_;
    e.keyword = word();
    if (e.keyword.empty()) fail("view keyword expected");
    e.parent = parent;
    e.depth = depth;
    expect('(');
    if (!peek(')')) {
      for (;;) {
        skip();
        std::string name = word();
        if (name.empty()) fail("argument name expected");
        expect(':');
        e.arguments[name] = value();  // a repeated name keeps its last value
        if (peek(',')) {
          advance();
          continue;
        }
        break;
      }
    }
    expect(')');
    skip();
    if (peek(';')) {
      advance();
      addView_(e);
      return;
    }
    if (!peek('{')) fail("';' or '{' expected");
    advance();
    ViewPosition self = addView_(e);
    while (!peek('}')) {
      if (i_ >= s_.size()) fail("'}' expected");
      view(self, depth + 1);
    }
    advance();
  }

  Value value() {
    skip();
    if (i_ >= s_.size()) fail("value expected");
    char c = s_[i_];
    if (c == '"' || c == '\'') {
      std::string text;
      while (i_ < s_.size() && (s_[i_] == '"' || s_[i_] == '\'')) {
        char quote = s_[i_];
        advance();
        while (i_ < s_.size() && s_[i_] != quote) {
          text += s_[i_];
          advance();
        }
        if (i_ >= s_.size()) fail("unterminated string");
        advance();
        skip();
      }
      return Value(std::move(text));
    }
    if (c == '-' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
      std::size_t start = i_;
      if (c == '-') advance();
      bool digits = false;
      while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
        advance();
        digits = true;
      }
      if (i_ < s_.size() && s_[i_] == '.') {
        advance();
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
          advance();
          digits = true;
        }
      }
      if (!digits) fail("number expected");
      double v = 0;
      auto r = std::from_chars(s_.data() + start, s_.data() + i_, v);
      if (r.ec != std::errc() || r.ptr != s_.data() + i_) fail("number expected");
      return Value(v);
    }
    std::string name = word();
    if (name.empty()) fail("value expected");
    if (name == "true") return Value(true);
    if (name == "false") return Value(false);
    if (name == "empty") return Value();
    return lookup_ ? lookup_(name) : Value();
  }

  std::string_view s_;
  std::size_t i_ = 0;
  int line_ = 1;
  const std::string& name_;
  const LookupProc& lookup_;
  const AddViewProc& addView_;
};

}  // namespace

void parseLayout(std::string_view text, const std::string& positionName, const LookupProc& lookup,
                 const AddViewProc& addView) {
  Reader(text, positionName, lookup, addView).layout();
}

std::string describe(const StreamError& e) {
  std::string s = e.what();
  s += "\n";
  for (const LinePosition& p : e.positions()) s += "Line: " + std::to_string(p.line) + "\n";
  return s;
}

}  // namespace eve
