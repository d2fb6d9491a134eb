// The alert view: a title (may be absent), a message and one to a few buttons, shown over the
// key window (dimming it) until a button is tapped. The cancel button, when given, has index 0
// and the other buttons follow in order. A tap tells the delegate (clicked, then will- and
// did-dismiss) and dismisses the alert. The tag is the view's tag. A shown alert keeps itself
// alive until dismissed. Created with std::make_shared; the delegate is held weakly.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controllers/button_alert.h"

namespace ui {

class AlertView;

// Every operation is optional.
class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void clickedButtonAtIndex(const std::shared_ptr<AlertView>& alertView, long buttonIndex) {
  }
  // The system took the alert away (never happens here).
  virtual void alertViewCancel(const std::shared_ptr<AlertView>& alertView) {}
  virtual void willPresentAlertView(const std::shared_ptr<AlertView>& alertView) {}
  virtual void didPresentAlertView(const std::shared_ptr<AlertView>& alertView) {}
  virtual void willDismissWithButtonIndex(const std::shared_ptr<AlertView>& alertView,
                                          long buttonIndex) {}
  virtual void didDismissWithButtonIndex(const std::shared_ptr<AlertView>& alertView,
                                         long buttonIndex) {}
};

class AlertView : public ButtonAlert {
 public:
  AlertView(std::optional<std::string> title, std::optional<std::string> message,
            std::weak_ptr<AlertViewDelegate> delegate, std::optional<std::string> cancelButtonTitle,
            std::vector<std::string> otherButtonTitles = {});

  const std::optional<std::string>& message() const { return message_; }
  void setMessage(std::optional<std::string> message) { message_ = std::move(message); }
  std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

  long firstOtherButtonIndex() const;

  // Shows the alert over the key window (or, with no window, only in the visible alerts).
  void show();
  // Dismisses without calling clickedButtonAtIndex.
  void dismissWithClickedButtonIndex(long buttonIndex, bool animated);

 private:
  void tapped(long index) override;
  std::shared_ptr<AlertView> shared();

  std::optional<std::string> message_;
  std::weak_ptr<AlertViewDelegate> delegate_;
};

}  // namespace ui
