// The captcha button of the registration and recovery screens: a label inside the captcha
// field that asks for a text captcha, then counts 30 seconds down once the captcha was sent,
// then offers the voice captcha ("语音验证"), counts down again, and offers it again
// ("重新获取"). One repeating 1-second timer at a time, on the main loop; the owning screen
// stops it when it leaves the window. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/run_loop.h"
#include "platform/ui/controls/label.h"

class TVLCaptchaCountdown : public std::enable_shared_from_this<TVLCaptchaCountdown> {
 public:
  enum class Kind { kText, kVoice };
  // `request` is called with the kind a tap asks for.
  static std::shared_ptr<TVLCaptchaCountdown> create(const ui::Rect& frame,
                                                     std::function<void(Kind)> request);
  // The countdown of a screen's captcha field: a tap calls `askText` or `askVoice` on the
  // screen while it lives.
  template <class Screen>
  static std::shared_ptr<TVLCaptchaCountdown> createFor(const ui::Rect& frame,
                                                        const std::shared_ptr<Screen>& screen,
                                                        void (Screen::*askText)(),
                                                        void (Screen::*askVoice)()) {
    std::weak_ptr<Screen> weak = screen;
    return create(frame, [weak, askText, askVoice](Kind kind) {
      if (auto alive = weak.lock()) ((*alive).*(kind == Kind::kText ? askText : askVoice))();
    });
  }

  const std::shared_ptr<ui::Label>& label() const { return label_; }
  // What a tap asks for now.
  Kind mode() const { return mode_; }
  // A captcha of `kind` was sent: count down from 30 seconds, the first tick one second on.
  void start(Kind kind);
  // Stops and drops the timer; true when there was one.
  bool stop();
  // Stops the countdown and offers the voice captcha, when a countdown ran since the last
  // reset; answers whether one did.
  bool resetToVoice();

  void changeValue();
  void changeValueForVoice();
  int addSecond() const { return addSecond_; }
  int restTime() const { return restTime_; }
  const std::shared_ptr<base::Timer>& time() const { return time_; }

 private:
  TVLCaptchaCountdown() = default;
  void tick(Kind kind);
  void tapped();
  void offer(const std::string& text, Kind kind);

  std::shared_ptr<ui::Label> label_;
  std::function<void(Kind)> request_;
  std::shared_ptr<base::Timer> time_;
  Kind mode_ = Kind::kText;
  int addSecond_ = 0;
  int restTime_ = 0;
};
