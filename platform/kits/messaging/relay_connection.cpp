/*
 * Talks to the relay over HTTP, through one-off calls with a short timeout and a long-poll loop
 * that carries events to the session's blocks. Each poll asks for events after the last sequence
 * seen. An answer either sets the next start and polls again, or backs off when empty answers come
 * back at once. An unreachable relay is retried with a doubling delay, a lost session pauses the
 * loop until resume brings a new token, and any other code ends it. A generation counter, bumped
 * by every stop or pause, makes late answers and timers from an earlier loop do nothing.
 */
#include "platform/kits/messaging/relay_connection.h"

#include <atomic>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/log_sink.h"
#include "platform/base/percent_escape.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"
#include "platform/net/http_client.h"

namespace kits::messaging::internal {
namespace {

// Polls of every connection that the relay holds now.
std::atomic<size_t> heldPolls{0};

constexpr double kCallTimeoutSeconds = 15;
// The relay holds a poll up to 25 s; the request waits a little longer than that.
constexpr double kPollTimeoutSeconds = 35;
// Retry waits double from 1 s with each failure in a row, capped by longestRetryDelay. Quiet
// repolls double from 1 s up to 8 s.
constexpr double kFirstRetrySeconds = 1;
constexpr double kDefaultLongestRetrySeconds = 30;
constexpr double kFirstQuietRepollSeconds = 1;
constexpr double kLongestQuietRepollSeconds = 8;

// The relay's answer in `body` ({"code", "data"}); kNoAnswer when it is not one.
RelayConnection::Reply parseReply(int status, const std::string& body) {
  RelayConnection::Reply reply;
  reply.status = status;
  // A 5xx status, or no response at all (status 0), keeps the default code, so poll treats it as
  // unreachable and retries. Other statuses, 4xx included, are read for the relay's code.
  if (status >= 500 || status == 0) return reply;
  auto value = base::parseJson(body);
  if (!value || !value->is_object() || !(*value)["code"].is_number_integer()) return reply;
  reply.code = (*value)["code"].get<int>();
  reply.data = (*value)["data"];
  return reply;
}

std::string queryOf(const base::Value& arguments) {
  std::string query;
  if (!arguments.is_object()) return query;
  auto allowed = base::CharacterSet::alphanumerics().with("-._~");
  for (const auto& [name, value] : arguments.items()) {
    query += query.empty() ? "?" : "&";
    // Non-string values go in as their JSON text, so 5 becomes "5" and true becomes "true".
    std::string text = value.is_string() ? value.get<std::string>() : base::dumpJson(value);
    query += base::percentEscape(name, allowed) + "=" + base::percentEscape(text, allowed);
  }
  return query;
}

}  // namespace

RelayConnection::RelayConnection(std::string address) : address_(std::move(address)) {}

double RelayConnection::longestRetryDelay() {
  double longest =
      base::Settings::shared().real("messaging.longest_retry_seconds", kDefaultLongestRetrySeconds);
  // A setting of 0.2 becomes 1 s and 9000 becomes 3600 s; NaN or infinity falls back to 30 s.
  return std::isfinite(longest) ? std::clamp(longest, kFirstRetrySeconds, 3600.0)
                                : kDefaultLongestRetrySeconds;
}

double RelayConnection::retryDelay(int failures) {
  // Failures 1, 2, 3 and 6 give 1, 2, 4 and 32 s, the last capped to 30 s by default. A count
  // below 1 counts as 1.
  return std::min(kFirstRetrySeconds * std::pow(2.0, std::clamp(failures, 1, 30) - 1),
                  longestRetryDelay());
}

double RelayConnection::quietRepollDelay(int count) {
  return std::min(kFirstQuietRepollSeconds * std::pow(2.0, std::clamp(count, 1, 30) - 1),
                  kLongestQuietRepollSeconds);
}

RelayConnection::~RelayConnection() {
  if (pollOperation_) pollOperation_->cancel();
  holdPoll(false);
}

size_t RelayConnection::heldPollCount() {
  return heldPolls.load();
}

void RelayConnection::holdPoll(bool held) {
  // The early return lets the destructor and stopPolling both release the hold without counting it
  // twice.
  if (held == pollHeld_) return;
  pollHeld_ = held;
  if (held) {
    ++heldPolls;
  } else {
    --heldPolls;
  }
}

std::string RelayConnection::address() const {
  return address_.empty() ? base::Settings::shared().string("messaging.address") : address_;
}

void RelayConnection::call(const std::string& method, const std::string& path,
                           const base::Value& arguments, Done done) {
  net::HttpRequest request;
  request.method = method;
  request.timeoutSeconds = kCallTimeoutSeconds;
  if (method == "GET") {
    request.url = address() + path + queryOf(arguments);
  } else {
    request.url = address() + path;
    request.body = base::dumpJson(arguments.is_null() ? base::Value::object() : arguments);
    request.setHeader("Content-Type", "application/json; charset=utf-8");
  }
  if (!token_.empty()) request.setHeader("X-IM-Token", token_);
  // Both completion paths share one Done. The failure path still parses the status and body, so a
  // 4xx with a JSON body yields the relay's code.
  auto finish = std::make_shared<Done>(std::move(done));
  net::HttpClient::shared().send(
      std::move(request),
      [finish](net::HttpOperation& op, const std::string& body) {
        if (*finish) (*finish)(parseReply(op.response().statusCode, body));
      },
      [finish](net::HttpOperation& op, const net::Error&) {
        if (*finish) (*finish)(parseReply(op.response().statusCode, op.responseData()));
      });
}

void RelayConnection::startPolling(int64_t after, EventsBlock events, OnlineBlock online,
                                   LinkBlock link, EndedBlock ended) {
  // Stopping first bumps the generation, so answers and timers from a previous loop are ignored.
  stopPolling();
  polling_ = true;
  online_ = true;  // the login that started the session was just answered
  after_ = after;
  failures_ = 0;
  quietAnswers_ = 0;
  events_ = std::move(events);
  onlineBlock_ = std::move(online);
  link_ = std::move(link);
  ended_ = std::move(ended);
  poll();
}

void RelayConnection::resume(std::string token) {
  // Only a loop paused by a lost session resumes. It keeps its sequence and blocks and takes the
  // new session's token.
  if (!paused_) return;
  paused_ = false;
  polling_ = true;
  online_ = true;  // the login that made the new session was just answered
  failures_ = 0;
  token_ = std::move(token);
  poll();
  if (onlineBlock_) onlineBlock_();  // what waited to be sent need not wait for an event
}

void RelayConnection::stopPolling() {
  ++generation_;
  polling_ = false;
  paused_ = false;
  online_ = false;
  if (pollOperation_) pollOperation_->cancel();
  pollOperation_.reset();
  holdPoll(false);
}

void RelayConnection::poll() {
  if (!polling_) return;
  net::HttpRequest request;
  request.url = address() + "/poll?after=" + std::to_string(after_);
  request.timeoutSeconds = kPollTimeoutSeconds;
  request.setHeader("X-IM-Token", token_);
  pollSentAt_ = base::monotonicNow();
  // The generation and a weak pointer are captured, so an answer arriving after stop, pause or
  // destruction does nothing. weak_from_this requires the connection to be owned by a shared_ptr.
  uint64_t generation = generation_;
  auto weak = weak_from_this();
  auto answered = [weak, generation](int status, const std::string& body) {
    auto self = weak.lock();
    if (!self || generation != self->generation_) return;
    self->holdPoll(false);
    Reply reply = parseReply(status, body);
    if (reply.code == kNoAnswer) {
      self->pollFailed(generation);
    } else {
      self->pollAnswered(generation, reply);
    }
  };
  pollOperation_ = net::HttpClient::shared().send(
      std::move(request),
      [answered](net::HttpOperation& op, const std::string& body) {
        answered(op.response().statusCode, body);
      },
      [answered](net::HttpOperation& op, const net::Error&) {
        answered(op.response().statusCode, op.responseData());
      });
  holdPoll(true);
}

void RelayConnection::pollAnswered(uint64_t generation, const Reply& reply) {
  // A lost session pauses the loop and keeps its blocks, so resume can continue it; any other
  // non-zero code ends the loop.
  if (reply.code == kNoSession) return pause(reply.code);
  if (reply.code != 0) return end(reply.code);
  failures_ = 0;
  bool back = !online_;
  online_ = true;
  // The link block may stop or restart polling; a changed generation then means this answer is
  // stale.
  if (back && link_) {
    link_(true);
    if (generation != generation_) return;
  }
  base::Value events =
      reply.data.is_object() ? reply.data.value("events", base::Value()) : base::Value();
  // An answer with no events that came back within kAtOnceSeconds of sending counts as quiet, so
  // repolling backs off instead of spinning.
  bool emptyAtOnce = !(events.is_array() && !events.empty()) &&
                     base::monotonicNow() - pollSentAt_ < kAtOnceSeconds;
  if (events.is_array() && !events.empty()) {
    // The latest event sets the next poll's start, even below the last one: a relay that lost
    // its state counts from 1 again.
    int64_t latest = -1;
    // For seqs 12 and 15, after_ becomes 15; if a reset relay then sends seq 2, after_ drops to 2.
    // Events without an integer seq leave it unchanged.
    for (const auto& event : events) {
      auto seq = event.is_object() ? event.find("seq") : event.end();
      if (seq != event.end() && seq->is_number_integer()) {
        latest = std::max(latest, seq->get<int64_t>());
      }
    }
    if (latest >= 0) after_ = latest;
    if (events_) events_(events);
  }
  if (generation != generation_) return;  // a block stopped the polling
  if (onlineBlock_) onlineBlock_();
  if (generation != generation_) return;
  pollAgain(generation, emptyAtOnce);
}

void RelayConnection::pollAgain(uint64_t generation, bool emptyAtOnce) {
  if (!emptyAtOnce) {
    // Any answer that is not quiet resets the backoff and polls again at once. Quiet answers in a
    // row wait 1, 2, 4, then 8 s.
    quietAnswers_ = 0;
    return poll();
  }
  base::dispatchAfter(quietRepollDelay(++quietAnswers_), [weak = weak_from_this(), generation] {
    auto self = weak.lock();
    if (self && generation == self->generation_) self->poll();
  });
}

void RelayConnection::pollFailed(uint64_t generation) {
  // An unreachable relay ends nothing: the session is the relay's to end, so the poll goes on
  // trying, and the relay's answer when it is back says whether the session still holds.
  bool away = online_;
  online_ = false;
  ++failures_;
  // The link block hears false only on the first failure in a row, since later failures find
  // online_ already false.
  if (away && link_) {
    link_(false);
    if (generation != generation_) return;
  }
  double wait = retryDelay(failures_);
  base::logLine(base::LogLevel::kInfo, "messaging: poll failed " + std::to_string(failures_) +
                                           " times in a row; next try in " +
                                           base::numberText(wait) + " s");
  base::dispatchAfter(wait, [weak = weak_from_this(), generation] {
    auto self = weak.lock();
    if (self && generation == self->generation_) self->poll();
  });
}

void RelayConnection::pause(int code) {
  // The block is copied first so it survives even if running it replaces ended_. Pause leaves
  // paused_ set so resume can pick the loop up.
  EndedBlock ended = ended_;
  ++generation_;
  if (pollOperation_) pollOperation_->cancel();
  pollOperation_.reset();
  holdPoll(false);
  polling_ = false;
  online_ = false;
  paused_ = true;
  token_.clear();
  if (ended) ended(code);
}

void RelayConnection::end(int code) {
  // Copied for the same reason as in pause. stopPolling leaves paused_ false, so resume cannot
  // restart an ended loop.
  EndedBlock ended = ended_;
  stopPolling();
  token_.clear();
  if (ended) ended(code);
}

}  // namespace kits::messaging::internal
