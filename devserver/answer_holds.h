// Tests: relay answers held back until the test lets them go, so that an answer arrives after
// the answers to later requests without waiting any time for it. A held call is done at once;
// only its answer waits, holding no thread. Thread-safe.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/value.h"

namespace devserver {

class AnswerHolds {
 public:
  // Holds the answer to the next call on `path` (as "/im/tribe/expel") whose request has the
  // text `value` under `field`; with no `field`, the next call on `path` whatever it carries.
  // A poll's answer that hands events is a call on "/im/poll" with the polling "person".
  void holdNext(const std::string& path, const std::string& field, const std::string& value);
  // Called with a call's answer made: `send` goes at once, or when released if the call matches
  // a hold.
  void sendOrHold(const std::string& path, const base::Value& request, std::function<void()> send);
  // Waits until `count` answers are being held; false when `timeoutSeconds` of real time pass.
  bool waitForHeld(size_t count, double timeoutSeconds = 60);
  // Lets every held answer go. With `forever`, nothing is held from then on (a stopping server).
  void releaseAll(bool forever = false);

 private:
  struct Hold {
    std::string path, field, value;
  };

  std::mutex mu_;
  std::condition_variable changed_;
  std::vector<Hold> pending_;
  std::vector<std::function<void()>> held_;
  bool stopped_ = false;
};

}  // namespace devserver
