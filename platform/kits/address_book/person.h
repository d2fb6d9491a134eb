// One person of the address book, as the application reads them. A plain value.
#pragma once

#include <string>
#include <vector>

namespace kits {

struct Person {
  std::string compositeName;  // the display name ("FN"); empty when the card has none
  std::string firstName;
  std::string lastName;
  std::vector<std::string> phoneNumbers;  // in the card's order, as written
  std::vector<std::string> emails;
};

}  // namespace kits
