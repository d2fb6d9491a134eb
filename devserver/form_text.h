// Decoding of query strings and url-encoded form bodies for the local server stand-in.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace devserver {

// %XX escapes decoded, '+' read as a space. A broken escape stays as written.
std::string percentDecode(std::string_view text);

// "a=1&b=&c" -> {a: "1", b: "", c: ""}; a repeated key keeps its last value.
std::map<std::string, std::string> parseFormText(std::string_view text);

}  // namespace devserver
