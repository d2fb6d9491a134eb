// One entry of the response cache's memory level: the answer bytes and when they were set.
// Fresh for 300 seconds by the base clock (exactly 300 still counts as fresh).
//
// Not thread-safe; the cache uses it on the main thread.
#pragma once

#include <optional>
#include <string>

class AIFCachedObject {
 public:
  static constexpr double kCacheOutdateTimeSeconds = 300.0;

  AIFCachedObject() = default;
  // Sets the content (and so the update time).
  explicit AIFCachedObject(std::optional<std::string> content);

  const std::optional<std::string>& content() const { return content_; }
  // Stores the bytes and stamps the current time, also when there are none.
  void setContent(std::optional<std::string> content);
  void updateContent(std::optional<std::string> content) { setContent(std::move(content)); }

  double lastUpdateTime() const { return lastUpdateTime_; }
  void setLastUpdateTime(double time) { lastUpdateTime_ = time; }

  // More than 300 seconds since lastUpdateTime().
  bool isOutdated() const;
  // No content, or none but zero bytes.
  bool isEmpty() const { return !content_ || content_->empty(); }

 private:
  std::optional<std::string> content_;
  double lastUpdateTime_ = 0;
};
