// The client's script files (app/script.h): a parse either fails with a message naming a line or
// gives steps that are known, in order, on lines of the text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  client::ScriptParse parse = client::parseScript(text);
  if (!parse.error.empty()) {
    if (!parse.steps.empty() || parse.error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  int lines = 1;
  for (char c : text) lines += c == '\n';
  int previous = 0;
  for (const client::ScriptStep& step : parse.steps) {
    if (step.line <= previous || step.line > lines || step.verb.empty()) std::abort();
    previous = step.line;
  }
  return 0;
}
