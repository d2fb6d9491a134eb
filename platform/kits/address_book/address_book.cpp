/*
 * Simulates an address book driven by settings. The authorization status, the answer a permission
 * prompt would give, a forced request error and the vCard file path are all read from
 * base::Settings keys. requestAccess runs on a single detached answer thread, so completions
 * arrive in request order and off the caller's thread. people() reads and parses the file only
 * while the status is authorized.
 */
#include "platform/kits/address_book/address_book.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/base/app_directories.h"
#include "platform/base/log_sink.h"
#include "platform/base/settings.h"
#include "platform/kits/address_book/vcard.h"
#include "platform/kits/status_setting.h"

namespace kits {
namespace {

constexpr const char* kFileKey = "address_book.file";
constexpr const char* kStatusKey = "address_book.authorization";
constexpr const char* kPromptKey = "address_book.prompt_answer";
constexpr const char* kErrorKey = "address_book.request_error";

// Maps each status to the string stored under kStatusKey; readStatusSetting and writeStatusSetting
// translate through this table.
constexpr StatusName<AddressBookAuthorizationStatus> kStatusNames[] = {
    {AddressBookAuthorizationStatus::kNotDetermined, "not_determined"},
    {AddressBookAuthorizationStatus::kRestricted, "restricted"},
    {AddressBookAuthorizationStatus::kDenied, "denied"},
    {AddressBookAuthorizationStatus::kAuthorized, "authorized"},
};

// The address book's own thread: answers requests in order, away from the main thread. It
// lives for the process.
class AnswerThread {
 public:
  static AnswerThread& shared() {
    // Allocated and never deleted, so the object the detached thread uses outlives static
    // destruction.
    static auto* thread = new AnswerThread;
    return *thread;
  }

  void post(std::function<void()> task) {
    {
      std::lock_guard<std::mutex> lock(mu_);
      tasks_.push_back(std::move(task));
    }
    cv_.notify_one();
  }

 private:
  AnswerThread() {
    // The thread captures this; the never-deleted singleton keeps it valid for the process.
    std::thread([this] { run(); }).detach();
  }

  void run() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock<std::mutex> lock(mu_);
        // The predicate makes a spurious wakeup go back to waiting until a task is queued.
        cv_.wait(lock, [this] { return !tasks_.empty(); });
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      // The task runs with the lock released, so it may post further tasks without blocking on
      // mu_.
      task();
    }
  }

  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> tasks_;
};

// Serialises a request's read-decide-write of the status against another's.
std::mutex gStatusMu;

}  // namespace

AddressBookAuthorizationStatus AddressBook::authorizationStatus() {
  return readStatusSetting(kStatusKey, kStatusNames, AddressBookAuthorizationStatus::kNotDetermined,
                           "address book");
}

void AddressBook::requestAccess(AccessCompletion completion) {
  AnswerThread::shared().post([completion = std::move(completion)] {
    bool granted = false;
    std::optional<Error> error;
    {
      // Held across the read, decision and write, so two requests that both see not-determined
      // cannot both decide and write.
      std::lock_guard<std::mutex> lock(gStatusMu);
      std::string failure = base::Settings::shared().string(kErrorKey);
      // A non-empty error setting wins: the completion gets that message as code 1 in the address
      // book domain, granted stays false, and the status is left alone.
      if (!failure.empty()) {
        error = Error{kAddressBookErrorDomain, 1, failure};
      } else {
        AddressBookAuthorizationStatus status = authorizationStatus();
        if (status == AddressBookAuthorizationStatus::kNotDetermined) {
          // Any prompt answer other than "deny", including an empty one, grants access.
          bool allow = base::Settings::shared().string(kPromptKey) != "deny";
          status = allow ? AddressBookAuthorizationStatus::kAuthorized
                         : AddressBookAuthorizationStatus::kDenied;
          // Storing the answer makes later requests and authorizationStatus see the decided status
          // instead of asking again.
          testing::setAddressBookAuthorizationStatus(status);
        }
        granted = status == AddressBookAuthorizationStatus::kAuthorized;
      }
    }
    // The completion runs on the answer thread, after gStatusMu is released.
    if (completion) completion(granted, error);
  });
}

std::vector<Person> AddressBook::people() const {
  // An unauthorized status or an unset file name both yield an empty list.
  if (authorizationStatus() != AddressBookAuthorizationStatus::kAuthorized) return {};
  std::string name = base::Settings::shared().string(kFileKey);
  if (name.empty()) return {};
  std::filesystem::path path(name);
  // A relative name is resolved against the app home, e.g. "contacts.vcf" becomes
  // home/contacts.vcf.
  if (path.is_relative()) path = std::filesystem::path(base::AppDirectories::home()) / path;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    base::logWarning("address book: cannot read " + path.string());
    return {};
  }
  std::stringstream text;
  // The whole file is read into memory before parseVCards sees it.
  text << in.rdbuf();
  return parseVCards(text.str());
}

namespace testing {

void setAddressBookAuthorizationStatus(AddressBookAuthorizationStatus status) {
  writeStatusSetting(kStatusKey, kStatusNames, status);
}

}  // namespace testing
}  // namespace kits
