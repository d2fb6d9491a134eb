// Emoticons of the input view. A group is a named row of emoticons with an icon; an emoticon is
// kind 0 (a still picture, or text alone in the kit's own group) or kind 1 (an animated PNG:
// any PNG decoder shows its first frame, and its bytes keep every frame).
//
// Packs are ".emo" directories: `<name>.emo/manifest.json` ({"groups": [{"name", "icon",
// "emoticons": [{"kind", "text", "file"}]}]}) beside the pictures it names. A manifest that does
// not read gives no groups (logged); a file name that would leave its pack, or a missing file,
// leaves that emoticon out (logged).
//
// EmoticonPicker shows the groups (in the order added) as pages under a row of group tabs:
// tapping a picture emoticon runs the picked block with it and its file's bytes, a text
// emoticon goes into the input view's text (the picked block hears it when the picker is not in
// an input view); "发送" runs the send block. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class Image;
class ScrollView;
}  // namespace ui

namespace kits::messaging {

struct Emoticon {
  int kind = 0;
  std::string text;  // "[开心]"; the emoticon itself in the kit's text group
  std::string file;  // the picture's path; empty for a text emoticon
  std::string data;  // the picture's bytes as stored
};

struct EmoticonGroup {
  std::string name;
  std::shared_ptr<ui::Image> icon;
  std::vector<Emoticon> emoticons;
};

// The groups of the pack at `path` (a "<name>.emo" directory).
std::vector<EmoticonGroup> loadEmoticonPack(const std::string& path);
// The kit's own group: text emoticons that go into the text.
EmoticonGroup kitTextEmoticonGroup();

class EmoticonPicker : public ui::View {
 public:
  using PickedBlock = std::function<void(const Emoticon& emoticon, const std::string& data)>;
  using SendBlock = std::function<void()>;

  static constexpr double kHeight = 216;

  EmoticonPicker(PickedBlock picked, SendBlock send);

  void addGroup(EmoticonGroup group);
  // Set by the input view the picker is in.
  void setInsertTextBlock(std::function<void(const std::string& text)> block) {
    insertText_ = std::move(block);
  }
  // What a tap on an emoticon of the current group does.
  void pick(size_t index);
  const std::vector<EmoticonGroup>& groups() const { return groups_; }
  size_t currentGroup() const { return current_; }
  void showGroup(size_t index);
  // The button of an emoticon of the current group, and of a group tab.
  std::shared_ptr<ui::Button> emoticonButton(size_t index) const;
  std::shared_ptr<ui::Button> groupTab(size_t index) const;
  const std::shared_ptr<ui::Button>& sendButton() const { return send_; }

  void layoutSubviews() override;

 private:
  void build();
  void rebuildTabs();
  void rebuildPage();

  PickedBlock picked_;
  SendBlock sendBlock_;
  std::function<void(const std::string& text)> insertText_;
  std::vector<EmoticonGroup> groups_;
  size_t current_ = 0;
  bool built_ = false;
  std::shared_ptr<ui::View> page_;
  std::shared_ptr<ui::View> tabs_;
  std::shared_ptr<ui::Button> send_;
  std::vector<std::shared_ptr<ui::Button>> buttons_;
  std::vector<std::shared_ptr<ui::Button>> tabButtons_;
};

}  // namespace kits::messaging
