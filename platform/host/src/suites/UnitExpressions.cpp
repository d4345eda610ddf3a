// The host's evaluator of typed numbers: decimal numbers with an optional unit, combined
// with + - * / and parentheses, answered in the field's units.
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "qxhost/UI.h"

namespace qxhost::ui {
namespace {

// Points per unit of the length codes the host knows (0 for codes that are not lengths).
double lengthFactor(int32_t units) {
  switch (units) {
    case 1: return 1.0;  // points
    case 2: return 72.0;  // inches
    case 3: return 72.0 / 25.4;  // millimetres
    case 4: return 720.0 / 25.4;  // centimetres
    case 5: return 12.0;  // picas
    case 8:
    case 12: return 18.0 / 25.4;  // quarter millimetres
    case 10: return 1.0;  // pixels
    case 13: return 72.0;  // feet and inches, counted in inches
    case 14: return 72000.0 / 25.4;  // metres
    case 15: return 2592.0;  // yards
    case 16: return 864.0;  // feet
    default: return 0.0;
  }
}

// Unit words a number may carry, with the unit code they stand for.
struct UnitWord {
  std::string_view word;
  int32_t units;
};
constexpr UnitWord kUnitWords[] = {
    {"pt", 1}, {"in", 2},  {"inch", 2}, {"inches", 2}, {"\"", 2},  {"mm", 3},
    {"cm", 4}, {"pc", 5},  {"p", 5},    {"%", 6},      {"deg", 7}, {"\xC2\xB0", 7},
    {"q", 8},  {"px", 10}, {"m", 14},   {"yd", 15},    {"ft", 16}, {"'", 16},
};

// A value while it is evaluated: in the field's units, and whether a unit was typed (a
// plain number is a count when it multiplies or divides).
struct Term {
  double value;
  bool measured;
};

class Parser {
 public:
  Parser(std::string_view text, int32_t units) : text_(text), units_(units) {}

  std::optional<double> run() {
    std::optional<Term> t = sum(0);
    skipSpace();
    if (!t || at_ != text_.size() || !std::isfinite(t->value)) return std::nullopt;
    return t->value;
  }

 private:
  static constexpr int kMaxDepth = 32;

  void skipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool take(char c) {
    skipSpace();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  std::optional<Term> sum(int depth) {
    std::optional<Term> left = product(depth);
    while (left) {
      bool plus = take('+');
      if (!plus && !take('-')) break;
      std::optional<Term> right = product(depth);
      if (!right) return std::nullopt;
      left->value += plus ? right->value : -right->value;
      left->measured = left->measured || right->measured;
    }
    return left;
  }

  std::optional<Term> product(int depth) {
    std::optional<Term> left = factor(depth);
    while (left) {
      bool times = take('*');
      if (!times && !take('/')) break;
      std::optional<Term> right = factor(depth);
      if (!right) return std::nullopt;
      if (times) {
        if (left->measured && right->measured) return std::nullopt;  // an area
        left->value *= right->value;
        left->measured = left->measured || right->measured;
      } else {
        if (right->value == 0.0 || (right->measured && !left->measured)) return std::nullopt;
        left->value /= right->value;
        left->measured = left->measured && !right->measured;
      }
    }
    return left;
  }

  std::optional<Term> factor(int depth) {
    if (depth > kMaxDepth) return std::nullopt;
    if (take('-')) {
      std::optional<Term> t = factor(depth + 1);
      if (t) t->value = -t->value;
      return t;
    }
    if (take('+')) return factor(depth + 1);
    if (take('(')) {
      std::optional<Term> t = sum(depth + 1);
      if (!t || !take(')')) return std::nullopt;
      return t;
    }
    return number();
  }

  // Digits with an optional fraction and exponent (no hexadecimal, no names of infinity or
  // not-a-number), then an optional unit.
  std::optional<Term> number() {
    skipSpace();
    size_t start = at_;
    auto digits = [&] {
      size_t from = at_;
      while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
      return at_ - from;
    };
    size_t whole = digits();
    size_t fraction = 0;
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      fraction = digits();
    }
    if (whole + fraction == 0) return std::nullopt;
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      size_t mark = at_++;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (digits() == 0) at_ = mark;  // "2e" is not an exponent
    }
    double v = 0;
    auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + at_, v);
    if (ec != std::errc() || end != text_.data() + at_) return std::nullopt;
    return unit(v);
  }

  std::optional<Term> unit(double v) {
    skipSpace();
    size_t end = at_;
    while (end < text_.size() && !std::isspace(static_cast<unsigned char>(text_[end])) &&
           std::string_view("+-*/()").find(text_[end]) == std::string_view::npos)
      ++end;
    std::string word(text_.substr(at_, end - at_));
    if (word.empty()) return Term{v, false};
    for (char& c : word) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const UnitWord& u : kUnitWords) {
      if (u.word != word) continue;
      at_ = end;
      double from = lengthFactor(u.units), to = lengthFactor(units_);
      if (from > 0 && to > 0) return Term{v * from / to, true};
      if (u.units == units_) return Term{v, true};  // percent or degrees in their own field
      return std::nullopt;  // a unit the field cannot take
    }
    return std::nullopt;
  }

  std::string_view text_;
  int32_t units_;
  size_t at_ = 0;
};

}  // namespace

bool evaluateUnitExpression(std::string_view text, int32_t units, double* value) {
  std::optional<double> v = Parser(text, units).run();
  if (!v || !value) return false;
  *value = *v;
  return true;
}

}  // namespace qxhost::ui
