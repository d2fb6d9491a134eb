// Options of block animations (View::animateWithDuration and friends); combine with |.
// Plain constants with the toolkit's values.
#pragma once

namespace ui {

using ViewAnimationOptions = unsigned;
enum : ViewAnimationOptions {
  ViewAnimationOptionLayoutSubviews = 1 << 0,
  ViewAnimationOptionAllowUserInteraction = 1 << 1,
  // Start from what is on the screen now rather than from the old value.
  ViewAnimationOptionBeginFromCurrentState = 1 << 2,
  // Accepted and ignored: animations here run once, forwards.
  ViewAnimationOptionRepeat = 1 << 3,
  ViewAnimationOptionAutoreverse = 1 << 4,
  ViewAnimationOptionCurveEaseInOut = 0 << 16,
  ViewAnimationOptionCurveEaseIn = 1 << 16,
  ViewAnimationOptionCurveEaseOut = 2 << 16,
  ViewAnimationOptionCurveLinear = 3 << 16,
  ViewAnimationOptionCurveMask = 3 << 16,
};

using ViewKeyframeAnimationOptions = unsigned;
enum : ViewKeyframeAnimationOptions {
  ViewKeyframeAnimationOptionLayoutSubviews = ViewAnimationOptionLayoutSubviews,
  ViewKeyframeAnimationOptionAllowUserInteraction = ViewAnimationOptionAllowUserInteraction,
  ViewKeyframeAnimationOptionBeginFromCurrentState = ViewAnimationOptionBeginFromCurrentState,
  // Key frames are always joined linearly here; the other modes are accepted.
  ViewKeyframeAnimationOptionCalculationModeLinear = 0 << 10,
  ViewKeyframeAnimationOptionCalculationModeDiscrete = 1 << 10,
  ViewKeyframeAnimationOptionCalculationModePaced = 2 << 10,
  ViewKeyframeAnimationOptionCalculationModeCubic = 3 << 10,
};

}  // namespace ui
