// Compiled-in defaults of the settings. Keys and addresses of outside services are plainly fake
// placeholders; the server address points at the local devserver.
#include <map>

#include "platform/base/settings.h"

namespace base {

std::optional<std::string> defaultSetting(const std::string& key) {
  // Built once, on the first call; C++ runs a static local's initialization only once, even with
  // concurrent callers. Every value is text: the numeric entries are meant for Settings::integer()
  // or real(), and the "0"/"1" entries for flag(). The device.time_zone entry names the same zone
  // that TimeZone::device() uses when the setting is empty.
  static const std::map<std::string, std::string> kDefaults = {
      {"server.address", "http://127.0.0.1:8600"},
      {"upload.address", "http://127.0.0.1:8600/upload"},
      {"upload.timeout_seconds", "30"},
      {"web.address", "http://127.0.0.1:8600/web"},
      {"map_directions.address", "https://maps.googleapis.com/maps/api/"},
      {"bundle.short_version", "1.0.0"},
      {"app.store_url", "https://apps.example.com/app/davori"},
      {"bundle.version", "1"},
      {"bundle.identifier", "com.example.davori"},
      {"device.time_zone", "Asia/Shanghai"},
      {"device.system_name", "Linux"},
      {"device.system_version", "12.0"},
      {"device.model", "iPhone"},
      {"device.interface", ""},
      {"device.carrier", ""},
      {"device.idiom", "phone"},
      {"device.vendor_identifier", ""},
      {"screen.width", "375"},
      {"screen.height", "667"},
      {"screen.scale", "2"},
      {"keychain.dir", ""},
      {"keychain.store", "auto"},
      {"keychain.timeout_seconds", "5"},
      {"resources.dir", ""},
      {"location.services_enabled", "1"},
      {"location.authorization", "not_determined"},
      {"location.prompt_answer", "allow"},
      {"location.position", ""},
      {"location.placemark", ""},
      {"address_book.file", ""},
      {"address_book.authorization", "not_determined"},
      {"address_book.prompt_answer", "allow"},
      {"address_book.request_error", ""},
      {"statistics.app_key", "statistics-app-key-placeholder"},
      {"map.app_key", "mapAppKeyPlaceholder0000"},
      {"share.app_key", "000000000000000000000000"},
      {"share.wechat_app_id", "wx0000000000000000"},
      {"share.wechat_app_secret", "00000000000000000000000000000000"},
      {"share.qq_app_id", "0000000000"},
      {"share.qq_app_key", "qqAppKeyPlacehdr"},
      {"share.web_url", "http://127.0.0.1:8600/web/share"},
      {"share.sina_redirect_url", "http://127.0.0.1:8600/web/sina/callback"},
      {"share.not_installed", ""},
      {"share.response_code", "200"},
      {"payment.not_installed", ""},
      {"payment.result", "success"},
      {"messaging.app_key", "00000000"},
      {"messaging.start_code", "0"},
      {"messaging.address", "http://127.0.0.1:8600/im"},
      {"messaging.longest_retry_seconds", "30"},
      {"media.muted", "0"},
      {"camera.available", "1"},
      {"camera.authorization", "not_determined"},
      {"camera.prompt_answer", "allow"},
      {"photos.album_dir", ""},
      {"photos.camera_dir", ""},
      {"log.max_bytes", "1048576"},
  };
  // Reached only as the last step of Settings::lookupLocked(), when no override, environment
  // variable or file value exists for the key.
  auto it = kDefaults.find(key);
  // An unknown key gives nullopt, so Settings::has() is false and string() gives "". A key listed
  // here with "" as its value makes has() true while string() still returns "", and integer() and
  // real() then return their fallback.
  if (it == kDefaults.end()) return std::nullopt;
  // The string is copied out of the map on every call.
  return it->second;
}

}  // namespace base
