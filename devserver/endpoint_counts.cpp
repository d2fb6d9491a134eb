/*
 * Counts each endpoint in a bounded map beside a running total; a new name past the table's bounds
 * counts in the total only.
 */
#include "devserver/endpoint_counts.h"

namespace devserver {

void EndpointCounts::add(const std::string& endpoint) {
  ++total_;
  if (auto it = counts_.find(endpoint); it != counts_.end()) {
    ++it->second;
  } else if (counts_.size() < mostEndpoints_ && nameBytes_ + endpoint.size() <= kMostNameBytes) {
    counts_.emplace(endpoint, 1);
    nameBytes_ += endpoint.size();
  }
}

size_t EndpointCounts::count(const std::string& endpoint) const {
  // "" reads the total, so a count kept under an empty endpoint name is never returned.
  if (endpoint.empty()) return total_;
  auto it = counts_.find(endpoint);
  return it == counts_.end() ? 0 : it->second;
}

void EndpointCounts::clear() {
  counts_.clear();
  nameBytes_ = 0;
  total_ = 0;
}

}  // namespace devserver
