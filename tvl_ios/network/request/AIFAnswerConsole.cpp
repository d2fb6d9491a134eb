#include "tvl_ios/network/request/AIFAnswerConsole.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/redaction.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"

namespace {

constexpr std::string_view kChargeMethod = "interface=PingxxPay&api=ChargeAuth";

const base::RedactionRules& rulesFor(std::string_view methodName) {
  static const std::vector<std::string> kKeys{"imPwd", "password", "pwd",     "token",
                                              "phone", "mobile",   "birthday"};
  static const base::RedactionRules kCommon{kKeys, {}, true};
  static const base::RedactionRules kCharge{kKeys, {"data"}, true};
  return methodName == kChargeMethod ? kCharge : kCommon;
}

// `value` masked, shown as "%@" shows it: a container as JSON, null as "(null)", any other
// value as its text.
std::string maskedText(const base::Value& value, const base::RedactionRules& rules) {
  if (value.is_object() || value.is_array()) return base::redactedJson(value, rules);
  if (value.is_null()) return "(null)";
  return base::stringValue(base::redacted(value, rules));
}

// The first `limit` bytes of `text` or less, ending on a whole UTF-8 character.
std::string_view headOf(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// How long the printing thread stays awake after a batch. Answers arriving meanwhile are queued
// without waking it: during a burst of requests it wakes once per period rather than once per
// answer, which would cost every request's main-thread road a thread wake-up.
constexpr auto kLinger = std::chrono::milliseconds(10);

// One thread, so lines keep the order of the answers.
class Printer {
 public:
  Printer() : thread_([this] { run(); }) {}

  // Runs the lines still queued, then joins.
  ~Printer() {
    {
      std::lock_guard<std::mutex> lock(mu_);
      stopping_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }

  // `makeLine` makes the text on the printing thread.
  void post(std::function<std::string()> makeLine) {
    bool parked;
    {
      std::lock_guard<std::mutex> lock(mu_);
      lines_.push_back(std::move(makeLine));
      parked = parked_;
    }
    if (parked) cv_.notify_all();
  }

 private:
  void run() {
    std::unique_lock<std::mutex> lock(mu_);
    bool lingering = false;
    for (;;) {
      if (lines_.empty()) {
        if (stopping_) return;
        if (lingering) {
          cv_.wait_for(lock, kLinger, [this] { return stopping_; });
          lingering = false;
          continue;
        }
        parked_ = true;
        cv_.wait(lock, [this] { return stopping_ || !lines_.empty(); });
        parked_ = false;
        continue;
      }
      std::vector<std::function<std::string()>> batch;
      batch.swap(lines_);
      lock.unlock();
      std::vector<std::string> texts;
      texts.reserve(batch.size());
      for (auto& makeLine : batch) texts.push_back(makeLine());
      // One write per batch: the log file is not looked at again for every answer of a burst.
      base::logLines(base::LogLevel::kDebug, texts);
      batch.clear();
      lock.lock();
      lingering = true;
    }
  }

  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<std::function<std::string()>> lines_;
  bool parked_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

// Created after the settings the log sink reads and the rules its lines are made with, so at
// exit it is drained and joined before they go.
Printer& printer() {
  base::Settings::shared();
  rulesFor(kChargeMethod);
  rulesFor("");
  static Printer printer;
  return printer;
}

}  // namespace

std::string AIFLogLineText(std::string_view prefix, std::string_view methodName,
                           const base::Value& value) {
  std::string shown = maskedText(value, rulesFor(methodName));
  if (prefix.size() + shown.size() <= kAIFLoggedAnswerBytes) return std::string(prefix) + shown;
  std::string note = "... <" + std::to_string(shown.size()) + " bytes in all>";
  const size_t room = kAIFLoggedAnswerBytes - note.size();
  std::string line(headOf(prefix, room));
  line += headOf(shown, room - line.size());
  return line + note;
}

std::string AIFAnswerConsoleText(std::string_view methodName, const base::Value* content,
                                 size_t bodyLength) {
  if (!content) return "<body of " + std::to_string(bodyLength) + " bytes, not JSON>";
  return AIFLogLineText("", methodName, *content);
}

void AIFPrintAnswer(std::string methodName, std::shared_ptr<const base::Value> content,
                    size_t bodyLength) {
  printer().post([methodName = std::move(methodName), content = std::move(content), bodyLength] {
    return AIFAnswerConsoleText(methodName, content.get(), bodyLength);
  });
}

std::string AIFMethodNameOfURL(std::string_view url) {
  size_t at = url.rfind("interface=");
  if (at == std::string_view::npos || at == 0 || (url[at - 1] != '&' && url[at - 1] != '?')) {
    return "";
  }
  return std::string(url.substr(at));
}
