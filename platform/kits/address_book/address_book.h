// The device's address book. The people come from a vCard file named by the setting
// "address_book.file" (relative to the home, or absolute; none or missing gives an empty book).
// The application's permission is the setting "address_book.authorization" ("not_determined",
// "restricted", "denied", "authorized"); a request while it is undetermined is answered by
// "address_book.prompt_answer" ("allow" or "deny") and the answer kept. A non-empty
// "address_book.request_error" makes requests fail with that message, leaving the status alone.
//
// requestAccess answers on the address book's own thread, never on the main thread, so a caller
// on main may block on a semaphore until the answer comes. Thread-safe.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/kits/address_book/person.h"
#include "platform/kits/error.h"

namespace kits {

enum class AddressBookAuthorizationStatus { kNotDetermined, kRestricted, kDenied, kAuthorized };

inline constexpr const char* kAddressBookErrorDomain = "kits.address_book";

class AddressBook {
 public:
  // `error` is set when the request itself failed; `granted` is then false.
  using AccessCompletion = std::function<void(bool granted, const std::optional<Error>& error)>;

  static AddressBookAuthorizationStatus authorizationStatus();

  // Runs `completion` once, on the address book's own thread.
  void requestAccess(AccessCompletion completion);

  // Everyone in the file, in its order; empty unless the status is kAuthorized.
  std::vector<Person> people() const;
};

namespace testing {
// Sets the status for the rest of the process (a simulated relaunch keeps it, a fresh home
// forgets it).
void setAddressBookAuthorizationStatus(AddressBookAuthorizationStatus status);
}  // namespace testing

}  // namespace kits
