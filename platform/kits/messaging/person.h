// A person of the messaging service: a person id within an application's key (8 decimal digits).
// Two persons are the same person when their ids are equal. A plain value.
#pragma once

#include <string>

namespace kits::messaging {

class Person {
 public:
  Person(std::string personId, std::string appKey)
      : personId_(std::move(personId)), appKey_(std::move(appKey)) {}

  const std::string& personId() const { return personId_; }
  const std::string& appKey() const { return appKey_; }

  bool operator==(const Person& other) const { return personId_ == other.personId_; }

 private:
  std::string personId_;
  std::string appKey_;
};

}  // namespace kits::messaging
