/*
 * Reads emoticon packs from a directory's manifest into groups, builds the kit's own text group,
 * and implements the picker view. The picker adds its page, tab row and send button once, on the
 * first group added or the first layout, whichever comes first. Adding a group or switching groups
 * rebuilds the tab buttons, and also the current group's emoticon buttons when the page changes;
 * layoutSubviews then places them on a seven-column grid. A tap reaches pick, which sends an
 * emoticon with no file to the insert-text block when one is set, and everything else to the
 * picked block.
 */
#include "platform/kits/messaging/emoticons.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/file_io.h"
#include "platform/base/log_sink.h"
#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/drawing/image.h"

namespace kits::messaging {
namespace {

// Emoticon buttons per row; the cell width is the page width less 20 points of margin, divided by
// this.
constexpr int kColumns = 7;
// Height of the tab row at the bottom; the page takes the rest of the view's height.
constexpr double kTabHeight = 40;

void warn(const std::string& text) {
  base::logLine(base::LogLevel::kWarn, "emoticons: " + text);
}

// A plain file name inside the pack: no directories, nothing that climbs out.
bool isPackFileName(const std::string& name) {
  // Refusing both separators, "." and "..", and embedded NULs keeps path + "/" + name inside the
  // pack directory.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// Gives an empty string when the key is absent or not a string, so a malformed field never reaches
// get<std::string>().
std::string textField(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

std::vector<EmoticonGroup> loadEmoticonPack(const std::string& path) {
  auto text = base::readFile(path + "/manifest.json");
  if (!text) {
    warn("no manifest in " + path);
    return {};
  }
  // A parse failure yields a default Value instead of an error, leaving the shape check below to
  // decide.
  base::Value manifest = base::parseJson(*text).value_or(base::Value());
  if (!manifest.is_object() || !manifest.contains("groups") || !manifest["groups"].is_array()) {
    warn("unreadable manifest in " + path);
    return {};
  }
  std::vector<EmoticonGroup> groups;
  // Non-object groups are skipped, and so is a group without an emoticons array; a group whose
  // entries all fail is still kept, empty.
  for (const auto& g : manifest["groups"]) {
    if (!g.is_object()) continue;
    EmoticonGroup group;
    group.name = textField(g, "name");
    std::string icon = textField(g, "icon");
    // A refused icon name leaves icon null without a warning, and its tab then shows text.
    if (isPackFileName(icon)) group.icon = ui::Image::imageWithContentsOfFile(path + "/" + icon);
    auto list = g.find("emoticons");
    if (list == g.end() || !list->is_array()) continue;
    for (const auto& e : *list) {
      if (!e.is_object()) continue;
      Emoticon emoticon;
      auto kind = e.find("kind");
      // Only integer 1 gives kind 1; "1" as a string, 2, or a missing key all give 0.
      emoticon.kind = kind != e.end() && kind->is_number_integer() && kind->get<int>() == 1 ? 1 : 0;
      emoticon.text = textField(e, "text");
      std::string file = textField(e, "file");
      if (!isPackFileName(file)) {
        warn("refused file name \"" + file + "\" in " + path);
        continue;
      }
      // Bytes are read at load time; pick later hands them to the picked block.
      auto data = base::readFile(path + "/" + file);
      if (!data) {
        warn("missing " + file + " in " + path);
        continue;
      }
      emoticon.file = path + "/" + file;
      emoticon.data = std::move(*data);
      group.emoticons.push_back(std::move(emoticon));
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

EmoticonGroup kitTextEmoticonGroup() {
  EmoticonGroup group;
  group.name = "默认";
  for (const char* text : {"😀", "😂", "😊", "😍", "😘", "😎", "🤔", "😭", "😡", "👍", "👏", "🙏", "💪", "🎉",
                           "❤️", "🌹", "☕", "🚴"}) {
    // Empty file and data make rebuildPage show the text and send pick to the insert-text block.
    group.emoticons.push_back(Emoticon{0, text, "", ""});
  }
  return group;
}

EmoticonPicker::EmoticonPicker(PickedBlock picked, SendBlock send)
    : picked_(std::move(picked)),
      sendBlock_(std::move(send)),
      page_(std::make_shared<ui::View>()),
      tabs_(std::make_shared<ui::View>()),
      send_(ui::Button::buttonWithType(ui::ButtonType::Custom)) {
  setBackgroundColor(ui::Color(0.96, 0.96, 0.97));
  tabs_->setBackgroundColor(ui::Color::whiteColor());
  send_->setTitle("发送", ui::ControlStateNormal);
  send_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  send_->setBackgroundColor(ui::Color(0.16, 0.55, 0.95));
  send_->addAction(
      [this](const auto&) {
        // Copies the block first, so an empty send block does nothing.
        if (auto block = sendBlock_) block();
      },
      ui::ControlEventTouchUpInside);
}

void EmoticonPicker::build() {
  if (built_) return;
  built_ = true;
  addSubview(page_);
  addSubview(tabs_);
  tabs_->addSubview(send_);
}

void EmoticonPicker::addGroup(EmoticonGroup group) {
  build();
  groups_.push_back(std::move(group));
  rebuildTabs();
  // Only the first group fills the page; later groups add tabs only, and current_ stays put until
  // a tab is tapped.
  if (groups_.size() == 1) rebuildPage();
}

void EmoticonPicker::showGroup(size_t index) {
  if (index >= groups_.size()) return;
  current_ = index;
  rebuildTabs();
  rebuildPage();
}

std::shared_ptr<ui::Button> EmoticonPicker::emoticonButton(size_t index) const {
  return index < buttons_.size() ? buttons_[index] : nullptr;
}

std::shared_ptr<ui::Button> EmoticonPicker::groupTab(size_t index) const {
  return index < tabButtons_.size() ? tabButtons_[index] : nullptr;
}

void EmoticonPicker::rebuildTabs() {
  for (auto& tab : tabButtons_) tab->removeFromSuperview();
  tabButtons_.clear();
  for (size_t i = 0; i < groups_.size(); ++i) {
    auto tab = ui::Button::buttonWithType(ui::ButtonType::Custom);
    if (groups_[i].icon) {
      // An icon wins; otherwise the title is the first emoticon's text, or the group's name when
      // it has none.
      tab->setImage(groups_[i].icon->resizedTo({28, 28}), ui::ControlStateNormal);
    } else {
      tab->setTitle(groups_[i].emoticons.empty() ? groups_[i].name : groups_[i].emoticons[0].text,
                    ui::ControlStateNormal);
      tab->setTitleColor(ui::Color(0.2, 0.2, 0.2), ui::ControlStateNormal);
    }
    tab->setBackgroundColor(i == current_ ? ui::Color(0.9, 0.9, 0.92) : ui::Color::clearColor());
    // Each tab captures its index; tabs are rebuilt on every change, so indices stay aligned with
    // groups_.
    tab->addAction([this, i](const auto&) { showGroup(i); }, ui::ControlEventTouchUpInside);
    tabs_->addSubview(tab);
    tabButtons_.push_back(tab);
  }
  setNeedsLayout();
}

void EmoticonPicker::rebuildPage() {
  for (auto& button : buttons_) button->removeFromSuperview();
  buttons_.clear();
  if (current_ >= groups_.size()) return;
  const auto& group = groups_[current_];
  for (size_t i = 0; i < group.emoticons.size(); ++i) {
    const Emoticon& emoticon = group.emoticons[i];
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // Decoded at scale 2; empty or undecodable data falls back to the text title.
    auto picture = emoticon.data.empty() ? nullptr : ui::Image::imageWithData(emoticon.data, 2);
    if (picture) {
      button->setImage(picture, ui::ControlStateNormal);
      button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    } else {
      button->setTitle(emoticon.text, ui::ControlStateNormal);
      button->titleLabel()->setFont(ui::Font::systemFontOfSize(26));
    }
    button->addAction([this, i](const auto&) { pick(i); }, ui::ControlEventTouchUpInside);
    page_->addSubview(button);
    buttons_.push_back(button);
  }
  setNeedsLayout();
}

void EmoticonPicker::pick(size_t index) {
  if (current_ >= groups_.size() || index >= groups_[current_].emoticons.size()) return;
  // A copy, so a block that adds or switches groups cannot leave it dangling.
  Emoticon picked = groups_[current_].emoticons[index];
  // Without an insert-text block, a text emoticon reaches the picked block with empty data.
  if (picked.file.empty() && insertText_) return insertText_(picked.text);
  if (auto block = picked_) block(picked, picked.data);
}

void EmoticonPicker::layoutSubviews() {
  ui::View::layoutSubviews();
  build();
  double width = bounds().width(), height = bounds().height();
  page_->setFrame(ui::Rect(0, 0, width, height - kTabHeight));
  tabs_->setFrame(ui::Rect(0, height - kTabHeight, width, kTabHeight));
  // With width 375, cell is floor(355 / 7) = 50; button 8 sits in column 1, row 1, framed at (64,
  // 64, 42, 42).
  double cell = std::floor((width - 20) / kColumns);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    double x = 10 + static_cast<double>(i % kColumns) * cell;
    double y = 10 + static_cast<double>(i / kColumns) * cell;
    buttons_[i]->setFrame(ui::Rect(x + 4, y + 4, cell - 8, cell - 8));
  }
  for (size_t i = 0; i < tabButtons_.size(); ++i) {
    // Tabs are 56 points wide from the left; the send button covers the row's last 64 points.
    tabButtons_[i]->setFrame(ui::Rect(static_cast<double>(i) * 56, 0, 56, kTabHeight));
  }
  send_->setFrame(ui::Rect(width - 64, 0, 64, kTabHeight));
}

}  // namespace kits::messaging
