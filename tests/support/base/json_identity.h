// Whether two values are the same down to each number's kind (nlohmann's == counts 1, 1u and
// 1.0 as equal) and a zero's sign; for tests and fuzz targets that compare two parsers.
#pragma once

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/value.h"

namespace base::testing {

inline bool sameJson(const Value& a, const Value& b) {
  if (a.type() != b.type()) return false;
  if (a.is_number_float()) {
    double x = a.get<double>(), y = b.get<double>();
    return x == y && std::signbit(x) == std::signbit(y);
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!sameJson(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
      if (ia.key() != ib.key() || !sameJson(ia.value(), ib.value())) return false;
    }
    return true;
  }
  return a == b;
}

}  // namespace base::testing
