/*
 * Drives the captcha label through its states. A tap calls the request callback with mode_, and
 * start() arms a repeating one-second timer that calls tick(). tick() shows the remaining seconds
 * until 30 have passed, then stops the timer and re-enables the label with the next offer. The
 * timer holds only a weak reference, so it never ticks a destroyed countdown.
 */
#include "tvl_ios/account/shared/TVLCaptchaCountdown.h"

#include "platform/base/format.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {
constexpr int kCountdownSeconds = 30;
}  // namespace

std::shared_ptr<TVLCaptchaCountdown> TVLCaptchaCountdown::create(
    const ui::Rect& frame, std::function<void(Kind)> request) {
  std::shared_ptr<TVLCaptchaCountdown> countdown(new TVLCaptchaCountdown());
  countdown->request_ = std::move(request);
  countdown->label_ = std::make_shared<ui::Label>(frame);
  countdown->label_->setFont(ui::Font::systemFontOfSize(14));
  countdown->label_->setTextColor(rgbColor(43, 43, 54));
  countdown->label_->setTextAlignment(ui::TextAlignment::Center);
  countdown->label_->setText("获取验证码");
  addTapAction(*countdown->label_, &TVLCaptchaCountdown::tapped, countdown);
  return countdown;
}

void TVLCaptchaCountdown::tapped() {
  if (request_) request_(mode_);
}

void TVLCaptchaCountdown::start(Kind kind) {
  // Stopping first keeps one timer at a time, and resetting addSecond_ makes a restart count the
  // full 30 seconds again.
  stop();
  addSecond_ = 0;
  std::weak_ptr<TVLCaptchaCountdown> weak = weak_from_this();
  time_ = base::Timer::scheduled(1.0, true, [weak, kind](base::Timer&) {
    if (auto self = weak.lock()) self->tick(kind);
  });
}

void TVLCaptchaCountdown::changeValue() {
  tick(Kind::kText);
}
void TVLCaptchaCountdown::changeValueForVoice() {
  tick(Kind::kVoice);
}

void TVLCaptchaCountdown::tick(Kind kind) {
  addSecond_ += 1;
  // Example: after the 29th tick restTime_ is 1 and "1s" shows. The 30th tick makes it 0, so the
  // countdown ends and the label is offered again.
  restTime_ = kCountdownSeconds - addSecond_;
  if (restTime_ > 0) {
    label_->setText(base::format("%ds", restTime_));
    label_->setUserInteractionEnabled(false);
    return;
  }
  // The timer is invalidated but time_ is kept, so a later stop() or resetToVoice() still finds it
  // and returns true.
  if (time_) time_->invalidate();
  // Both kinds end on the voice mode: after a text captcha the label reads "语音验证", after a voice
  // one "重新获取", and a tap then asks for voice.
  offer(kind == Kind::kText ? "语音验证" : "重新获取", Kind::kVoice);
}

void TVLCaptchaCountdown::offer(const std::string& text, Kind kind) {
  label_->setText(text);
  mode_ = kind;
  label_->setUserInteractionEnabled(true);
}

bool TVLCaptchaCountdown::stop() {
  if (!time_) return false;
  time_->invalidate();
  time_.reset();
  return true;
}

bool TVLCaptchaCountdown::resetToVoice() {
  // Without a timer (never started, or already stopped) the label is left as it is.
  if (!stop()) return false;
  offer("语音验证", Kind::kVoice);
  return true;
}
