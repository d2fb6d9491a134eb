// How screens report progress and results: a progress HUD inside a view while a request runs,
// a short text toast on the application's window, and success and failure HUDs that close
// themselves after 2.5 seconds and then run a callback. All are the kits' progress HUD; times
// follow the installed clock.
//
// Every HUD these helpers make leaves its view once hidden, so hidden HUDs never pile up on the
// window or in a screen's view.
//
// The operations that keep a HUD need a slot per controller: screens get them from
// TVLBaseViewController, any other controller that shows HUDs adds UIViewControllerHUD as a
// base. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/kits/hud/progress_hud.h"
#include "platform/ui/views/view.h"
#include "tvl_ios/ui/feedback/KYVOProgressHUD.h"

inline constexpr double kHintDuration = 2.5;
inline constexpr double kViewHintDuration = 2.0;
inline constexpr double kResultHUDDuration = 2.5;

class UIViewControllerHUD {
 public:
  virtual ~UIViewControllerHUD() = default;

  // A spinner HUD over `view` with `hint` below it, taking the view's touches until hidden;
  // kept as chatHUD().
  void chatShowHudInView(const std::shared_ptr<ui::View>& view, const std::string& hint);
  // Hides chatHUD() (nothing when none was shown).
  void hideChatHud();
  // Hides every HUD in `view`.
  void hideAllChatHudInView(const std::shared_ptr<ui::View>& view);

  // A text toast on the application's window for kHintDuration; touches pass through it.
  // Toasts shown in a row stack up, each hidden after its own time.
  void chatShowHint(const std::string& hint);
  // Removes every HUD on the window first, then shows the toast for `delay` seconds.
  void chatShowHint(const std::string& hint, double delay);

  // A HUD with a success (failure) icon and `message` on the key window; after
  // kResultHUDDuration it hides and `completion` runs.
  void showSuccessMessage(const std::string& message, std::function<void()> completion = nullptr);
  void showFailMessage(const std::string& message, std::function<void()> completion = nullptr);

  const std::shared_ptr<kits::ProgressHUD>& chatHUD() const { return chatHUD_; }

  // --- The older operations, which no screen uses. Where two would share a C++ signature the
  // y-offset ones carry "WithYOffset" in their names.
  // chatShowHudInView, then hidden after `delay` seconds.
  void chatShowHudInView(const std::shared_ptr<ui::View>& view, const std::string& hint,
                         double delay);
  // A text toast on the window, 200 points below the middle on a 568-point-high screen and 150
  // elsewhere, plus `yOffset`; hidden after kViewHintDuration or `delay`.
  void chatShowHintWithYOffset(const std::string& hint, double yOffset,
                               double delay = kViewHintDuration);
  // A KYVOProgressHUD in `view` with `hint`, kept as HUD(); the second also hides after
  // `delay` seconds.
  void showHudInView(const std::shared_ptr<ui::View>& view, const std::string& hint);
  void showHudInView(const std::shared_ptr<ui::View>& view, const std::string& hint, double delay);
  // Hides HUD() (nothing when none was shown).
  void hideHud();
  // A KYVOProgressHUD with `hint` on the window, touches passing through, gone after
  // kViewHintDuration or `delay`.
  void showHint(const std::string& hint, double delay = kViewHintDuration);
  // The same; the offset is not used.
  void showHintWithYOffset(const std::string& hint, double yOffset,
                           double delay = kViewHintDuration);
  const std::shared_ptr<KYVOProgressHUD>& HUD() const { return HUD_; }

 private:
  std::shared_ptr<kits::ProgressHUD> chatHUD_;
  std::shared_ptr<KYVOProgressHUD> HUD_;
};

// The toast of chatShowHint for code that is not a screen (cells, pop-ups): the same on the
// application's window, for kViewHintDuration. `view` only names the caller.
void chatShowHint(const ui::View& view, const std::string& hint);

// The window toasts go to: the application delegate's window, else the key window; null when
// there is neither.
std::shared_ptr<ui::View> hintWindow();
