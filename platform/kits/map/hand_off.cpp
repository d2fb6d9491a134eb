#include "platform/kits/map/hand_off.h"

#include <mutex>

#include "platform/base/log_sink.h"
#include "platform/base/testing.h"

namespace kits {
namespace {

struct Records {
  std::mutex mu;
  std::vector<HandOffRecord> list;
};

Records& records() {
  static Records* r = [] {
    auto* made = new Records;
    base::testing::registerRelaunchHook([made] {
      std::lock_guard lock(made->mu);
      made->list.clear();
    });
    return made;
  }();
  return *r;
}

// Hands `url` to the system. Stands in for the toolkit's URL opening until the kit routes
// through it: no other application exists here, so the URL is logged and taken.
bool openURL(const std::string& url) {
  base::logLine(base::LogLevel::kInfo, "map kit: opening " + url);
  return true;
}

}  // namespace

namespace internal {

bool handOff(HandOffRecord record) {
  record.opened = openURL(record.url);
  bool opened = record.opened;
  Records& r = records();
  std::lock_guard lock(r.mu);
  r.list.push_back(std::move(record));
  return opened;
}

}  // namespace internal

namespace testing {

std::vector<HandOffRecord> handOffRecords() {
  Records& r = records();
  std::lock_guard lock(r.mu);
  return r.list;
}

}  // namespace testing

}  // namespace kits
