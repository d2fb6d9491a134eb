#include "platform/kits/map/hand_off.h"

#include <mutex>

#include "platform/base/log_sink.h"
#include "platform/base/process_wide.h"
#include "platform/ui/app/application.h"

namespace kits {
namespace {

struct Records {
  std::mutex mu;
  std::vector<HandOffRecord> list;
};

Records& records() {
  static Records& r = base::processWide(new Records, [](auto& made) {
    std::lock_guard lock(made.mu);
    made.list.clear();
  });
  return r;
}

// Hands `url` to whichever application claims its scheme; false when none is installed.
bool openURL(const std::string& url) {
  return ui::Application::sharedApplication().openURL(url);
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
