// The messaging relay's saved state: a state file read as JSON into the relay's state, which must
// refuse what is out of range rather than count past it. What loads is saved, read back as
// records and polled.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/im_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto saved = base::parseJson(std::string(reinterpret_cast<const char*>(data), size));
  if (!saved) return 0;
  devserver::ImState state(true);
  if (!state.load(*saved)) return 0;
  devserver::ImState again(true);
  if (!again.loadRecords(state.records()) || again.save() != state.save()) std::abort();
  const base::Value queues = saved->value("queues", base::Value::object());
  for (const auto& [person, _] : queues.items()) {
    state.eventsAfter(person, 0);
    state.postSystemMessage("fuzz", person, false, {{"type", "notice"}, {"content", "x"}});
  }
  state.createTribe("fuzz", "tribe", "");
  return 0;
}
