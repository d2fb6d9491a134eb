// One filter of the discover tab's bar: the current choice with a small arrow after its title,
// however long. A touch opens a white panel of the filter's options (a grid of framed buttons)
// right under the bar, inside a dimming mask on the key window, and a slider under the control;
// a touch on the control, on the dimmed area or on an option closes it. The owner gives the
// options, a block run before the menu opens (to close its other menus) and a block run with the
// option chosen. The mask, panel and slider are built once, at the first layout in a superview
// while there is a key window. Created with std::make_shared; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

// Told when the menu opens and closes; both are optional.
class TVLFilterDropBttonDelegate {
 public:
  virtual ~TVLFilterDropBttonDelegate() = default;
  virtual void showSelf() {}
  virtual void hiddenSelf() {}
};

class TVLFilterDropBtton : public ui::Control {
 public:
  // The mask's top edge while the filter bar sits in the tab's header.
  static constexpr double kHeaderBottom = 99;
  static constexpr double kRowHeight = 40;
  static constexpr double kPanelExtra = 50;

  using ButtonClickBlock = std::function<void(const std::shared_ptr<ui::Label>& optionLabel)>;
  using DidSelectedBlock = std::function<void(const base::Value& option)>;

  // The grid of `count` options: columns, rows, and the option buttons' width on a screen
  // `screenWidth` points wide.
  struct Grid {
    int columns;
    int rows;
    double buttonWidth;
    double columnStep;
  };
  static Grid gridFor(std::size_t count, double screenWidth);

  explicit TVLFilterDropBtton(const ui::Rect& frame);
  ~TVLFilterDropBtton() override;

  const base::Value& menus() const { return *menus_; }
  // The options ({"value", "desc"}); the menu is laid out from them each time it opens.
  void setMenus(const base::Value& menus);
  const std::shared_ptr<ui::Label>& optionLabel() const { return optionLabel_; }
  // `text` when it is not empty; else the first option's "desc" when the first option is a
  // dictionary; else the label stays.
  void initOptionText(const std::string& text);
  // Shows `title` as the current choice, with the arrow right after it.
  void showTitle(const std::string& title);

  bool isOpen() const { return isOpen_; }
  int arrowRightOffset() const { return arrowRightOffset_; }
  // Places the arrow while the label is empty; a title puts it after the title.
  void setArrowRightOffset(int offset);
  bool showingRightLine() const { return showingRightLine_; }
  void setShowingRightLine(bool showing);
  double contentOffSet() const { return contentOffSet_; }
  // The list's scroll offset, which places the mask; 0 while the bar floats.
  void setContentOffSet(double offset) { contentOffSet_ = offset; }

  void setButtonClickBlock(ButtonClickBlock block) { buttonClickBlock_ = std::move(block); }
  void setDidSelectedBlock(DidSelectedBlock block) { didSelectedBlock_ = std::move(block); }
  void setDelegate(std::weak_ptr<TVLFilterDropBttonDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  void show();
  void hide();

  // The width of `text` in the bold system font of `fontSize` on a 16-point line, rounded up.
  static double widthOfString(std::string_view text, double fontSize);

  // Null until built.
  const std::shared_ptr<ui::View>& maskView() const { return maskView_; }
  const std::shared_ptr<ui::View>& menuPanel() const { return menuPanel_; }
  const std::shared_ptr<ui::ImageView>& slider() const { return slider_; }
  const std::shared_ptr<ui::ImageView>& arrow() const { return arrow_; }
  // The option buttons of the menu shown last, in option order.
  const std::vector<std::shared_ptr<ui::Button>>& optionButtons() const { return optionButtons_; }
  const std::shared_ptr<ui::ImageView>& bottomLine() const { return bottomLine_; }

  bool beginTrackingWithTouch(const ui::Touch& touch, const ui::Event* event) override;
  void layoutSubviews() override;
  void didMoveToSuperview() override;

 private:
  void buildDropDown();
  // After the label's text (as its alignment places it), or by the right offset without one.
  void placeArrow();
  void loadCollectionViewWith(const base::Value& options);
  void buttonClick(std::size_t index);

  std::unique_ptr<base::Value> menus_;
  std::string currentTitle_;
  bool isOpen_ = false;
  int arrowRightOffset_ = 0;
  bool showingRightLine_ = false;
  double contentOffSet_ = 0;
  bool partsAdded_ = false;
  ButtonClickBlock buttonClickBlock_;
  DidSelectedBlock didSelectedBlock_;
  std::weak_ptr<TVLFilterDropBttonDelegate> delegate_;
  std::shared_ptr<ui::Label> optionLabel_;
  std::shared_ptr<ui::ImageView> arrow_;
  std::shared_ptr<ui::View> rightLine_;
  std::shared_ptr<ui::View> maskView_;
  std::shared_ptr<ui::View> menuPanel_;
  std::shared_ptr<ui::ImageView> slider_;
  std::shared_ptr<ui::ImageView> bottomLine_;
  std::vector<std::shared_ptr<ui::Button>> optionButtons_;
};
