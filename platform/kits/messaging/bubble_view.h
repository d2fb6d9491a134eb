// Bubbles of the conversation screen. A BubbleViewModel wraps one message with its bubble style
// (1 incoming, drawn on the left; 3 outgoing, on the right) and whether its body is customised;
// a BaseBubbleChatView shows one view model. The kit's bubbles show text (links and phone numbers
// detected), pictures, notices and custom bodies (their summary), a text of any length the relay
// passes whole (drawn only where it is seen); a screen's hooks may put their own view models and
// bubbles in their place (conversation_view_controller.h). The widest row of a message (its avatar,
// the gap and its bubble) is one value for the whole class. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kits/messaging/message.h"
#include "platform/ui/views/view.h"

namespace ui {
class ImageView;
class Label;
class LongText;
class LongTextLabel;
}  // namespace ui

namespace kits::messaging {

class ConversationViewController;
struct KitSkin;

enum BubbleStyle : int { kBubbleStyleIncoming = 1, kBubbleStyleOutgoing = 3 };

// The sender's avatar beside a bubble, and the gap between them.
inline constexpr double kBubbleAvatarSide = 40;
inline constexpr double kBubbleAvatarGap = 6;
// A text bubble shows this many UTF-16 units of its text, then "…": all of any message the relay
// passes, whose bound is on its bytes.
inline constexpr size_t kBubbleLongestText = 64 * 1024;

// A link found in a text: where it stands (bytes) and what opens it ("tel:..." for numbers).
struct DetectedLink {
  size_t offset = 0;
  size_t length = 0;
  std::string link;
};

// What the kit's text bubble made of a text: its links, and the text laid out with them marked.
struct BubbleText {
  std::string source;  // the text it was made from
  bool outgoing = false;
  std::vector<DetectedLink> links;
  std::shared_ptr<ui::LongText> shown;
};

class BubbleViewModel {
 public:
  explicit BubbleViewModel(Message message);
  virtual ~BubbleViewModel() = default;

  // The name bubbles check their view model against.
  virtual std::string className() const { return "BubbleViewModel"; }

  const Message& message() const { return message_; }
  void setMessage(Message message) { message_ = std::move(message); }
  int bubbleStyle() const { return bubbleStyle_; }
  void setBubbleStyle(int style) { bubbleStyle_ = style; }
  bool isBodyCustomised() const { return bodyCustomised_; }
  void setBodyCustomised(bool customised) { bodyCustomised_ = customised; }
  // The text bubble's laid-out text, kept with the view model: every bubble made for the
  // message (to size its row, to show it) shares what was laid out of it.
  const std::shared_ptr<const BubbleText>& bubbleText() const { return bubbleText_; }
  void setBubbleText(std::shared_ptr<const BubbleText> text) { bubbleText_ = std::move(text); }

 private:
  Message message_;
  int bubbleStyle_;
  bool bodyCustomised_ = false;
  std::shared_ptr<const BubbleText> bubbleText_;
};

class BaseBubbleChatView : public ui::View {
 public:
  BaseBubbleChatView();

  // The class name of the view model this bubble shows.
  virtual std::string viewModelClassName() const { return "BubbleViewModel"; }
  // The bubble's size for its view model, within maximumBubbleWidth() (a notice, without an
  // avatar, within maximumWidth()).
  virtual ui::Size contentSize() const = 0;
  // Shows the view model again (after setViewModel or a change of the message).
  virtual void refresh() {}
  // Taps the screen should handle: the kit's bubbles call the screen's handlers.
  virtual void handleTap() {}
  // Lays out the part of its text within `rect` (the bubble's coordinates), so that its size
  // counts that part exactly; gives how much its height above `anchor` (a y of the bubble)
  // changed. The kit's text bubbles lay a long text out only where it is seen.
  virtual double layOutText(const ui::Rect& rect, double anchor) { return 0; }

  const std::shared_ptr<BubbleViewModel>& viewModel() const { return viewModel_; }
  void setViewModel(std::shared_ptr<BubbleViewModel> viewModel);
  template <class T>
  std::shared_ptr<T> typedViewModel() const {
    return std::dynamic_pointer_cast<T>(viewModel_);
  }

  // The screen showing the bubble (weak).
  std::shared_ptr<ConversationViewController> screen() const { return screen_.lock(); }
  void setScreen(std::weak_ptr<ConversationViewController> screen) { screen_ = std::move(screen); }

  // Class-wide: the widest row, avatar, gap and bubble (default 300 of a 320-point screen).
  static double maximumWidth();
  static void setMaximumWidth(double width);
  // The widest bubble beside an avatar: the widest row less the avatar and the gap.
  static double maximumBubbleWidth();

 protected:
  // Adds the bubble's subviews, once, before its first view model (a view's subviews can be
  // added only once it is owned). Overrides call the base step first.
  virtual void buildSubviews();
  bool isOutgoing() const;
  // The kit's stretchable bubble picture for the style.
  void applyBubbleBackground();

 private:
  std::shared_ptr<BubbleViewModel> viewModel_;
  std::weak_ptr<ConversationViewController> screen_;
  std::shared_ptr<ui::ImageView> background_;
  bool built_ = false;
};

// http(s) links, "www." addresses and phone numbers (7 to 15 digits, "-" and a leading "+"
// allowed), in order.
std::vector<DetectedLink> detectLinks(const std::string& text);

class TextBubbleView : public BaseBubbleChatView {
 public:
  TextBubbleView();
  void buildSubviews() override;
  ui::Size contentSize() const override;
  void refresh() override;
  // One link opens; several are offered in a sheet.
  void handleTap() override;
  double layOutText(const ui::Rect& rect, double anchor) override;
  const std::vector<DetectedLink>& links() const;
  const std::shared_ptr<ui::LongTextLabel>& label() const { return label_; }
  void layoutSubviews() override;
  // The widest a line of a text bubble may be: where its text wraps.
  static double textWidth();

 protected:
  // Shows `text` (up to kBubbleLongestText), its links marked.
  void showText(const std::string& text);

 private:
  std::shared_ptr<ui::LongTextLabel> label_;
  std::shared_ptr<const BubbleText> text_;
};

// A picture message: the stored picture (its full size fetched when needed), or a grey frame
// while it has none.
class PictureBubbleView : public BaseBubbleChatView {
 public:
  PictureBubbleView();
  void buildSubviews() override;
  ui::Size contentSize() const override;
  void refresh() override;
  void handleTap() override;
  void layoutSubviews() override;
  const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }

 private:
  std::shared_ptr<ui::ImageView> imageView_;
};

// A notice (and the kit's own notices): a grey pill across the middle, without an avatar.
class NoticeBubbleView : public BaseBubbleChatView {
 public:
  NoticeBubbleView();
  void buildSubviews() override;
  ui::Size contentSize() const override;
  void refresh() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::Label> label_;
};

// A custom body the screen does not show itself: its summary in a plain bubble.
class CustomBubbleView : public TextBubbleView {
 public:
  void refresh() override;
};

// The kit's bubble for a view model.
std::shared_ptr<BaseBubbleChatView> makeKitBubble(const std::shared_ptr<BubbleViewModel>& model);

}  // namespace kits::messaging
