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
  // The slot of the older HUD operations (none of them is in use).
  const std::shared_ptr<kits::ProgressHUD>& HUD() const { return HUD_; }
  void setHUD(std::shared_ptr<kits::ProgressHUD> hud) { HUD_ = std::move(hud); }

 private:
  std::shared_ptr<kits::ProgressHUD> chatHUD_;
  std::shared_ptr<kits::ProgressHUD> HUD_;
};

// The toast of chatShowHint for code that is not a screen (cells, pop-ups): the same on the
// application's window, for kViewHintDuration. `view` only names the caller.
void chatShowHint(const ui::View& view, const std::string& hint);

// The window toasts go to: the application delegate's window, else the key window; null when
// there is neither.
std::shared_ptr<ui::View> hintWindow();
