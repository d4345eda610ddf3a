// Numbers with units: value to text and the grammar of typed numbers.
#include "QXDM/Units.h"

#include <boost/optional.hpp>
#include <boost/spirit/home/x3.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace QXDM {

// ---------------------------------------------------------------- unit table

namespace {
struct UnitInfo {
  double factor;
  const char* suffix;
};

constexpr UnitInfo kUnits[] = {
    {1.0, ""},  // 0 none
    {1.0, " pt"},  // 1 points
    {72.0, " in"},  // 2 inches
    {72.0 / 25.4, " mm"},  // 3 millimetres
    {720.0 / 25.4, " cm"},  // 4 centimetres
    {12.0, ""},  // 5 picas (two-part form)
    {1.0, "%"},  // 6 percent
    {1.0, "\xB0"},  // 7 degrees
    {18.0 / 25.4, ""},  // 8 quarter millimetres
    {1.0, ""},  // 9
    {1.0, " px"},  // 10 pixels
    {1.0, ""},  // 11
    {18.0 / 25.4, ""},  // 12 quarter millimetres
    {864.0, ""},  // 13 feet and inches (two-part form)
    {72000.0 / 25.4, " m"},  // 14 metres
    {2592.0, " yd"},  // 15 yards
    {864.0, " ft"},  // 16 feet
};
constexpr int32_t kUnitCount = static_cast<int32_t>(sizeof(kUnits) / sizeof(kUnits[0]));
}  // namespace

double pointsPerUnit(int32_t units) {
  return units >= 0 && units < kUnitCount ? kUnits[units].factor : 1.0;
}

const char* unitSuffix(int32_t units) {
  return units >= 0 && units < kUnitCount ? kUnits[units].suffix : "";
}

bool isLengthUnit(int32_t units) {
  return units >= 0 && units <= 16 && ((0x1F53Eu >> units) & 1u) != 0;
}

// ---------------------------------------------------------------- expression tree

struct NumericExpression::Binary {
  Op op;
  NumericExpression left;
  NumericExpression right;
};

NumericExpression::NumericExpression(Op op, NumericExpression left, NumericExpression right)
    : node_(std::make_unique<Binary>(Binary{op, std::move(left), std::move(right)})) {}

NumericExpression::NumericExpression() = default;
NumericExpression::NumericExpression(UnitValue v) : node_(v) {}
NumericExpression::NumericExpression(const NumericExpression& other) { *this = other; }
NumericExpression::NumericExpression(NumericExpression&&) noexcept = default;
NumericExpression& NumericExpression::operator=(NumericExpression&&) noexcept = default;
NumericExpression::~NumericExpression() = default;

NumericExpression& NumericExpression::operator=(const NumericExpression& other) {
  if (this == &other) return *this;
  if (auto* v = std::get_if<UnitValue>(&other.node_)) node_ = *v;
  else if (auto* b = std::get_if<std::unique_ptr<Binary>>(&other.node_))
    node_ = std::make_unique<Binary>(**b);
  else node_ = std::monostate{};
  return *this;
}

namespace {

[[noreturn]] void fail(const char* why) { throw std::domain_error(why); }

UnitValue combine(NumericExpression::Op op, UnitValue l, UnitValue r) {
  using Op = NumericExpression::Op;
  const bool additive = op == Op::Sum || op == Op::Difference;
  const int32_t a = l.units, b = r.units;
  auto plain = [&](int32_t units) {
    switch (op) {
      case Op::Sum: return UnitValue{l.value + r.value, units};
      case Op::Difference: return UnitValue{l.value - r.value, units};
      case Op::Product: return UnitValue{l.value * r.value, units};
      case Op::Quotient: return UnitValue{l.value / r.value, units};
    }
    fail("operator");
  };
  if (op == Op::Quotient && std::fabs(r.value) < 1e-8) fail("divisor too small");
  if (a == 0 && b == 0) return plain(0);
  if (additive && isLengthUnit(a) && isLengthUnit(b)) {
    if (a == b) return plain(a);
    double rr = r.value * pointsPerUnit(b) / pointsPerUnit(a);
    return UnitValue{op == Op::Sum ? l.value + rr : l.value - rr, a};
  }
  if (a == kUnitsPercent) return plain(kUnitsPercent);
  if (b == kUnitsPercent) {
    const double f = r.value * 0.01;
    switch (op) {
      case Op::Sum: return UnitValue{(1 + f) * l.value, a};
      case Op::Difference: return UnitValue{(1 - f) * l.value, a};
      case Op::Product: return UnitValue{f * l.value, a};
      case Op::Quotient:
        // The percentage is the divisor here: it gets the same test as any divisor.
        if (std::fabs(f) < 1e-8) fail("divisor too small");
        return UnitValue{l.value / f, a};
    }
  }
  if (a == b) return plain(a);
  if (a == 0) return plain(b);
  if (b != 0) fail("units do not combine");
  return plain(a);
}

}  // namespace

UnitValue NumericExpression::evaluate() const {
  if (auto* v = std::get_if<UnitValue>(&node_)) return *v;
  if (auto* b = std::get_if<std::unique_ptr<Binary>>(&node_)) {
    UnitValue l = (*b)->left.evaluate();
    UnitValue r = (*b)->right.evaluate();
    return combine((*b)->op, l, r);
  }
  fail("empty expression");
}

// ---------------------------------------------------------------- grammar

namespace {
namespace x3 = boost::spirit::x3;

// Typed text is brought to one byte per character before parsing: ASCII stays, the degree
// sign (wide text only) becomes a marker byte, and every other character, control
// characters but tab, line feed and carriage return included, a byte that no rule accepts.
constexpr char kNoMatch = '\x01';
constexpr char kDegree = '\x02';

char mapAscii(unsigned c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
  return c == '\t' || c == '\n' || c == '\r' ? static_cast<char>(c) : kNoMatch;
}

std::string normalise(const char* text) {
  std::string s;
  for (const char* p = text; *p; ++p) s.push_back(mapAscii(static_cast<unsigned char>(*p)));
  return s;
}

std::string normalise(const char16_t* text) {
  std::string s;
  for (const char16_t* p = text; *p; ++p) {
    s.push_back(*p == 0xB0 ? kDegree : mapAscii(*p));
  }
  return s;
}

bool nestingWithinLimit(const std::string& s) {
  int depth = 0;
  for (char c : s) {
    if (c == '(' && ++depth > kMaxParenthesisDepth) return false;
    if (c == ')' && depth > 0) --depth;
  }
  return true;
}

// Digits accumulate as sum * 10 + digit; fraction digits add digit * w with w from 0.1,
// multiplied by 0.1 after each digit.
template <class It>
double numberFromText(It first, It last) {
  double sum = 0.0;
  It p = first;
  for (; p != last && *p >= '0' && *p <= '9'; ++p) sum = sum * 10 + (*p - '0');
  if (p != last) ++p;  // the separator
  double w = 0.1;
  for (; p != last; ++p) {
    sum += (*p - '0') * w;
    w *= 0.1;
  }
  return sum;
}

const auto ws = x3::omit[*x3::char_(" \t\n\r")];
const auto sep = x3::char_(".,");
const auto digit = x3::char_('0', '9');

const auto setNumber = [](auto& ctx) {
  const auto& range = x3::_attr(ctx);
  x3::_val(ctx) = numberFromText(range.begin(), range.end());
};
const x3::rule<struct unsignedNumberTag, double> unsignedNumber = "unsigned number";
const auto unsignedNumber_def = x3::raw[(+digit >> -(sep >> *digit)) | (sep >> +digit)][setNumber];

// A unit keyword with the second part that picas and feet may carry. The attribute is
// (units, value added to the number); the value is added in the operand's action.
struct UnitTail {
  int32_t units = 0;
  double extra = 0.0;  // second part already divided by 12
};

const auto unitOnly = [](int32_t u) {
  return [u](auto& ctx) { x3::_val(ctx) = UnitTail{u, 0.0}; };
};
const auto picas = [](auto& ctx) {
  const boost::optional<double>& pts = x3::_attr(ctx);
  x3::_val(ctx) = UnitTail{kUnitsPicas, pts ? *pts / 12 : 0.0};
};
const auto feet = [](auto& ctx) {
  const boost::optional<double>& inches = x3::_attr(ctx);
  x3::_val(ctx) = inches ? UnitTail{kUnitsFeetInches, *inches / 12} : UnitTail{kUnitsFeet, 0.0};
};

const auto inchKeyword = x3::no_case[x3::lit("in")] | x3::lit('"');
const x3::rule<struct unitTailTag, UnitTail> unitTail = "unit";
const auto unitTail_def =
    x3::lit(kDegree)[unitOnly(kUnitsDegrees)] | x3::no_case[x3::lit("pt")][unitOnly(kUnitsPoints)] |
    x3::no_case[x3::lit("px")][unitOnly(kUnitsPixels)] |
    x3::no_case[x3::lit("in")][unitOnly(kUnitsInches)] | x3::lit('"')[unitOnly(kUnitsInches)] |
    x3::no_case[x3::lit("mm")][unitOnly(kUnitsMillimeters)] |
    x3::no_case[x3::lit("cm")][unitOnly(kUnitsCentimeters)] |
    x3::lit('%')[unitOnly(kUnitsPercent)] |
    (x3::no_case[x3::lit('p')] >> ws >> -unsignedNumber)[picas] |
    ((x3::no_case[x3::lit("ft")] | x3::lit('\'')) >> ws >>
     -(unsignedNumber >> ws >> x3::expect[inchKeyword]))[feet] |
    x3::no_case[x3::lit("yd")][unitOnly(kUnitsYards)] |
    x3::no_case[x3::lit('m')][unitOnly(kUnitsMeters)];

const auto makeValue = [](auto& ctx) {
  using boost::fusion::at_c;
  auto& attr = x3::_attr(ctx);
  const boost::optional<char>& sign = at_c<0>(attr);
  double number = at_c<1>(attr);
  const boost::optional<UnitTail>& tail = at_c<2>(attr);
  UnitValue v{number, 0};
  if (tail) v = UnitValue{number + tail->extra, tail->units};
  if (sign && *sign == '-') v.value = -v.value;
  x3::_val(ctx) = NumericExpression(v);
};
const x3::rule<struct signTag, char> sign = "sign";
const auto sign_def = x3::char_('+') | x3::char_('-');
const x3::rule<struct numberWithUnitTag, NumericExpression> numberWithUnit = "number";
const auto numberWithUnit_def = (ws >> -sign >> unsignedNumber >> ws >> -unitTail)[makeValue];

const x3::rule<struct expressionTag, NumericExpression> expression = "expression";
const x3::rule<struct termTag, NumericExpression> term = "term";
const x3::rule<struct operandTag, NumericExpression> operand = "operand";

const auto copyAttr = [](auto& ctx) { x3::_val(ctx) = x3::_attr(ctx); };
const auto operandBody = [](auto& ctx) { x3::_val(ctx) = std::move(x3::_attr(ctx)); };

template <NumericExpression::Op op>
const auto apply = [](auto& ctx) {
  x3::_val(ctx) = NumericExpression(op, std::move(x3::_val(ctx)), std::move(x3::_attr(ctx)));
};

const auto operand_def =
    (ws >> '(' >> expression >> ws >> ')')[operandBody] | numberWithUnit[operandBody];
const auto term_def = operand[copyAttr] >>
                      *((ws >> '*' >> operand)[apply<NumericExpression::Op::Product>] |
                        (ws >> '/' >> operand)[apply<NumericExpression::Op::Quotient>]);
const auto expression_def = term[copyAttr] >>
                            *((ws >> '+' >> term)[apply<NumericExpression::Op::Sum>] |
                              (ws >> '-' >> term)[apply<NumericExpression::Op::Difference>]);

BOOST_SPIRIT_DEFINE(unsignedNumber, unitTail, sign, numberWithUnit, operand, term, expression)

NumericExpression parseExpression(const std::string& s) {
  if (!nestingWithinLimit(s)) return {};
  auto first = s.begin();
  NumericExpression result;
  bool ok = x3::parse(first, s.end(), expression >> ws, result);
  if (!ok || first != s.end()) return {};
  return result;
}

bool evaluateEntry(const std::string& s, int32_t units, double* out) {
  if (!out) return false;
  try {
    NumericExpression tree = parseExpression(s);
    UnitValue v = tree.evaluate();
    int32_t u = v.units != 0 ? v.units : units;
    double result = v.value;
    if (isLengthUnit(u) && isLengthUnit(units) && u != kUnitsPoints)
      result = v.value * pointsPerUnit(u);
    // Digits beyond a double's range read as infinity, and arithmetic on such values
    // gives infinity or NaN: neither is a number a field can take.
    if (!std::isfinite(result)) return false;
    *out = result;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool parseNumericEntry(const char* text, int32_t units, double* out) {
  if (!text) return false;
  return evaluateEntry(normalise(text), units, out);
}

bool parseNumericEntry(const char16_t* text, int32_t units, double* out) {
  if (!text) return false;
  return evaluateEntry(normalise(text), units, out);
}

// ---------------------------------------------------------------- value to text

namespace {

constexpr size_t kWorkBuffer = 1024;
constexpr size_t kCompoundBuffer = 256;

template <class Char>
void copyOut(const char* text, Char* out, int32_t capacity) {
  if (!out || capacity < 1) return;
  size_t n = std::strlen(text);
  size_t limit = static_cast<size_t>(capacity) - 1;
  if (n > limit) n = limit;
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<Char>(static_cast<unsigned char>(text[i]));
  out[n] = 0;
  out[capacity - 1] = 0;
}

// Builds the two-part text into a 256-character buffer.
void compoundText(double value, int32_t precision, const char* separator, const char* tail,
                  char (&buf)[kCompoundBuffer]) {
  std::memset(buf, 0, sizeof buf);
  if (!std::isfinite(value)) {
    std::snprintf(buf, sizeof buf, "%f", value);
    return;
  }
  if (!separator) separator = "";
  if (!tail) tail = "";
  const double magnitude = std::fabs(value);
  if (precision < 0) precision = 0;
  if (precision > 14) precision = 14;
  uint64_t scale = 1;
  for (int32_t i = 0; i < precision; ++i) scale *= 10;
  double wholeReal = std::floor(magnitude / 12);
  const double remainder = std::fmod(magnitude, 12);
  uint64_t r = static_cast<uint64_t>(std::floor(static_cast<double>(scale) * remainder + 0.5));
  unsigned carry = 0;
  while (r >= 12 * scale) {
    r -= 12 * scale;
    ++carry;
  }
  const uint64_t units = r / scale;
  const uint64_t fraction = r % scale;
  std::string whole;
  if (wholeReal < 9.0e18) {
    whole = std::to_string(static_cast<uint64_t>(wholeReal) + carry);
  } else {
    char w[400];
    std::snprintf(w, sizeof w, "%.0f", wholeReal + carry);
    whole = w;
  }
  std::string fractionText;
  if (fraction != 0) {
    char f[32];
    std::snprintf(f, sizeof f, "%0*llu", static_cast<int>(precision),
                  static_cast<unsigned long long>(fraction));
    fractionText = f;
    while (!fractionText.empty() && fractionText.back() == '0') fractionText.pop_back();
    fractionText.insert(fractionText.begin(), '.');
  }
  int n =
      std::snprintf(buf, sizeof buf, "%s%s%s%llu%s%s", value < 0 ? "-" : "", whole.c_str(),
                    separator, static_cast<unsigned long long>(units), fractionText.c_str(), tail);
  if (n < 0) std::snprintf(buf, sizeof buf, "error");
}

template <class Char>
void compound(double value, int32_t precision, const char* separator, const char* tail, Char* out,
              int32_t capacity) {
  char buf[kCompoundBuffer];
  compoundText(value, precision, separator, tail, buf);
  if (capacity <= 0) return;
  copyOut(buf, out, capacity);
}

template <class Char>
void format(double value, Char* out, int32_t capacity, int32_t units, int32_t precision,
            bool appendUnits) {
  if (precision < 0) precision = 0;
  if (units == kUnitsPicas) {
    compound(value, precision, "p", "", out, capacity);
    return;
  }
  if (units == kUnitsFeetInches) {
    compound(value / 72, precision, " ft ", " in", out, capacity);
    return;
  }
  if (precision > kMaxFormatPrecision) precision = kMaxFormatPrecision;
  // The largest finite double prints 309 integer digits: with the bounded precision and
  // the longest suffix the text stays well inside the working buffer.
  char buf[kWorkBuffer];
  std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(precision), value / pointsPerUnit(units));
  if (precision > 0 && std::strchr(buf, '.')) {
    size_t n = std::strlen(buf);
    while (n > 0 && buf[n - 1] == '0') buf[--n] = 0;
    if (n > 0 && buf[n - 1] == '.') buf[--n] = 0;
  }
  if (appendUnits) {
    size_t n = std::strlen(buf);
    std::snprintf(buf + n, sizeof buf - n, "%s", unitSuffix(units));
  }
  copyOut(buf, out, capacity);
}

}  // namespace

void formatValueWithUnits(double value, char* out, int32_t capacity, int32_t units,
                          int32_t precision, bool appendUnits) {
  format(value, out, capacity, units, precision, appendUnits);
}

void formatValueWithUnits(double value, char16_t* out, int32_t capacity, int32_t units,
                          int32_t precision, bool appendUnits) {
  format(value, out, capacity, units, precision, appendUnits);
}

void formatCompoundValue(double value, int32_t precision, const char* separator, const char* tail,
                         char* out, int32_t capacity) {
  compound(value, precision, separator, tail, out, capacity);
}

void formatCompoundValue(double value, int32_t precision, const char* separator, const char* tail,
                         char16_t* out, int32_t capacity) {
  compound(value, precision, separator, tail, out, capacity);
}

}  // namespace QXDM
