#include "platform/ui/app/pasteboard.h"

#include "platform/base/run_loop.h"
#include "platform/base/text.h"
#include "platform/ui/app/system_clipboard.h"

namespace ui {
namespace {

std::mutex& registryMutex() {
  static auto* mu = new std::mutex;
  return *mu;
}

std::map<std::string, std::shared_ptr<Pasteboard>>& registry() {
  static auto* boards = new std::map<std::string, std::shared_ptr<Pasteboard>>;
  return *boards;
}

constexpr char kGeneralName[] = "com.apple.UIKit.pboard.general";

// The desktop's text as the pasteboard holds text: valid UTF-8, and none rather than empty.
std::optional<std::string> readDesktopText(SystemClipboard& clipboard) {
  std::optional<std::string> text = clipboard.text();
  if (!text || text->empty()) return std::nullopt;
  return base::sanitizeUtf8(*text);
}

}  // namespace

std::shared_ptr<Pasteboard> Pasteboard::generalPasteboard() {
  return pasteboardWithName(kGeneralName, true);
}

std::shared_ptr<Pasteboard> Pasteboard::pasteboardWithName(const std::string& name, bool create) {
  std::lock_guard<std::mutex> lock(registryMutex());
  auto it = registry().find(name);
  if (it != registry().end()) return it->second;
  if (!create) return nullptr;
  auto board = std::make_shared<Pasteboard>(name);
  registry()[name] = board;
  return board;
}

std::optional<std::string> Pasteboard::string() {
  auto data = dataForPasteboardType(PasteboardTypePlainText);
  if (!data) return std::nullopt;
  return std::string(data->begin(), data->end());
}

void Pasteboard::setString(const std::string& text) {
  setData(std::vector<uint8_t>(text.begin(), text.end()), PasteboardTypePlainText);
}

void Pasteboard::setData(std::vector<uint8_t> data, const std::string& type) {
  bool text = type == PasteboardTypePlainText;
  std::shared_ptr<SystemClipboard> clipboard;
  {
    std::lock_guard<std::mutex> lock(mu_);
    clipboard = clipboard_;
    if (text && clipboard) {
      desktopText_ = std::string(data.begin(), data.end());
      desktopBehind_ = true;
    }
    item_.clear();
    item_[type] = std::move(data);
    ++changeCount_;
  }
  if (!clipboard) return;
  if (!base::isMainThread()) {
    if (!text) return;
    base::dispatchMain([weak = weak_from_this()] {
      if (auto board = weak.lock()) board->giveDesktopText();
    });
    return;
  }
  if (text) {
    giveDesktopText();
    return;
  }
  // Other data stays here; the desktop's text of now is older than it, so it must not win.
  std::optional<std::string> seen = readDesktopText(*clipboard);
  std::lock_guard<std::mutex> lock(mu_);
  if (clipboard_ == clipboard && !desktopBehind_) desktopText_ = std::move(seen);
}

std::optional<std::vector<uint8_t>> Pasteboard::dataForPasteboardType(const std::string& type) {
  takeDesktopText();
  std::lock_guard<std::mutex> lock(mu_);
  auto it = item_.find(type);
  if (it == item_.end()) return std::nullopt;
  return it->second;
}

long Pasteboard::changeCount() {
  takeDesktopText();
  std::lock_guard<std::mutex> lock(mu_);
  return changeCount_;
}

void Pasteboard::setSystemClipboard(std::shared_ptr<SystemClipboard> clipboard) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    clipboard_ = std::move(clipboard);
    desktopText_.reset();
    desktopBehind_ = false;
  }
  takeDesktopText();
}

void Pasteboard::takeDesktopText() {
  if (!base::isMainThread()) return;
  std::shared_ptr<SystemClipboard> clipboard;
  long count = 0;
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (!clipboard_ || desktopBehind_) return;
    clipboard = clipboard_;
    count = changeCount_;
  }
  // Read unlocked: a window system may take a while to hear from another program.
  std::optional<std::string> text = readDesktopText(*clipboard);
  std::lock_guard<std::mutex> lock(mu_);
  // A copy made here meanwhile is newer than what was read.
  if (clipboard_ != clipboard || changeCount_ != count || desktopBehind_) return;
  if (text == desktopText_) return;
  desktopText_ = text;
  // A desktop left without text keeps what is here.
  if (!text) return;
  item_.clear();
  item_[PasteboardTypePlainText] = std::vector<uint8_t>(text->begin(), text->end());
  ++changeCount_;
}

void Pasteboard::giveDesktopText() {
  std::shared_ptr<SystemClipboard> clipboard;
  std::string text;
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (!clipboard_ || !desktopBehind_ || !desktopText_) return;
    clipboard = clipboard_;
    text = *desktopText_;
    desktopBehind_ = false;
  }
  clipboard->setText(text);
  // Compared later with what the desktop gives back, which may differ from what it took (its
  // text ends at a NUL, say).
  std::optional<std::string> given = readDesktopText(*clipboard);
  std::lock_guard<std::mutex> lock(mu_);
  if (clipboard_ == clipboard && !desktopBehind_) desktopText_ = std::move(given);
}

}  // namespace ui
