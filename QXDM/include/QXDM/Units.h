// Numbers with units: every measurement is kept in points and shown in the units of the
// item that displays it. Value to text prints a number in an ADM unit; text to value reads
// what the user typed (a number with an optional unit, or a small expression over such
// numbers) and answers points, or the plain number when the units are not lengths.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>

namespace QXDM {

// ADM unit codes.
enum : int32_t {
  kUnitsNone = 0,
  kUnitsPoints = 1,
  kUnitsInches = 2,
  kUnitsMillimeters = 3,
  kUnitsCentimeters = 4,
  kUnitsPicas = 5,
  kUnitsPercent = 6,
  kUnitsDegrees = 7,
  kUnitsQ = 8,
  kUnitsBase = 9,
  kUnitsPixels = 10,
  kUnitsRevision = 11,
  kUnitsH = 12,
  kUnitsFeetInches = 13,
  kUnitsMeters = 14,
  kUnitsYards = 15,
  kUnitsFeet = 16,
};

// Factor from the unit to points (1 for codes that are not lengths or not known).
double pointsPerUnit(int32_t units);
// Narrow suffix appended to a value ("" when the unit has none). The degree suffix is the
// single byte 0xB0 (code page 1252).
const char* unitSuffix(int32_t units);
// Whether the code is a length (1, 2, 3, 4, 5, 8, 10, 12, 13, 14, 15, 16).
bool isLengthUnit(int32_t units);

// The value of evaluated text: a number and the unit it was given in (0 for none).
struct UnitValue {
  double value = 0.0;
  int32_t units = 0;
};

// Parsed text as a tree. A node is empty (text that did not parse), a unit value, or an
// operator node that owns its two subtrees. Copies are deep.
class NumericExpression {
 public:
  enum class Op : uint8_t { Sum, Difference, Product, Quotient };

  NumericExpression();
  NumericExpression(UnitValue v);  // NOLINT: a value is an expression
  NumericExpression(Op op, NumericExpression left, NumericExpression right);
  NumericExpression(const NumericExpression& other);
  NumericExpression(NumericExpression&&) noexcept;
  NumericExpression& operator=(const NumericExpression& other);
  NumericExpression& operator=(NumericExpression&&) noexcept;
  ~NumericExpression();

  bool empty() const { return std::holds_alternative<std::monostate>(node_); }
  // Evaluates the tree; throws std::domain_error for an empty node, units that do not
  // combine or a divisor too close to zero.
  UnitValue evaluate() const;

 private:
  struct Binary;
  std::variant<std::monostate, UnitValue, std::unique_ptr<Binary>> node_;
};

// Value to text. `value` is in points; writes at most capacity - 1 characters and a
// terminating zero (capacity must be at least 1). The precision is bounded (see Units.cpp).
void formatValueWithUnits(double value, char* out, int32_t capacity, int32_t units,
                          int32_t precision, bool appendUnits);
void formatValueWithUnits(double value, char16_t* out, int32_t capacity, int32_t units,
                          int32_t precision, bool appendUnits);

// The two-part form (picas "3p6", feet and inches "5 ft 3 in"): whole twelves of the value,
// the separator, the remainder with up to `precision` decimals, the tail.
void formatCompoundValue(double value, int32_t precision, const char* separator, const char* tail,
                         char* out, int32_t capacity);
void formatCompoundValue(double value, int32_t precision, const char* separator, const char* tail,
                         char16_t* out, int32_t capacity);

// Text to value: true and *out set on success, false (and *out untouched) otherwise.
// Nothing is thrown.
bool parseNumericEntry(const char* text, int32_t units, double* out);
bool parseNumericEntry(const char16_t* text, int32_t units, double* out);

// Deepest nesting of parentheses that typed text may use.
inline constexpr int kMaxParenthesisDepth = 32;
// Largest precision that value to text honours (a larger one counts as this).
inline constexpr int32_t kMaxFormatPrecision = 20;

}  // namespace QXDM
