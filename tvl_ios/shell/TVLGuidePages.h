// The three pages of the first-run guide. Each is one screen wide on the pattern background,
// with its pictures and slogan; startAnimate plays its entrance. Page one hangs five pictures on
// lines and lets the user nudge the first while swiping; page two pops a wall of photos; page
// three drops four photo strips. Made by create(): a view takes subviews once it is shared.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"

class TVLGuidePageOne : public ui::View {
 public:
  // A page as high as `height`, with its pictures in place.
  static std::shared_ptr<TVLGuidePageOne> create(double height);
  void startAnimate();
  // Nudges the first picture half a point: left when `forward` (while its line stays right of
  // the fifth picture), right when not.
  void animateWithOffsetX(double offsetX, bool forward);

  const std::vector<std::shared_ptr<ui::ImageView>>& pictures() const { return pictures_; }
  const std::vector<std::shared_ptr<ui::View>>& lines() const { return lines_; }

 private:
  void build(double height);

  std::vector<std::shared_ptr<ui::ImageView>> pictures_;
  std::vector<std::shared_ptr<ui::View>> lines_;
  std::vector<double> restingTops_;
};

class TVLGuidePageTwo : public ui::View {
 public:
  // A page as high as `height`, with its pictures in place.
  static std::shared_ptr<TVLGuidePageTwo> create(double height);
  void startAnimate();
  const std::vector<std::shared_ptr<ui::ImageView>>& photos() const { return photos_; }

 private:
  void build(double height);

  std::vector<std::shared_ptr<ui::ImageView>> photos_;
};

class TVLGuidePageThree : public ui::View {
 public:
  // A page as high as `height`, with its pictures in place.
  static std::shared_ptr<TVLGuidePageThree> create(double height);
  void startAnimate();
  const std::vector<std::shared_ptr<ui::ImageView>>& strips() const { return strips_; }

 private:
  void build(double height);

  std::vector<std::shared_ptr<ui::ImageView>> strips_;
};
