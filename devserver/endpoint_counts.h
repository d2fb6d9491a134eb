// Requests counted by endpoint, for tests to wait on. The table is bounded, as anyone may ask
// for any number of distinct paths: past `mostEndpoints` names (or kMostNameBytes of them), a
// new endpoint counts in the total only.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace devserver {

class EndpointCounts {
 public:
  static constexpr size_t kMostNameBytes = 1 << 20;

  explicit EndpointCounts(size_t mostEndpoints) : mostEndpoints_(mostEndpoints) {}

  void add(const std::string& endpoint);
  // The count of `endpoint`; with "", of all.
  size_t count(const std::string& endpoint) const;
  void clear();

 private:
  const size_t mostEndpoints_;
  std::map<std::string, size_t> counts_;
  size_t nameBytes_ = 0;
  size_t total_ = 0;
};

}  // namespace devserver
