// Typed values of the layout language: the arguments of a view after evaluation.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <typeinfo>
#include <variant>

namespace eve {

// A value of a named enumeration (fonts, units, ...): the kind keeps enumerations apart
// from each other and from plain numbers.
struct Enumerated {
  int kind = 0;
  int32_t value = 0;
  bool operator==(const Enumerated&) const = default;
};

// A read of a value as a type it does not hold.
class BadCast : public std::bad_cast {
 public:
  const char* what() const noexcept override { return "bad_cast"; }
};

class Value {
 public:
  Value() = default;
  Value(double v) : v_(v) {}
  Value(bool v) : v_(v) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(const char* v) : v_(std::string(v)) {}
  Value(Enumerated v) : v_(v) {}

  bool empty() const { return std::holds_alternative<std::monostate>(v_); }
  bool isNumber() const { return std::holds_alternative<double>(v_); }
  bool isBool() const { return std::holds_alternative<bool>(v_); }
  bool isString() const { return std::holds_alternative<std::string>(v_); }
  bool isEnumerated(int kind) const {
    auto* e = std::get_if<Enumerated>(&v_);
    return e && e->kind == kind;
  }

  // Typed reads; each throws BadCast when the value is of another type (or empty).
  double number() const;
  bool boolean() const;
  const std::string& string() const;
  int32_t enumerated(int kind) const;

  bool operator==(const Value&) const = default;

 private:
  std::variant<std::monostate, double, bool, std::string, Enumerated> v_;
};

// A view's arguments; a name given twice keeps the value given last.
using Dictionary = std::map<std::string, Value, std::less<>>;

}  // namespace eve
