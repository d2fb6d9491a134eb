// Percent-escaping and the URLs other applications return with: UTF-8 text that is escaped
// decodes back, and a URL that parses writes out and parses again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/base/percent_escape.h"
#include "platform/base/text.h"
#include "platform/kits/app_url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  base::percentDecode(text);
  if (base::isValidUtf8(text)) {
    for (const base::CharacterSet& allowed :
         {base::CharacterSet::alphanumerics(), base::CharacterSet::urlQueryAllowed()}) {
      if (base::percentDecode(base::percentEscape(text, allowed)) != text) std::abort();
    }
  }
  if (auto url = kits::AppURL::parse(text)) {
    if (!kits::AppURL::parse(url->text())) std::abort();
  }
  return 0;
}
