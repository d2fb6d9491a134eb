// STAND-IN: the least application delegate that puts something on screen, used until the
// application's own start-up code exists (client_entry.cpp then makes that delegate and this
// file goes). It makes a key window whose root is a navigation controller showing one
// placeholder screen.
#pragma once

#include <memory>

#include "platform/ui/app/application.h"
#include "platform/ui/app/window.h"

namespace client {

class StandInDelegate : public ui::ApplicationDelegate {
 public:
  // The placeholder screen's title and text, for scripts and tests that find it.
  static constexpr char kTitle[] = "DAVORI";
  static constexpr char kText[] = "启动中";

  bool didFinishLaunchingWithOptions(ui::Application& application,
                                     const base::Value& launchOptions) override;
  std::shared_ptr<ui::Window> window() const override { return window_; }

 private:
  std::shared_ptr<ui::Window> window_;
};

}  // namespace client
