// Pasteboards: the general one and named ones, each holding one item of typed data (a string
// is data of the plain-text type). Process-wide, like the system's: they outlive a simulated
// relaunch. Thread-safe.
//
// In a desktop window the general pasteboard's text is the desktop's clipboard's, both ways
// (setSystemClipboard); other data stays in-process. Headless runs keep it all in-process.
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

class SystemClipboard;

class Pasteboard : public std::enable_shared_from_this<Pasteboard> {
 public:
  static std::shared_ptr<Pasteboard> generalPasteboard();
  // The pasteboard called `name`; with `create` false, null when none exists yet.
  static std::shared_ptr<Pasteboard> pasteboardWithName(const std::string& name, bool create);

  explicit Pasteboard(std::string name) : name_(std::move(name)) {}
  Pasteboard(const Pasteboard&) = delete;
  Pasteboard& operator=(const Pasteboard&) = delete;

  const std::string& name() const { return name_; }
  // The plain text on the pasteboard, if any.
  std::optional<std::string> string();
  // Replaces the contents with `text`.
  void setString(const std::string& text);
  // Replaces the contents with `data` of `type`.
  void setData(std::vector<uint8_t> data, const std::string& type);
  std::optional<std::vector<uint8_t>> dataForPasteboardType(const std::string& type);
  // Grows by one with every change, the desktop's new text included.
  long changeCount();

  // Shares the plain text with `clipboard` (null: in-process again). Text the desktop holds
  // that this pasteboard has not seen there (copied in another program after the last copy
  // here) replaces the contents when they are read on the main thread; text copied here goes
  // to the desktop, from the main thread. Installing takes the desktop's text, if any.
  void setSystemClipboard(std::shared_ptr<SystemClipboard> clipboard);

 private:
  // Takes the desktop's text when it changed since it was last seen or written. Main thread.
  void takeDesktopText();
  // Writes the text copied here that the desktop has not had yet. Main thread.
  void giveDesktopText();

  std::string name_;
  std::mutex mu_;
  std::map<std::string, std::vector<uint8_t>> item_;
  long changeCount_ = 0;
  std::shared_ptr<SystemClipboard> clipboard_;
  // The desktop's text as last read or written here; what it is compared with.
  std::optional<std::string> desktopText_;
  // Text copied here has yet to reach the desktop (a copy off the main thread waits for it).
  bool desktopBehind_ = false;
};

}  // namespace ui
