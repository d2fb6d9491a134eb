// The formatter for the system's format strings, taken as written:
//   base::format("最多只能输入%zd个字哦！", limit)
//   base::format("%@人", member(answer, "count"))
//   base::format("%.1fkm", metres / 1000)
// Conversions: %@ (the text of a value, see stringValue(); a null or missing value gives
// "(null)"), %d %i %u %o %x %X %c %C with the length modifiers hh h l ll q z t j, %f %F %e %E
// %g %G %a %A, %s, %%; flags "-+ #0", width and precision (also "*"), positional "%2$@".
// The numeric conversions behave as C's printf (glibc rounds "%.f" halves to even: 22.5 -> "22").
//
// Arguments are read leniently, never undefined: an integer conversion of a double truncates it,
// of text or a Value reads it with intValue(); a floating conversion of text reads doubleValue();
// %d keeps the low 32 bits of a wider integer as the phone does, %ld/%zd/%lld all 64. A missing
// argument reads as null (%@ "(null)", numbers 0). An unknown conversion is copied as written.
// Thread-safe.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/value.h"

namespace base {

// One argument of format(); built implicitly from integers, doubles, text, values and nullptr.
// It refers to text and values without copying them, so it lives only for the call.
class FormatArg {
 public:
  enum class Kind { kNull, kSigned, kUnsigned, kDouble, kText, kValue };

  FormatArg(std::nullptr_t) {}
  FormatArg(bool b) : kind_(Kind::kSigned), signed_(b ? 1 : 0) {}
  FormatArg(char c) : kind_(Kind::kSigned), signed_(c) {}
  FormatArg(int i) : kind_(Kind::kSigned), signed_(i) {}
  FormatArg(long i) : kind_(Kind::kSigned), signed_(i) {}
  FormatArg(long long i) : kind_(Kind::kSigned), signed_(i) {}
  FormatArg(unsigned u) : kind_(Kind::kUnsigned), unsigned_(u) {}
  FormatArg(unsigned long u) : kind_(Kind::kUnsigned), unsigned_(u) {}
  FormatArg(unsigned long long u) : kind_(Kind::kUnsigned), unsigned_(u) {}
  FormatArg(double d) : kind_(Kind::kDouble), double_(d) {}
  // A null C string is a null argument.
  FormatArg(const char* s) : kind_(s ? Kind::kText : Kind::kNull), text_(s ? s : "") {}
  FormatArg(std::string_view s) : kind_(Kind::kText), text_(s) {}
  FormatArg(const std::string& s) : kind_(Kind::kText), text_(s) {}
  FormatArg(const Value& v) : kind_(Kind::kValue), value_(&v) {}
  // Other pointers would silently become bool.
  template <typename T>
  FormatArg(const T*) = delete;

  Kind kind() const { return kind_; }
  long long signedValue() const { return signed_; }
  unsigned long long unsignedValue() const { return unsigned_; }
  double doubleValue() const { return double_; }
  std::string_view text() const { return text_; }
  const Value& value() const { return *value_; }

 private:
  Kind kind_ = Kind::kNull;
  long long signed_ = 0;
  unsigned long long unsigned_ = 0;
  double double_ = 0;
  std::string_view text_;
  const Value* value_ = nullptr;
};

// The formatter itself; format() below only gathers its arguments.
std::string formatArgs(std::string_view fmt, std::span<const FormatArg> args);

template <typename... Args>
std::string format(std::string_view fmt, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return formatArgs(fmt, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return formatArgs(fmt, list);
  }
}

}  // namespace base
