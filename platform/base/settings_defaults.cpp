// Compiled-in defaults of the settings. Keys and addresses of outside services are plainly fake
// placeholders; the server address points at the local devserver.
#include <map>

#include "platform/base/settings.h"

namespace base {

std::optional<std::string> defaultSetting(const std::string& key) {
  static const std::map<std::string, std::string> kDefaults = {
      {"server.address", "http://127.0.0.1:8600"},
      {"upload.address", "http://127.0.0.1:8600/upload"},
      {"web.address", "http://127.0.0.1:8600/web"},
      {"map_directions.address", "https://maps.googleapis.com/maps/api/"},
      {"bundle.short_version", "1.0.0"},
      {"bundle.version", "1"},
      {"bundle.identifier", "com.example.davori"},
      {"device.time_zone", "Asia/Shanghai"},
      {"device.system_name", "Linux"},
      {"device.system_version", "12.0"},
      {"device.model", "iPhone"},
      {"device.interface", ""},
      {"screen.width", "375"},
      {"screen.height", "667"},
      {"screen.scale", "2"},
      {"keychain.dir", ""},
      {"resources.dir", ""},
      {"location.services_enabled", "1"},
      {"location.authorization", "not_determined"},
      {"location.prompt_answer", "allow"},
      {"location.position", ""},
      {"address_book.file", ""},
      {"address_book.authorization", "not_determined"},
      {"address_book.prompt_answer", "allow"},
      {"address_book.request_error", ""},
      {"statistics.app_key", "statistics-app-key-placeholder"},
  };
  auto it = kDefaults.find(key);
  if (it == kDefaults.end()) return std::nullopt;
  return it->second;
}

}  // namespace base
