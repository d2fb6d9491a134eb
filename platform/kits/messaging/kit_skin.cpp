/*
 * Reads the kit's colours from a bundle's skin.json and finds the kit's own pictures. load starts
 * from the KitSkin defaults and overwrites only the colours that parse. It logs a warning for a
 * missing file, unreadable JSON or a bad colour, and never fails.
 */
#include "platform/kits/messaging/kit_skin.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/bundle.h"
#include "platform/base/log_sink.h"
#include "platform/base/value.h"
#include "platform/ui/drawing/image.h"

namespace kits::messaging {
namespace {

// "#RRGGBB" -> colour; false for anything else.
bool parseColour(const std::string& text, ui::Color& out) {
  // Only the six-digit form is accepted, so "#FFF" and "EBEBEB" are refused.
  if (text.size() != 7 || text[0] != '#') return false;
  unsigned value = 0;
  for (size_t i = 1; i < 7; ++i) {
    char c = text[i];
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return false;
    // Upper- and lower-case hex both count, so "#EBEBEB" gives 0xEBEBEB.
    value = value * 16 + static_cast<unsigned>(digit);
  }
  // Each byte becomes a 0..1 channel: 0xEB is 235/255, about 0.92, which matches the default
  // background.
  out = ui::Color((value >> 16) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0);
  return true;
}

}  // namespace

KitSkin KitSkin::load(const std::string& bundlePath) {
  KitSkin skin;
  auto path =
      base::Bundle::bundleWithPath(base::Bundle::mainBundle().resourcePath() + "/" + bundlePath)
          .pathForResource("skin", "json");
  if (!path) {
    base::logLine(base::LogLevel::kWarn, "messaging: no skin.json in " + bundlePath);
    return skin;
  }
  std::ifstream in(*path);
  std::stringstream text;
  text << in.rdbuf();
  // An empty or unparsable file becomes a null value and takes the not-an-object path below.
  base::Value json = base::parseJson(text.str()).value_or(base::Value());
  if (!json.is_object()) {
    base::logLine(base::LogLevel::kWarn, "messaging: unreadable " + *path);
    return skin;
  }
  // These point into the local skin and are used only before it is returned by value.
  std::pair<const char*, ui::Color*> fields[] = {{"background", &skin.background},
                                                 {"outgoingText", &skin.outgoingText},
                                                 {"incomingText", &skin.incomingText},
                                                 {"linkText", &skin.linkText},
                                                 {"timeText", &skin.timeText},
                                                 {"timeBackground", &skin.timeBackground},
                                                 {"noticeText", &skin.noticeText},
                                                 {"nameText", &skin.nameText},
                                                 {"inputBackground", &skin.inputBackground}};
  for (auto [key, colour] : fields) {
    auto it = json.find(key);
    // An absent key keeps its default without a warning.
    if (it == json.end()) continue;
    // A non-string or malformed value is logged and leaves the default, because parseColour writes
    // only on success.
    if (!it->is_string() || !parseColour(it->get<std::string>(), *colour)) {
      base::logLine(base::LogLevel::kWarn, std::string("messaging: bad skin colour ") + key);
    }
  }
  return skin;
}

std::shared_ptr<ui::Image> kitImage(const std::string& name) {
  // Names are looked up inside MessagingKit.bundle, such as "plugin_photo" for the input plug-ins.
  return ui::Image::imageNamed("MessagingKit.bundle/" + name);
}

}  // namespace kits::messaging
