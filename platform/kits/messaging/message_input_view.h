// The conversation screen's input view: a text view that grows with its text (up to four
// lines), an emoticon button and a "+" button. Return sends the text through the send block
// (the screen sends it, so the message-life delegates see it) and clears it. "+" opens the
// panel of plug-ins in the order added; the emoticon button opens the emoticon picker, whose
// text emoticons go into the text. The view's height follows (bar plus open panel); the screen
// hears it through the height block. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/messaging/emoticons.h"
#include "platform/kits/messaging/input_plugin.h"
#include "platform/ui/text/text_view.h"
#include "platform/ui/views/view.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

namespace kits::messaging {

class MessageInputView : public ui::View, public ui::TextViewDelegate {
 public:
  using SendTextBlock = std::function<void(const std::string& text)>;
  using HeightBlock = std::function<void(double height)>;
  enum class Panel { kNone, kPlugins, kEmoticons };

  static constexpr double kBarHeight = 50;
  static constexpr double kPanelHeight = 216;

  MessageInputView();

  void setSendTextBlock(SendTextBlock block) { sendText_ = std::move(block); }
  // The screen that owns the plug-ins added from now on.
  void setOwner(std::weak_ptr<ConversationViewController> owner) { owner_ = std::move(owner); }
  void setHeightBlock(HeightBlock block) { heightChanged_ = std::move(block); }
  double preferredHeight() const;

  // Plug-ins: a plug-in (or one with the same name) already there is not added again.
  const std::vector<std::shared_ptr<InputPlugin>>& plugins() const { return plugins_; }
  void addPlugin(const std::shared_ptr<InputPlugin>& plugin);
  void removePlugin(const std::shared_ptr<InputPlugin>& plugin);
  // The panel's button of a plug-in.
  std::shared_ptr<ui::Button> pluginButton(size_t index) const;

  // The picker the emoticon button opens: the kit's own (its text group only) until the screen
  // sets one.
  const std::shared_ptr<EmoticonPicker>& emoticonPicker();
  void setEmoticonPicker(std::shared_ptr<EmoticonPicker> picker);

  const std::shared_ptr<ui::TextView>& textView() const { return textView_; }
  const std::shared_ptr<ui::Button>& emoticonButton() const { return emoticonButton_; }
  const std::shared_ptr<ui::Button>& plusButton() const { return plusButton_; }
  std::string currentText() const;
  void setCurrentText(const std::string& text);
  // Ends editing and closes any panel.
  bool resignFirstResponder() override;
  Panel panel() const { return panel_; }
  void showPanel(Panel panel);
  // Sends the current text (what return and the picker's "发送" do); empty text sends nothing.
  void sendCurrentText();

  void layoutSubviews() override;

  // TextViewDelegate.
  std::optional<bool> shouldChangeTextInRange(const std::shared_ptr<ui::TextView>& textView,
                                              ui::Range range,
                                              const std::string& replacement) override;
  void textViewDidChange(const std::shared_ptr<ui::TextView>& textView) override;
  void textViewDidBeginEditing(const std::shared_ptr<ui::TextView>& textView) override;

 private:
  void build();
  void rebuildPanel();
  void heightMayHaveChanged();
  double textHeight() const;

  bool built_ = false;
  std::shared_ptr<ui::TextView> textView_;
  std::shared_ptr<ui::Button> emoticonButton_;
  std::shared_ptr<ui::Button> plusButton_;
  std::shared_ptr<ui::View> pluginPanel_;
  std::vector<std::shared_ptr<ui::Button>> pluginButtons_;
  std::vector<std::shared_ptr<ui::Label>> pluginLabels_;
  std::shared_ptr<EmoticonPicker> picker_;
  std::vector<std::shared_ptr<InputPlugin>> plugins_;
  SendTextBlock sendText_;
  std::weak_ptr<ConversationViewController> owner_;
  HeightBlock heightChanged_;
  Panel panel_ = Panel::kNone;
  double lastHeight_ = 0;
};

}  // namespace kits::messaging
