/*
 * Parses a printf-style format string left to right, copying plain text and turning each '%'
 * specification into a Spec (positional index, flags, width, precision, length modifier,
 * conversion). appendConversion then renders the chosen argument into that Spec. signedOf,
 * doubleOf and objectTextOf coerce any argument kind to what the conversion wants, so no pairing
 * of argument and conversion is undefined. Numbers go through C's snprintf with a rebuilt
 * single-conversion format, while characters and text are padded here. A running cursor moves past
 * each consumed argument, '*' widths and precisions included.
 */
#include "platform/base/format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/base/text.h"
#include "platform/base/value_readers.h"

namespace base {
namespace {

// Widths and precisions beyond this are clamped; no real text needs them.
constexpr int kMaxWidth = 4096;

// One parsed specification; -1 in width or precision means none was given.
struct Spec {
  std::string flags;
  int width = -1;
  int precision = -1;
  std::string length;  // "", "hh", "h", "l", "ll", "q", "L", "z", "t", "j"
  char conversion = 0;
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads decimal digits at i and leaves i after them, or returns 0 when there are none.
// Accumulation stops once past kMaxWidth, so "99999999999" yields 4096 without overflow.
int readNumber(std::string_view fmt, std::size_t& i) {
  long long n = 0;
  while (i < fmt.size() && isDigit(fmt[i])) {
    if (n <= kMaxWidth) n = n * 10 + (fmt[i] - '0');
    ++i;
  }
  return static_cast<int>(n > kMaxWidth ? kMaxWidth : n);
}

// Doubles truncate toward zero, NaN gives 0, and magnitudes from about 9.2e18 saturate at the long
// long limits. Text and values go through longLongValue; null gives 0.
long long signedOf(const FormatArg& arg) {
  switch (arg.kind()) {
    case FormatArg::Kind::kSigned:
      return arg.signedValue();
    case FormatArg::Kind::kUnsigned:
      return static_cast<long long>(arg.unsignedValue());
    case FormatArg::Kind::kDouble: {
      double d = arg.doubleValue();
      if (std::isnan(d)) return 0;
      if (d >= 9.2e18) return std::numeric_limits<long long>::max();
      if (d <= -9.2e18) return std::numeric_limits<long long>::min();
      return static_cast<long long>(d);
    }
    case FormatArg::Kind::kText:
      return longLongValue(arg.text());
    case FormatArg::Kind::kValue:
      return longLongValue(arg.value());
    case FormatArg::Kind::kNull:
      break;
  }
  return 0;
}

double doubleOf(const FormatArg& arg) {
  switch (arg.kind()) {
    case FormatArg::Kind::kSigned:
      return static_cast<double>(arg.signedValue());
    case FormatArg::Kind::kUnsigned:
      return static_cast<double>(arg.unsignedValue());
    case FormatArg::Kind::kDouble:
      return arg.doubleValue();
    case FormatArg::Kind::kText:
      return base::doubleValue(arg.text());
    case FormatArg::Kind::kValue:
      return base::doubleValue(arg.value());
    case FormatArg::Kind::kNull:
      break;
  }
  return 0;
}

// The text %@ gives: the value's text, "(null)" for nothing.
std::string objectTextOf(const FormatArg& arg) {
  switch (arg.kind()) {
    case FormatArg::Kind::kSigned:
      return std::to_string(arg.signedValue());
    case FormatArg::Kind::kUnsigned:
      return std::to_string(arg.unsignedValue());
    case FormatArg::Kind::kDouble:
      return numberText(arg.doubleValue());
    case FormatArg::Kind::kText:
      return std::string(arg.text());
    case FormatArg::Kind::kValue:
      if (isNull(arg.value())) break;
      return stringValue(arg.value());
    case FormatArg::Kind::kNull:
      break;
  }
  return "(null)";
}

bool hasFlag(const Spec& spec, char flag) {
  return spec.flags.find(flag) != std::string::npos;
}

bool isWide(const Spec& spec) {
  return spec.length == "l" || spec.length == "ll" || spec.length == "q" || spec.length == "z" ||
         spec.length == "t" || spec.length == "j" || spec.length == "L";
}

// C's printf for one numeric conversion, with the conversion's flags, width and precision.
template <typename T>
void appendPrintf(std::string& out, const Spec& spec, const char* lengthForC, T number) {
  // Rebuilds a format holding only this conversion: flags "-", width 8, precision 2 and 'f' give
  // "%-8.2f". lengthForC replaces the written modifier so the C type of `number` always matches.
  std::string cfmt = "%" + spec.flags;
  if (spec.width >= 0) cfmt += std::to_string(spec.width);
  if (spec.precision >= 0) cfmt += "." + std::to_string(spec.precision);
  cfmt += lengthForC;
  cfmt += spec.conversion;
  char small[128];
  // The 128-byte buffer covers usual output. When snprintf reports a longer result of n bytes, it
  // runs again into a buffer of n + 1 for the terminator.
  int n = std::snprintf(small, sizeof small, cfmt.c_str(), number);
  if (n < 0) return;
  if (static_cast<std::size_t>(n) < sizeof small) {
    out.append(small, static_cast<std::size_t>(n));
    return;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), cfmt.c_str(), number);
  out.append(big.data(), static_cast<std::size_t>(n));
}

// Width and precision for text, counted in bytes as C does, never cutting inside a character.
void appendPadded(std::string& out, const Spec& spec, std::string text) {
  if (spec.precision >= 0 && text.size() > static_cast<std::size_t>(spec.precision)) {
    // The cut steps back over UTF-8 continuation bytes (10xxxxxx) to a character start: "é" is two
    // bytes, so precision 1 leaves it empty.
    std::size_t cut = static_cast<std::size_t>(spec.precision);
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  // Pads with spaces only, on the right under '-' and on the left otherwise; the '0' flag has no
  // effect on text.
  std::size_t pad = spec.width > 0 && text.size() < static_cast<std::size_t>(spec.width)
                        ? spec.width - text.size()
                        : 0;
  if (hasFlag(spec, '-')) {
    out += text;
    out.append(pad, ' ');
  } else {
    out.append(pad, ' ');
    out += text;
  }
}

// Narrows to the modifier's size before printing: %hhd of 300 gives 44, and plain %d of 4294967297
// gives 1 because only the low 32 bits are kept.
void appendSigned(std::string& out, const Spec& spec, long long n) {
  if (spec.length == "hh") {
    appendPrintf(out, spec, "", static_cast<int>(static_cast<signed char>(n)));
  } else if (spec.length == "h") {
    appendPrintf(out, spec, "", static_cast<int>(static_cast<short>(n)));
  } else if (isWide(spec)) {
    appendPrintf(out, spec, "ll", n);
  } else {
    appendPrintf(out, spec, "", static_cast<int>(static_cast<std::uint32_t>(n)));
  }
}

void appendUnsigned(std::string& out, const Spec& spec, unsigned long long n) {
  if (spec.length == "hh") {
    appendPrintf(out, spec, "", static_cast<unsigned>(static_cast<unsigned char>(n)));
  } else if (spec.length == "h") {
    appendPrintf(out, spec, "", static_cast<unsigned>(static_cast<unsigned short>(n)));
  } else if (isWide(spec)) {
    appendPrintf(out, spec, "ll", n);
  } else {
    appendPrintf(out, spec, "", static_cast<unsigned>(n));
  }
}

// spec is taken by value so the upper-case forms can be rewritten in place: %D becomes %ld, and %U
// and %O become %lu and %lo, before sharing the normal paths.
void appendConversion(std::string& out, Spec spec, const FormatArg& arg) {
  switch (spec.conversion) {
    case 'D':
      spec.conversion = 'd';
      spec.length = "l";
      [[fallthrough]];
    case 'd':
    case 'i':
      appendSigned(out, spec, signedOf(arg));
      return;
    case 'U':
    case 'O':
      spec.conversion = spec.conversion == 'U' ? 'u' : 'o';
      spec.length = "l";
      [[fallthrough]];
    case 'u':
    case 'o':
    case 'x':
    case 'X':
      // Unsigned conversions reinterpret the signed reading, so -1 prints ffffffff under %x (low
      // 32 bits) and ffffffffffffffff under %lx.
      appendUnsigned(out, spec, static_cast<unsigned long long>(signedOf(arg)));
      return;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      appendPrintf(out, spec, "", doubleOf(arg));
      return;
    case 'c':
    case 'C': {
      long long code = signedOf(arg);
      std::string text;
      // Plain %c emits the low byte as is. %C, or %c with a modifier, encodes the code point
      // masked to 21 bits as UTF-8.
      if (spec.conversion == 'c' && spec.length.empty()) {
        text.push_back(static_cast<char>(code));
      } else {
        appendUtf8(text, static_cast<char32_t>(code & 0x1FFFFF));
      }
      appendPadded(out, spec, std::move(text));
      return;
    }
    case 's':
    case 'S':
    case '@':
      appendPadded(out, spec, objectTextOf(arg));
      return;
    default:
      return;
  }
}

bool isConversion(char c) {
  static constexpr std::string_view kConversions = "diuoxXDUOfFeEgGaAcCsS@";
  return kConversions.find(c) != std::string_view::npos;
}

}  // namespace

std::string formatArgs(std::string_view fmt, std::span<const FormatArg> args) {
  static const FormatArg kMissing(nullptr);
  std::string out;
  out.reserve(fmt.size() + 16);
  std::size_t nextArg = 0;
  auto argAt = [&](std::size_t index) -> const FormatArg& {
    return index < args.size() ? args[index] : kMissing;
  };

  std::size_t i = 0;
  while (i < fmt.size()) {
    char c = fmt[i];
    if (c != '%') {
      out.push_back(c);
      ++i;
      continue;
    }
    std::size_t start = i++;
    if (i < fmt.size() && fmt[i] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    Spec spec;
    // "%2$@": a positional argument.
    std::size_t argIndex = nextArg;
    bool positional = false;
    {
      std::size_t j = i;
      int n = readNumber(fmt, j);
      // Digits followed by '$' select argument n-1. With n of 0, nothing is positional and the
      // digits are parsed again as flags and width.
      if (j > i && j < fmt.size() && fmt[j] == '$' && n > 0) {
        argIndex = static_cast<std::size_t>(n - 1);
        positional = true;
        i = j + 1;
      }
    }
    while (i < fmt.size() && std::string_view("-+ #0").find(fmt[i]) != std::string_view::npos) {
      if (spec.flags.find(fmt[i]) == std::string::npos) spec.flags.push_back(fmt[i]);
      ++i;
    }
    if (i < fmt.size() && fmt[i] == '*') {
      // A '*' width takes the next sequential argument, clamped to plus or minus 4096; a negative
      // one turns on left-justification, as in C.
      long long w = std::clamp<long long>(signedOf(argAt(nextArg++)), -kMaxWidth, kMaxWidth);
      if (w < 0) {
        if (!hasFlag(spec, '-')) spec.flags.push_back('-');
        w = -w;
      }
      spec.width = static_cast<int>(w);
      ++i;
    } else if (i < fmt.size() && isDigit(fmt[i])) {
      spec.width = readNumber(fmt, i);
    }
    if (i < fmt.size() && fmt[i] == '.') {
      ++i;
      if (i < fmt.size() && fmt[i] == '*') {
        long long p = signedOf(argAt(nextArg++));
        spec.precision = p < 0 ? -1 : static_cast<int>(std::min<long long>(p, kMaxWidth));
        ++i;
      } else {
        spec.precision = readNumber(fmt, i);
      }
    }
    // Two-letter modifiers are tried before their one-letter prefixes, so "hh" is not read as "h".
    for (std::string_view len : {"hh", "ll", "h", "l", "q", "L", "z", "t", "j"}) {
      if (fmt.substr(i, len.size()) == len) {
        spec.length = std::string(len);
        i += len.size();
        break;
      }
    }
    // An unknown letter, as in "%k", is copied through together with the specification before it;
    // a '%' at the very end is copied alone.
    if (i >= fmt.size() || !isConversion(fmt[i])) {
      // Not a conversion we know: keep it as written.
      std::size_t end = i < fmt.size() ? i + 1 : i;
      out.append(fmt.substr(start, end - start));
      i = end;
      continue;
    }
    spec.conversion = fmt[i++];
    // Reading nextArg only now puts the value after any '*' arguments. After a positional
    // conversion the cursor continues from it, so in "%2$@ %@" the second conversion takes the
    // third argument.
    if (!positional) argIndex = nextArg;
    appendConversion(out, spec, argAt(argIndex));
    nextArg = argIndex + 1;
  }
  return out;
}

}  // namespace base
