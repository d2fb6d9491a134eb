// The card that alerts, action sheets and alert controllers show: an optional title and
// message and a column (or, for two alert buttons, a row) of buttons, centred on the screen
// (alert) or at its bottom (sheet, the cancel button apart). Each button carries its owner's
// index for it; a tap calls back with that index. The owner puts the card on a dimming view.
//
// While an alert of any kind is on screen it is listed in the visible alerts (newest last),
// which keeps its owner alive; tests find it there. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"

namespace ui {

enum class AlertButtonStyle { Default, Cancel, Destructive };

struct AlertButtonSpec {
  std::string title;
  AlertButtonStyle style = AlertButtonStyle::Default;
  long index = 0;  // the owner's index of the button
};

class AlertBoxView : public View {
 public:
  enum class Kind { Alert, Sheet };

  AlertBoxView(Kind kind, std::optional<std::string> title, std::optional<std::string> message,
               std::vector<AlertButtonSpec> buttons);

  Kind kind() const { return kind_; }
  const std::optional<std::string>& title() const { return title_; }
  const std::optional<std::string>& message() const { return message_; }
  const std::vector<AlertButtonSpec>& buttonSpecs() const { return specs_; }
  // The titles in the owner's index order.
  std::vector<std::string> buttonTitles() const;
  // The button for the owner's index / with this title; null when there is none.
  std::shared_ptr<Button> buttonAtIndex(long index) const;
  std::shared_ptr<Button> buttonWithTitle(const std::string& title) const;
  // The alert view, action sheet or alert controller showing the card.
  std::shared_ptr<Responder> owner() const { return owner_.lock(); }
  // The owner's tag (an alert view's or action sheet's view tag), else 0.
  long ownerTag() const;

  // Called with the owner's index when a button is tapped.
  void setTapHandler(std::function<void(long index)> handler) { onTap_ = std::move(handler); }

  // Sizes the card for a screen of `screen` size and places it (centred or at the bottom).
  void placeIn(const Rect& screen);

  // Adds the card to / removes it from the visible alerts; the list holds `owner`.
  static void alertShown(const std::shared_ptr<AlertBoxView>& box,
                         std::shared_ptr<Responder> owner);
  static void alertHidden(const AlertBoxView* box);
  static std::vector<std::shared_ptr<AlertBoxView>> visibleAlerts();

 private:
  void build();
  double layoutContent(double width);

  Kind kind_;
  std::optional<std::string> title_;
  std::optional<std::string> message_;
  std::vector<AlertButtonSpec> specs_;
  std::function<void(long)> onTap_;
  std::weak_ptr<Responder> owner_;
  bool built_ = false;
  std::shared_ptr<View> card_;
  std::shared_ptr<View> cancelCard_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<Label> messageLabel_;
  std::vector<std::shared_ptr<Button>> buttons_;  // as specs_
  std::vector<std::shared_ptr<View>> separators_;
};

}  // namespace ui
