// The alert controller: a title, a message and actions (default, cancel, destructive), shown
// as an alert or an action sheet by presenting it (presentViewController). The presenting
// screen stays on screen behind the dimming. A tap on an action dismisses the controller, then
// runs the action's handler. Actions are numbered in the order they were added (that is the
// index tests tap by). Created with alertControllerWithTitle or std::make_shared.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controllers/alert_box.h"
#include "platform/ui/controllers/view_controller.h"

namespace ui {

class AlertAction;

enum class AlertControllerStyle { ActionSheet, Alert };
enum class AlertActionStyle { Default, Cancel, Destructive };

class AlertAction {
 public:
  using Handler = std::function<void(const std::shared_ptr<AlertAction>& action)>;

  static std::shared_ptr<AlertAction> actionWithTitle(std::string title, AlertActionStyle style,
                                                      Handler handler) {
    return std::make_shared<AlertAction>(std::move(title), style, std::move(handler));
  }
  AlertAction(std::string title, AlertActionStyle style, Handler handler)
      : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

  const std::string& title() const { return title_; }
  AlertActionStyle style() const { return style_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  const Handler& handler() const { return handler_; }

 private:
  std::string title_;
  AlertActionStyle style_;
  Handler handler_;
  bool enabled_ = true;
};

class AlertController : public ViewController {
 public:
  static std::shared_ptr<AlertController> alertControllerWithTitle(
      std::optional<std::string> title, std::optional<std::string> message,
      AlertControllerStyle preferredStyle);
  AlertController(std::optional<std::string> title, std::optional<std::string> message,
                  AlertControllerStyle preferredStyle);

  const std::optional<std::string>& message() const { return message_; }
  void setMessage(std::optional<std::string> message) { message_ = std::move(message); }
  AlertControllerStyle preferredStyle() const { return style_; }
  // Actions added after the controller is shown appear the next time it is.
  void addAction(std::shared_ptr<AlertAction> action);
  const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
  std::shared_ptr<AlertBoxView> box() const { return box_; }

  void loadView() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  void tapped(long index);

  std::optional<std::string> alertTitle_;
  std::optional<std::string> message_;
  AlertControllerStyle style_;
  std::vector<std::shared_ptr<AlertAction>> actions_;
  std::shared_ptr<AlertBoxView> box_;
};

}  // namespace ui
