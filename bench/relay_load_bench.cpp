// The messaging relay under many users, as the devserver program runs it (a child process with a
// store), driven over HTTP the way the messaging kit speaks: each user signs in, long-polls with
// its own connection and calls on another one. Up to --chatting of the users chat (one message a
// second each, to another chatter, with an /interface call after each); the first --tribe users
// are a tribe, which hears one message a second from one of them; the rest sit polling. Prints,
// for each number of users: messages delivered per second, the send call's and delivery's
// (send to receipt, for each receiver) p50/p99, the slowest sign-in and /interface call, polls
// answered empty per second, the relay's CPU (cores) and its resident memory (now and at its
// peak), and whether every message arrived exactly once at each of its receivers.
//   relay_load_bench [--users 10,100,500,1000] [--chatting 100] [--tribe 200] [--seconds 15]
//                    [--devserver PATH]
// --devserver runs another build of the program (an earlier version, to compare).
#include <curl/curl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

// Each chatter, and the tribe sender, sends one message per this many seconds.
constexpr double kSendInterval = 1;
// An empty answer sooner than this came at once: the client waits before polling again.
constexpr double kAtOnceSeconds = 0.5;
// Quick empty polls back off starting from this wait and doubling each time, capped at
// kLongestEmptyWait: 1, 2, 4, 8, 8 s.
constexpr double kFirstEmptyWait = 1;
constexpr double kLongestEmptyWait = 8;
// After chatting stops, run keeps pumping up to this long for outstanding deliveries.
constexpr double kDrainSeconds = 10;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Uses the nearest rank, rounded, on a sorted copy. With 5 values, p = 0.5 gives index 2.5 → 2 and
// p = 0.99 gives 4.46 → 4. Empty input returns −1.
double percentile(std::vector<double> values, double p) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  size_t i = std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5));
  return values[i];
}

// The devserver program with a store in a directory of its own.
class Server {
 public:
  // Forks the devserver on port 0 with its stdout piped back, then reads the port from its banner.
  // Returns false if the directory, the pipe or the read fails.
  bool start(const std::string& program) {
    char pattern[] = "/tmp/relay-load-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    dir_ = pattern;
    std::ofstream(dir_ + "/seed.json") << "{}";
    int out[2];
    if (pipe(out) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      std::string fixtures = std::string(TVL_SOURCE_DIR) + "/devserver/fixtures";
      std::string state = dir_ + "/state.db", seed = dir_ + "/seed.json";
      execl(program.c_str(), "devserver", "--port", "0", "--fixtures", fixtures.c_str(),
            "--im-state", state.c_str(), "--im-seed", seed.c_str(), static_cast<char*>(nullptr));
      // If exec fails the child exits, the parent's read sees end of file, and start returns
      // false.
      _exit(127);
    }
    // Closing the parent's write end lets read return 0 once the child exits.
    close(out[1]);
    std::string output;
    char buffer[256];
    const std::string listening = "listening on http://127.0.0.1:";
    while (output.find(listening) == std::string::npos || output.back() != '\n') {
      ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) return false;
      output.append(buffer, static_cast<size_t>(n));
    }
    // The read end stays open until destruction, so the child's later writes to stdout still have
    // a reader.
    output_ = out[0];
    port_ = std::atoi(output.c_str() + output.find(listening) + listening.size());
    return port_ > 0;
  }
  // Each resource is released under its own sentinel, so a partly failed start is cleaned up.
  // Killing with SIGKILL and reaping leaves no zombie.
  ~Server() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // User and system CPU seconds so far.
  double cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The command name is in parentheses and may contain spaces or ')', so parsing starts after
    // the last ')'. Counting then begins at field 3, and fields 14 and 15 are user and system
    // clock ticks.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i >= 14) ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  // A "VmRSS" or "VmHWM" line of /proc/<pid>/status, in MB.
  double memoryMB(const std::string& key) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      // Status values are in kB. For example, "VmRSS:   204800 kB" gives 200. Returns −1 when the
      // key or the process is missing.
      if (line.starts_with(key + ":")) return std::atof(line.c_str() + key.size() + 1) / 1024;
    }
    return -1;
  }

 private:
  std::string dir_;
  pid_t pid_ = -1;
  int output_ = -1;
  int port_ = 0;
};

struct User;

// One in-flight HTTP request. request allocates it, libcurl carries it as the handle's private
// pointer, and finished frees it along with its headers. body collects the answer, and messageId
// is set only for sends.
struct Transfer {
  enum Kind { kLogin, kPoll, kSend, kInterface } kind;
  User* user = nullptr;
  std::string messageId;
  Clock::time_point began;
  std::string body;
  curl_slist* headers = nullptr;
};

// after is the highest event seq seen and is sent with the next poll. emptyInARow drives the poll
// back-off. sent numbers the client ids, so each of the user's ids is distinct.
struct User {
  std::string id;
  std::string token;
  int64_t after = 0;
  bool chatting = false;
  int emptyInARow = 0;
  int sent = 0;
};

// A call made on its own, outside the load: the relay's answer, or null.
Json callAlone(const std::string& url, const std::string& token, const Json& body) {
  // A blocking call, used while the multi loop is not being pumped. Returns data only on transport
  // success, a JSON object and code 0; otherwise it returns null.
  CURL* easy = curl_easy_init();
  std::string answer, text = body.dump();
  curl_slist* headers = curl_slist_append(nullptr, ("X-IM-Token: " + token).c_str());
  headers = curl_slist_append(headers, "Content-Type: application/json; charset=utf-8");
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, text.c_str());
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 60000L);
  curl_easy_setopt(
      easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
        static_cast<std::string*>(out)->append(data, size * count);
        return size * count;
      });
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
  CURLcode result = curl_easy_perform(easy);
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
  Json parsed = Json::parse(answer, nullptr, false);
  return result == CURLE_OK && parsed.is_object() && parsed["code"] == 0 ? parsed["data"] : Json();
}

class Load {
 public:
  Load(const std::string& base, int users, int chatting, int tribe, double seconds)
      : base_(base), seconds_(seconds) {
    multi_ = curl_multi_init();
    // Both counts are clamped to [0, users]. Chatters are the first chatters_ users and the tribe
    // the first tribeSize_, so the two groups overlap.
    chatters_ = static_cast<size_t>(std::clamp(chatting, 0, users));
    tribeSize_ = static_cast<size_t>(std::clamp(tribe, 0, users));
    for (int i = 0; i < users; ++i) {
      auto user = std::make_unique<User>();
      user->id = "u" + std::to_string(i);
      user->chatting = static_cast<size_t>(i) < chatters_;
      users_.push_back(std::move(user));
    }
  }
  ~Load() { curl_multi_cleanup(multi_); }

  // Signs everyone in, then polls and chats for the given seconds and waits for stragglers.
  void run(Server& server) {
    auto began = Clock::now();
    for (auto& user : users_) {
      request(Transfer::kLogin, user.get(), "POST", "/im/login",
              Json{{"id", user->id}, {"password", "pw"}}.dump());
    }
    // Failed sign-ins are retried at once in finished, so this waits for all users or 120 s.
    pumpUntil([&] { return signedIn_ == users_.size(); }, began + std::chrono::seconds(120));
    loginSeconds_ = secondsSince(began);
    // A tribe needs at least two members, since each tribe message expects tribeSize_ − 1
    // receivers.
    if (tribeSize_ > 1 && !makeTribe()) std::fprintf(stderr, "relay_load_bench: no tribe\n");
    // Every user starts one poll, and polled issues the next, so each keeps exactly one poll
    // going.
    for (auto& user : users_) poll(user.get());
    // Start times are spread evenly over the first second. With 100 chatters, chatter 37 starts at
    // 370 ms.
    for (size_t i = 0; i < chatters_; ++i) {
      at(Clock::now() + std::chrono::milliseconds(static_cast<int>(1000.0 * i / chatters_)),
         [this, user = users_[i].get()] { chat(user); });
    }
    if (!tribe_.empty()) at(Clock::now(), [this] { chatInTribe(); });
    // Timers fire only inside pumpUntil, so the first chat already sees sending_ true.
    sending_ = true;
    double cpuBefore = server.cpuSeconds();
    chatStart_ = Clock::now();
    auto chatEnd = chatStart_ + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(seconds_));
    // The predicate never finishes, so this pumps until chatEnd.
    pumpUntil([] { return false; }, chatEnd);
    // Clearing sending_ ends the chat and tribe timer chains and stops latency recording, while
    // polls go on to drain deliveries.
    sending_ = false;
    emptyPollsWhileChatting_ = emptyPolls_;
    // CPU seconds over the chat window divided by its length give the average number of cores.
    cpuCores_ = (server.cpuSeconds() - cpuBefore) / seconds_;
    pumpUntil([&] { return delivered_.size() >= expected_; },
              Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(kDrainSeconds)));
    rssMB_ = server.memoryMB("VmRSS");
    peakMB_ = server.memoryMB("VmHWM");
  }

  void print(int users) const {
    std::vector<double> deliveries;
    for (const auto& [id, seconds] : delivered_) deliveries.push_back(seconds);
    // Guards against unsigned wrap when delivered_ exceeds expected_.
    size_t missing = expected_ > delivered_.size() ? expected_ - delivered_.size() : 0;
    std::printf(
        "users %4d (chatting %3zu, tribe %3zu): sign-in all %.1f s (slowest %.0f ms) | %.1f "
        "deliveries/s of %zu messages sent (%zu refused or failed, %zu deliveries missing, %zu "
        "twice) "
        "| send p50 %.1f p99 %.1f ms "
        "| delivery p50 %.1f p99 %.1f ms | /interface p99 %.1f max %.1f ms | empty polls %.1f/s "
        "| relay CPU %.2f cores, RSS %.0f MB (peak %.0f)\n",
        users, chatters_, tribe_.empty() ? 0 : tribeSize_, loginSeconds_, maxOf(logins_) * 1000,
        static_cast<double>(deliveredWhileChatting_) / seconds_, sentAt_.size(), failedSends_,
        missing, duplicates_, percentile(sends_, 0.5) * 1000, percentile(sends_, 0.99) * 1000,
        percentile(deliveries, 0.5) * 1000, percentile(deliveries, 0.99) * 1000,
        percentile(interfaceCalls_, 0.99) * 1000, maxOf(interfaceCalls_) * 1000,
        static_cast<double>(emptyPollsWhileChatting_) / seconds_, cpuCores_, rssMB_, peakMB_);
    std::fflush(stdout);
  }

 private:
  static double maxOf(const std::vector<double>& values) {
    return values.empty() ? -1 : *std::max_element(values.begin(), values.end());
  }

  // The sequence number breaks ties, so tasks due at the same instant run in the order they were
  // added.
  void at(Clock::time_point when, std::function<void()> task) {
    timers_.push(Timer{when, ++timerOrder_, std::move(task)});
  }

  void request(Transfer::Kind kind, User* user, const std::string& method, const std::string& path,
               const std::string& body, const std::string& messageId = "") {
    auto* transfer = new Transfer{kind, user, messageId, Clock::now(), "", nullptr};
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, (base_ + path).c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
    // Polls may be held by the relay, so they get a longer timeout than other calls.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, kind == Transfer::kPoll ? 35000L : 15000L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Load::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
    // Keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    if (!user->token.empty()) {
      transfer->headers =
          curl_slist_append(transfer->headers, ("X-IM-Token: " + user->token).c_str());
    }
    // /interface takes a form body and the /im calls take JSON. COPYPOSTFIELDS copies the body, so
    // the caller's string may go away.
    if (method == "POST") {
      transfer->headers = curl_slist_append(transfer->headers,
                                            kind == Transfer::kInterface
                                                ? "Content-Type: application/x-www-form-urlencoded"
                                                : "Content-Type: application/json; charset=utf-8");
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_multi_add_handle(multi_, easy);
  }

  // Returning the full byte count tells libcurl that everything was taken; any other value would
  // abort the transfer.
  static size_t write(char* data, size_t size, size_t count, void* transfer) {
    static_cast<Transfer*>(transfer)->body.append(data, size * count);
    return size * count;
  }

  void poll(User* user) {
    request(Transfer::kPoll, user, "GET", "/im/poll?after=" + std::to_string(user->after), "");
  }

  void chat(User* user) {
    // Returning without rescheduling ends this chatter's timer chain.
    if (!sending_) return;
    std::string clientId = "m" + std::to_string(++user->sent);
    // Chatters form a ring, each sending to the next, so each receives from exactly one. With 100
    // chatters, u99 sends to u0.
    const std::string& to = users_[(std::stoi(user->id.substr(1)) + 1) % chatters_]->id;
    send(user, clientId, Json{{"to", to}}, 1);
    request(Transfer::kInterface, user, "POST",
            "/interface?version=2.0&Ttype=ios&Tversion=1.0&interface=User&api=PersonDetail",
            "uid=1");
    // The next send is timed from now, not from the previous schedule.
    at(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                          std::chrono::duration<double>(kSendInterval)),
       [this, user] { chat(user); });
  }

  // A message to `to` ({"to"} or {"tribe"}) that `receivers` people should each hear once.
  void send(User* user, const std::string& clientId, Json to, size_t receivers) {
    // A delivery counts only when a polled message's id equals this key, for example "u3/m7".
    std::string id = user->id + "/" + clientId;
    sentAt_[id] = Clock::now();
    receivers_[id] = receivers;
    // expected_ grows at send time and shrinks in finished if the send fails.
    expected_ += receivers;
    to["id"] = clientId;
    to["body"] = {{"type", "text"}, {"text", "你好"}};
    request(Transfer::kSend, user, "POST", "/im/send", to.dump(), id);
  }

  // The first member creates the tribe and adds the others in one call.
  bool makeTribe() {
    // The tribe is users 0 to tribeSize_ − 1, with user 0 as owner.
    Json created = callAlone(base_ + "/im/tribe/create", users_[0]->token, {{"name", "大群"}});
    if (!created.is_object() || !created["id"].is_string()) return false;
    Json members = Json::array();
    for (size_t i = 1; i < tribeSize_; ++i) members.push_back({{"id", users_[i]->id}});
    Json added = callAlone(base_ + "/im/tribe/add", users_[0]->token,
                           {{"tribe", created["id"]}, {"members", members}});
    if (!added.is_object()) return false;
    // tribe_ is set only on success, and an empty tribe_ keeps chatInTribe from being scheduled.
    tribe_ = created["id"];
    return true;
  }

  // One message a second to the tribe, from each member in turn.
  void chatInTribe() {
    if (!sending_) return;
    // Senders rotate through the members: with 200 members, messages 0 and 200 both come from u0.
    // The sender itself is not a receiver.
    User* user = users_[tribeTurn_++ % tribeSize_].get();
    // The "t" prefix shares the user's counter with the chat's "m" ids, so the ids never collide.
    send(user, "t" + std::to_string(++user->sent), Json{{"tribe", tribe_}}, tribeSize_ - 1);
    at(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                          std::chrono::duration<double>(kSendInterval)),
       [this] { chatInTribe(); });
  }

  void finished(CURL* easy, CURLcode result) {
    Transfer* transfer = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    double took = secondsSince(transfer->began);
    Json answer = Json::parse(transfer->body, nullptr, false);
    // A call counts as ok only with transport success, HTTP 200, a JSON object and code 0.
    bool ok = result == CURLE_OK && status == 200 && answer.is_object() && answer["code"] == 0;
    User* user = transfer->user;
    switch (transfer->kind) {
      case Transfer::kLogin:
        if (ok) {
          user->token = answer["data"]["token"];
          ++signedIn_;
          logins_.push_back(took);
        } else {
          request(Transfer::kLogin, user, "POST", "/im/login",
                  Json{{"id", user->id}, {"password", "pw"}}.dump());
        }
        break;
      case Transfer::kSend:
        if (!ok) {
          ++failedSends_;
          // Drops the failed message's receivers, so they are not reported as missing.
          expected_ -= receivers_[transfer->messageId];
        }
        if (sending_) sends_.push_back(took);
        break;
      case Transfer::kInterface:
        if (sending_) interfaceCalls_.push_back(took);
        break;
      case Transfer::kPoll:
        polled(user, ok ? answer["data"]["events"] : Json(), ok, took);
        break;
    }
    // The handle is detached before cleanup, and the header list is freed only after the handle
    // that used it.
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(transfer->headers);
    delete transfer;
  }

  void polled(User* user, const Json& events, bool ok, double took) {
    if (!ok) {
      // Failed polls are retried after a fixed second, outside the back-off.
      at(Clock::now() + std::chrono::seconds(1), [this, user] { poll(user); });
      return;
    }
    for (const auto& event : events) {
      // after advances on every event, messages or not, so no event is fetched twice.
      user->after = std::max(user->after, event.value("seq", int64_t{0}));
      if (!event.contains("message")) continue;
      std::string id = event["message"].value("id", "");
      auto sent = sentAt_.find(id);
      // Ignores messages this run did not send.
      if (sent == sentAt_.end()) continue;
      std::string delivery = user->id + " " + id;
      // A repeat counts as a duplicate and keeps the first delivery's time.
      if (delivered_.contains(delivery)) {
        ++duplicates_;
        continue;
      }
      // Delivery time runs from the start of the send to the processing of this poll.
      delivered_[delivery] = std::chrono::duration<double>(Clock::now() - sent->second).count();
      if (sending_) ++deliveredWhileChatting_;
    }
    bool empty = events.empty();
    if (empty) ++emptyPolls_;
    // Only an empty answer that came back quickly backs off. For example, a third such answer in a
    // row waits 1·2² = 4 s, while a held empty answer polls again at once.
    if (empty && took < kAtOnceSeconds) {
      double wait =
          std::min(kFirstEmptyWait * (1 << std::min(user->emptyInARow++, 10)), kLongestEmptyWait);
      at(Clock::now() +
             std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait)),
         [this, user] { poll(user); });
      return;
    }
    // Any answer with events, or one held long enough, resets the back-off.
    user->emptyInARow = 0;
    poll(user);
  }

  template <typename Done>
  void pumpUntil(Done done, Clock::time_point deadline) {
    // Each turn drives transfers, handles finished ones, runs due timers, then waits for activity
    // up to 20 ms or until the next timer. done is checked once per turn.
    while (!done() && Clock::now() < deadline) {
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg == CURLMSG_DONE) finished(message->easy_handle, message->data.result);
      }
      while (!timers_.empty() && timers_.top().when <= Clock::now()) {
        // The task is copied before pop destroys the top, and it may add new timers.
        auto task = timers_.top().task;
        timers_.pop();
        task();
      }
      int wait = 20;
      if (!timers_.empty()) {
        auto until = std::chrono::duration_cast<std::chrono::milliseconds>(timers_.top().when -
                                                                           Clock::now());
        // An overdue timer clamps the wait to 0, so the loop does not sleep.
        wait = static_cast<int>(std::clamp<int64_t>(until.count(), 0, 20));
      }
      curl_multi_poll(multi_, nullptr, 0, wait, nullptr);
    }
  }

  struct Timer {
    Clock::time_point when;
    uint64_t order;
    std::function<void()> task;
    // Orders by time, then by insertion; std::greater turns the priority queue into a min-heap.
    bool operator>(const Timer& other) const {
      return when != other.when ? when > other.when : order > other.order;
    }
  };

  const std::string base_;
  const double seconds_;
  CURLM* multi_;
  std::vector<std::unique_ptr<User>> users_;
  size_t chatters_ = 0;
  size_t tribeSize_ = 0;
  std::string tribe_;
  size_t tribeTurn_ = 0;
  std::priority_queue<Timer, std::vector<Timer>, std::greater<>> timers_;
  uint64_t timerOrder_ = 0;
  bool sending_ = false;
  Clock::time_point chatStart_;
  size_t signedIn_ = 0;
  double loginSeconds_ = 0;
  std::vector<double> logins_, sends_, interfaceCalls_;
  std::map<std::string, Clock::time_point> sentAt_;
  std::map<std::string, size_t> receivers_;  // by message id
  size_t expected_ = 0;                      // deliveries of the messages the relay took
  std::map<std::string, double> delivered_;  // by "<receiver> <message id>"
  size_t deliveredWhileChatting_ = 0;
  size_t failedSends_ = 0;
  size_t duplicates_ = 0;
  size_t emptyPolls_ = 0;
  size_t emptyPollsWhileChatting_ = 0;
  double cpuCores_ = 0;
  double rssMB_ = 0;
  double peakMB_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> levels = {10, 100, 500, 1000};
  int chatting = 100;
  int tribe = 200;
  double seconds = 15;
  std::string program = TVL_DEVSERVER_BINARY;
  // Unknown flags, and flags given without a value, are skipped.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--users" && i + 1 < argc) {
      levels.clear();
      std::stringstream list(argv[++i]);
      for (std::string n; std::getline(list, n, ',');) levels.push_back(std::stoi(n));
    } else if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::stod(argv[++i]);
    } else if (arg == "--devserver" && i + 1 < argc) {
      program = argv[++i];
    } else if (arg == "--chatting" && i + 1 < argc) {
      chatting = std::stoi(argv[++i]);
    } else if (arg == "--tribe" && i + 1 < argc) {
      tribe = std::stoi(argv[++i]);
    }  // others (the benchmark library's flags that scripts/bench passes on) are not ours
  }
  // Two connections a user, on both sides.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  // Raises the soft limit on open files to the hard maximum, so 1000 users can keep about 2000
  // sockets open.
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  // Writing to a closed socket then returns an error instead of killing the process.
  signal(SIGPIPE, SIG_IGN);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  for (int users : levels) {
    // Each level gets a fresh devserver and store, and the Server destructor kills it at the end
    // of the iteration.
    Server server;
    if (!server.start(program)) {
      std::fprintf(stderr, "relay_load_bench: the devserver did not start\n");
      return 1;
    }
    Load load(server.url(), users, chatting, tribe, seconds);
    load.run(server);
    load.print(users);
  }
  curl_global_cleanup();
  return 0;
}
