/*
 * Runs the input bar. build() runs once, on the first layout or the first showPanel; it makes the
 * view its text view's delegate and wires the two buttons, since that needs sharedView(). The open
 * panel (none, plug-ins or emoticons) is the shared state. showPanel() switches it, hides the
 * other panel and drops the keyboard when a panel opens. heightMayHaveChanged() then sends the
 * height block the bar height, grown to fit the text, plus the open panel, but only when it
 * differs from the last one reported. Plug-in buttons are rebuilt in plugins_ order after each add
 * or remove, and the emoticon picker is created when first needed.
 */
#include "platform/kits/messaging/message_input_view.h"

#include <algorithm>
#include <cmath>

#include "platform/kits/messaging/kit_skin.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"

namespace kits::messaging {
namespace {
constexpr double kButtonSide = 34;
constexpr double kMaxTextHeight = 96;  // four lines, then the text scrolls
constexpr double kPluginSide = 60;
constexpr int kPluginColumns = 4;
}  // namespace

MessageInputView::MessageInputView()
    : textView_(std::make_shared<ui::TextView>()),
      emoticonButton_(ui::Button::buttonWithType(ui::ButtonType::Custom)),
      plusButton_(ui::Button::buttonWithType(ui::ButtonType::Custom)),
      pluginPanel_(std::make_shared<ui::View>()) {
  // No kit is at hand here, so the default skin's colour is used.
  setBackgroundColor(KitSkin{}.inputBackground);
  textView_->setFont(ui::Font::systemFontOfSize(16));
  textView_->setBackgroundColor(ui::Color::whiteColor());
  textView_->layer().setCornerRadius(5);
  textView_->layer().setBorderWidth(0.5);
  textView_->layer().setBorderColor(ui::Color(0.8, 0.8, 0.82));
  emoticonButton_->setImage(kitImage("input_emoticon"), ui::ControlStateNormal);
  plusButton_->setImage(kitImage("input_plus"), ui::ControlStateNormal);
  pluginPanel_->setHidden(true);
}

void MessageInputView::build() {
  if (built_) return;
  built_ = true;
  auto self = std::static_pointer_cast<MessageInputView>(sharedView());
  textView_->setDelegate(std::static_pointer_cast<ui::TextViewDelegate>(self));
  std::weak_ptr<MessageInputView> weak = self;
  // The buttons capture the view weakly. Tapping the button of the panel that is already open
  // closes it.
  emoticonButton_->addAction(
      [weak](const auto&) {
        if (auto view = weak.lock()) {
          view->showPanel(view->panel_ == Panel::kEmoticons ? Panel::kNone : Panel::kEmoticons);
        }
      },
      ui::ControlEventTouchUpInside);
  plusButton_->addAction(
      [weak](const auto&) {
        if (auto view = weak.lock()) {
          view->showPanel(view->panel_ == Panel::kPlugins ? Panel::kNone : Panel::kPlugins);
        }
      },
      ui::ControlEventTouchUpInside);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           textView_, emoticonButton_, plusButton_, pluginPanel_}) {
    addSubview(view);
  }
  // Plug-ins added before build() get their buttons here, because rebuildPanel does nothing until
  // built_ is set.
  rebuildPanel();
}

double MessageInputView::textHeight() const {
  // The 40-point width floor gives a usable measure before the first layout, when the width is 0.
  // The result is clamped to 36–96; a fit of 70.2 gives 71.
  ui::Size fit = textView_->sizeThatFits({std::max(40.0, textView_->bounds().width()), 10000});
  return std::clamp(std::ceil(fit.height), 36.0, kMaxTextHeight);
}

double MessageInputView::preferredHeight() const {
  // The text plus 7 points above and below, as layout places it, and never under kBarHeight. One
  // line (36) gives 50, and with a panel open 266; a 71-point text gives 85.
  double bar = std::max(kBarHeight, textHeight() + 14);
  return bar + (panel_ == Panel::kNone ? 0 : kPanelHeight);
}

void MessageInputView::heightMayHaveChanged() {
  double height = preferredHeight();
  // The block fires only on a real change; lastHeight_ starts at 0, so the first call always
  // reports.
  if (height == lastHeight_) return;
  lastHeight_ = height;
  setNeedsLayout();
  if (auto block = heightChanged_) block(height);
}

void MessageInputView::addPlugin(const std::shared_ptr<InputPlugin>& plugin) {
  if (!plugin) return;
  for (const auto& p : plugins_) {
    // The same plug-in, or another with the same name, is ignored.
    if (p == plugin || p->pluginName() == plugin->pluginName()) return;
  }
  plugin->setInputView(std::static_pointer_cast<MessageInputView>(sharedView()));
  plugin->setOwner(owner_);
  plugins_.push_back(plugin);
  rebuildPanel();
}

void MessageInputView::removePlugin(const std::shared_ptr<InputPlugin>& plugin) {
  std::erase(plugins_, plugin);
  rebuildPanel();
}

std::shared_ptr<ui::Button> MessageInputView::pluginButton(size_t index) const {
  // Out of range gives nullptr; indices follow plugins() order.
  return index < pluginButtons_.size() ? pluginButtons_[index] : nullptr;
}

void MessageInputView::rebuildPanel() {
  if (!built_) return;
  // Old buttons and labels leave the panel first, so none stay after a removal.
  for (auto& b : pluginButtons_) b->removeFromSuperview();
  for (auto& l : pluginLabels_) l->removeFromSuperview();
  pluginButtons_.clear();
  pluginLabels_.clear();
  for (const auto& plugin : plugins_) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setImage(plugin->pluginIconImage(), ui::ControlStateNormal);
    button->addAction(
        [weakPlugin = std::weak_ptr(plugin)](const auto&) {
          if (auto p = weakPlugin.lock()) p->pluginDidClicked();
        },
        ui::ControlEventTouchUpInside);
    auto label = std::make_shared<ui::Label>();
    label->setText(plugin->pluginName());
    label->setFont(ui::Font::systemFontOfSize(12));
    label->setTextColor(ui::Color(0.45, 0.45, 0.48));
    label->setTextAlignment(ui::TextAlignment::Center);
    pluginPanel_->addSubview(button);
    pluginPanel_->addSubview(label);
    pluginButtons_.push_back(button);
    pluginLabels_.push_back(label);
  }
  setNeedsLayout();
}

const std::shared_ptr<EmoticonPicker>& MessageInputView::emoticonPicker() {
  if (!picker_) {
    std::weak_ptr<MessageInputView> weak = std::static_pointer_cast<MessageInputView>(sharedView());
    // The picker's send action sends the current text, like return does.
    auto picker = std::make_shared<EmoticonPicker>(nullptr, [weak] {
      if (auto view = weak.lock()) view->sendCurrentText();
    });
    picker->addGroup(kitTextEmoticonGroup());
    setEmoticonPicker(picker);
  }
  return picker_;
}

void MessageInputView::setEmoticonPicker(std::shared_ptr<EmoticonPicker> picker) {
  // The replaced picker leaves the view tree.
  if (picker_) picker_->removeFromSuperview();
  picker_ = std::move(picker);
  if (!picker_) return;
  std::weak_ptr<MessageInputView> weak = std::static_pointer_cast<MessageInputView>(sharedView());
  picker_->setInsertTextBlock([weak](const std::string& text) {
    // Emoticon text is added at the end of the text, not at the cursor. It goes through
    // setCurrentText, so the bar can grow.
    if (auto view = weak.lock()) view->setCurrentText(view->currentText() + text);
  });
  // Shown only while the emoticon panel is open.
  picker_->setHidden(panel_ != Panel::kEmoticons);
  addSubview(picker_);
  setNeedsLayout();
}

std::string MessageInputView::currentText() const {
  return textView_->text();
}

void MessageInputView::setCurrentText(const std::string& text) {
  textView_->setText(text);
  heightMayHaveChanged();
}

bool MessageInputView::resignFirstResponder() {
  // Returns what the text view reports, but closes any panel either way.
  bool resigned = textView_->resignFirstResponder();
  showPanel(Panel::kNone);
  return resigned;
}

void MessageInputView::showPanel(Panel panel) {
  // Building here lets a panel opened before the first layout work.
  build();
  panel_ = panel;
  // Opening a panel drops the keyboard, and textViewDidBeginEditing closes the panel when editing
  // starts again, so the two never show at once.
  if (panel != Panel::kNone) textView_->resignFirstResponder();
  pluginPanel_->setHidden(panel != Panel::kPlugins);
  if (panel == Panel::kEmoticons) emoticonPicker();
  if (picker_) picker_->setHidden(panel != Panel::kEmoticons);
  heightMayHaveChanged();
  setNeedsLayout();
}

void MessageInputView::sendCurrentText() {
  std::string text = currentText();
  // Text of only spaces, newlines and tabs sends nothing and stays in the view.
  if (text.find_first_not_of(" \n\t") == std::string::npos) return;
  // The view is cleared before the block runs; the block gets the saved copy.
  setCurrentText("");
  if (auto block = sendText_) block(text);
}

std::optional<bool> MessageInputView::shouldChangeTextInRange(const std::shared_ptr<ui::TextView>&,
                                                              ui::Range,
                                                              const std::string& replacement) {
  // Only a lone "\n" (the return key) sends; pasted "a\nb" is inserted as usual.
  if (replacement != "\n") return true;
  sendCurrentText();
  return false;
}

void MessageInputView::textViewDidChange(const std::shared_ptr<ui::TextView>&) {
  heightMayHaveChanged();
}

void MessageInputView::textViewDidBeginEditing(const std::shared_ptr<ui::TextView>&) {
  if (panel_ != Panel::kNone) showPanel(Panel::kNone);
}

void MessageInputView::layoutSubviews() {
  ui::View::layoutSubviews();
  build();
  double width = bounds().width();
  double bar = preferredHeight() - (panel_ == Panel::kNone ? 0 : kPanelHeight);
  // Buttons sit 8 points above the bar's bottom, so they stay low as the text grows.
  double buttonY = bar - 8 - kButtonSide;
  plusButton_->setFrame(ui::Rect(width - 6 - kButtonSide, buttonY, kButtonSide, kButtonSide));
  emoticonButton_->setFrame(
      ui::Rect(width - 10 - 2 * kButtonSide, buttonY, kButtonSide, kButtonSide));
  // At width 320: text 8–238, emoticon 242–276, plus 280–314, with 4-point gaps and 6 points at
  // the right edge.
  textView_->setFrame(ui::Rect(8, 7, width - 22 - 2 * kButtonSide, bar - 14));
  // Both panels share the area under the bar; showPanel keeps at most one visible.
  ui::Rect panel(0, bar, width, kPanelHeight);
  pluginPanel_->setFrame(panel);
  if (picker_) picker_->setFrame(panel);
  double cell = width / kPluginColumns;
  for (size_t i = 0; i < pluginButtons_.size(); ++i) {
    // Four columns, each plug-in centered in a width/4 cell, rows 94 apart; at width 320 index 5
    // lands at x 90, y 110, with its label at x 80, y 174.
    double x = static_cast<double>(i % kPluginColumns) * cell + (cell - kPluginSide) / 2;
    double y = 16 + static_cast<double>(i / kPluginColumns) * (kPluginSide + 34);
    pluginButtons_[i]->setFrame(ui::Rect(x, y, kPluginSide, kPluginSide));
    pluginLabels_[i]->setFrame(ui::Rect(x - 10, y + kPluginSide + 4, kPluginSide + 20, 18));
  }
}

}  // namespace kits::messaging
