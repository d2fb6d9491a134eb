// Pasteboards: the general one and named ones, each holding one item of typed data (a string
// is data of the plain-text type). Process-wide, like the system's: they outlive a simulated
// relaunch. Thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ui {

inline constexpr char PasteboardTypePlainText[] = "public.utf8-plain-text";

class Pasteboard {
 public:
  static std::shared_ptr<Pasteboard> generalPasteboard();
  // The pasteboard called `name`; with `create` false, null when none exists yet.
  static std::shared_ptr<Pasteboard> pasteboardWithName(const std::string& name, bool create);

  explicit Pasteboard(std::string name) : name_(std::move(name)) {}
  Pasteboard(const Pasteboard&) = delete;
  Pasteboard& operator=(const Pasteboard&) = delete;

  const std::string& name() const { return name_; }
  // The plain text on the pasteboard, if any.
  std::optional<std::string> string() const;
  // Replaces the contents with `text`.
  void setString(const std::string& text);
  // Replaces the contents with `data` of `type`.
  void setData(std::vector<uint8_t> data, const std::string& type);
  std::optional<std::vector<uint8_t>> dataForPasteboardType(const std::string& type) const;
  // Grows by one with every change.
  long changeCount() const;

 private:
  std::string name_;
  mutable std::mutex mu_;
  std::map<std::string, std::vector<uint8_t>> item_;
  long changeCount_ = 0;
};

}  // namespace ui
