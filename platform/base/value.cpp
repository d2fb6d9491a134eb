#include "platform/base/value.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include <rapidjson/reader.h>
#include <nlohmann/json.hpp>

#include "platform/base/text.h"

namespace base {
namespace {

// Whether arrays and objects in `text` nest deeper than `limit`, by a scan that skips strings.
// For malformed text the answer does not matter: the parser refuses it anyway.
bool nestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// Builds the value from the reader's events in place: `open_` holds the containers being
// filled (a container is never moved while open: it is the last element of its parent).
class ValueBuilder {
 public:
  Value take() { return std::move(root_); }
  bool tooDeep() const { return tooDeep_; }
  bool outOfRange() const { return outOfRange_; }

  bool Null() { return put(nullptr); }
  bool Bool(bool b) { return put(b); }
  // Numbers come as their text (RapidJSON 1.1.0's own conversion of long decimals reads past
  // its tables), never through these.
  bool Int(int) { return false; }
  bool Uint(unsigned) { return false; }
  bool Int64(int64_t) { return false; }
  bool Uint64(uint64_t) { return false; }
  bool Double(double) { return false; }
  // nlohmann's kinds: integers without a sign are unsigned, negative ones signed, the rest
  // (fraction, exponent, past 64 bits) double, correctly rounded as strtod reads them.
  bool RawNumber(const char* s, rapidjson::SizeType length, bool) {
    const char* end = s + length;
    if (std::find_if(s, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end) {
      if (*s == '-') {
        Value::number_integer_t i;
        if (std::from_chars(s, end, i).ec == std::errc()) return put(i);
      } else {
        Value::number_unsigned_t u;
        if (std::from_chars(s, end, u).ec == std::errc()) return put(u);
      }
    }
    double d;
    if (std::from_chars(s, end, d).ec == std::errc()) return put(d);
    // Past the double range either way: left to nlohmann (it reads underflow as zero).
    outOfRange_ = true;
    return false;
  }
  bool String(const char* s, rapidjson::SizeType length, bool) {
    std::string_view text(s, length);
    return isValidUtf8(text) && put(std::string(text));
  }
  bool StartObject() { return open(Value::object()); }
  bool Key(const char* s, rapidjson::SizeType length, bool) {
    key_.assign(s, length);
    return isValidUtf8(key_);
  }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(Value::array()); }
  bool EndArray(rapidjson::SizeType) { return close(); }

 private:
  // Where the next value goes; in an object, a repeated key's last value wins.
  Value& slot() {
    if (open_.empty()) return root_;
    Value& parent = *open_.back();
    if (parent.is_array()) {
      auto& items = parent.get_ref<Value::array_t&>();
      items.emplace_back();
      return items.back();
    }
    return parent.get_ref<Value::object_t&>()[std::move(key_)];
  }
  template <typename T>
  bool put(T&& v) {
    slot() = Value(std::forward<T>(v));
    return true;
  }
  bool open(Value container) {
    if (open_.size() == kMaxJsonDepth) {
      tooDeep_ = true;
      return false;
    }
    Value& place = slot();
    place = std::move(container);
    open_.push_back(&place);
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  Value root_;
  std::vector<Value*> open_;
  std::string key_;
  bool tooDeep_ = false;
  bool outOfRange_ = false;
};

// nlohmann's strict grammar (no comments, NaN or trailing commas, one value and nothing after
// it), iterative, so without recursion, in place. The builder checks UTF-8: faster than the
// reader does it, and outside strings any byte from 0x80 up is refused anyway.
constexpr unsigned kParseFlags = rapidjson::kParseInsituFlag |
                                 rapidjson::kParseNumbersAsStringsFlag |
                                 rapidjson::kParseIterativeFlag;

}  // namespace

std::optional<Value> parseJson(std::string_view text, std::string* error) {
  // A leading UTF-8 byte order mark is skipped, as nlohmann does.
  std::string_view body = text;
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  // Parsed in place in a copy: strings are unescaped where they stand, not copied twice. Like
  // nlohmann, the reader stops at a NUL byte.
  std::string buffer(body);
  rapidjson::InsituStringStream stream(buffer.data());
  // The reader's own stack (an entry or two per open container) starts in place.
  alignas(std::max_align_t) char stackSpace[4096];
  rapidjson::MemoryPoolAllocator<> stackAllocator(stackSpace, sizeof stackSpace);
  rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>>
      reader(&stackAllocator);
  ValueBuilder builder;
  rapidjson::ParseResult result = reader.Parse<kParseFlags>(stream, builder);
  if (result) return builder.take();
  // Refused text nesting too deep says so wherever the reader stopped; and nlohmann's read of
  // the whole text below must stay within the bound too.
  if (builder.tooDeep() || nestsDeeperThan(text, kMaxJsonDepth)) {
    if (error) *error = kJsonTooDeepError;
    return std::nullopt;
  }
  if (result.Code() == rapidjson::kParseErrorNumberTooBig || builder.outOfRange()) {
    // Numbers near or past the double range: the reader refuses some that strtod reads (as
    // "0e400"); nlohmann decides these rare texts, refusing the non-finite ones.
    Value parsed = Value::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_discarded()) return parsed;
  }
  if (error) *error = "malformed JSON";
  return std::nullopt;
}

std::string dumpJson(const Value& value, int indent) {
  return value.dump(indent, ' ', false, Value::error_handler_t::replace);
}

}  // namespace base
