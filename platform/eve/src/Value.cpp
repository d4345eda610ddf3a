#include "layoutengine/Value.h"

namespace eve {

double Value::number() const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  throw BadCast();
}

bool Value::boolean() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  throw BadCast();
}

const std::string& Value::string() const {
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  throw BadCast();
}

int32_t Value::enumerated(int kind) const {
  auto* e = std::get_if<Enumerated>(&v_);
  if (!e || e->kind != kind) throw BadCast();
  return e->value;
}

}  // namespace eve
