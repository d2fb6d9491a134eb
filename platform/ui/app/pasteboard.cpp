#include "platform/ui/app/pasteboard.h"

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

std::optional<std::string> Pasteboard::string() const {
  auto data = dataForPasteboardType(PasteboardTypePlainText);
  if (!data) return std::nullopt;
  return std::string(data->begin(), data->end());
}

void Pasteboard::setString(const std::string& text) {
  setData(std::vector<uint8_t>(text.begin(), text.end()), PasteboardTypePlainText);
}

void Pasteboard::setData(std::vector<uint8_t> data, const std::string& type) {
  std::lock_guard<std::mutex> lock(mu_);
  item_.clear();
  item_[type] = std::move(data);
  ++changeCount_;
}

std::optional<std::vector<uint8_t>> Pasteboard::dataForPasteboardType(
    const std::string& type) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = item_.find(type);
  if (it == item_.end()) return std::nullopt;
  return it->second;
}

long Pasteboard::changeCount() const {
  std::lock_guard<std::mutex> lock(mu_);
  return changeCount_;
}

}  // namespace ui
