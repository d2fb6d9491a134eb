// The screen's own navigation bar: 64 points at the top of the screen (20 for the status bar,
// 44 for the buttons and the title), grey 40/255, white text, no bottom line. The left button
// (the back arrow, with an optional title) and the right button exist only once created.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"

class TVLBaseNavigationBarView : public ui::View {
 public:
  static constexpr double kHeight = 64;
  static constexpr long kLeftButtonTag = 99901;
  static constexpr long kRightButtonTag = 99902;
  static constexpr long kTitleViewTag = 1412181046;

  // The bar across the screen's width with `title` in its title label.
  explicit TVLBaseNavigationBarView(const std::string& title);

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  // Null until created.
  const std::shared_ptr<ui::Button>& leftButton() const { return leftButton_; }
  const std::shared_ptr<ui::Button>& rightButton() const { return rightButton_; }
  // A slot for a bottom line; nothing fills it.
  const std::shared_ptr<ui::View>& line() const { return line_; }

  // The left button: the back arrow with `title` ("" for the arrow alone).
  void createLeftButtonWithTitle(const std::string& title);
  // The right button: `title` without an image.
  void createRightButtonWithTitle(const std::string& title);

  // A text becomes the title label's text.
  void setNavTitle(const std::string& title);
  // A view replaces the earlier custom title view: cut to the screen width - 88 when wider and
  // centred where the title label is.
  void setNavTitle(const std::shared_ptr<ui::View>& titleView);

  void hiddenRightButton(bool hidden);

  void didMoveToSuperview() override;

 private:
  // Adds the title label once the bar is held by a shared_ptr.
  void ensureParts();
  std::shared_ptr<ui::Button> makeButton(const ui::Rect& frame, const std::string& title, long tag);

  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Button> leftButton_;
  std::shared_ptr<ui::Button> rightButton_;
  std::shared_ptr<ui::View> line_;
  bool partsAdded_ = false;
};
