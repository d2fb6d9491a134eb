// The level row of the evaluation screen: three buttons for good, medium and bad (tags 101, 102,
// 103 for the levels 1, 2, 3); the chosen one is red with white text, the others white with grey
// text and a one-pixel grey border. A touch runs selectedBlock with the button's tag; the screen
// turns it into the level and shows it again with setState. Object 1 of the interface file
// "TVLEvaluationListCell" (TVLEvaluateCellsNib.h). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/controls/button.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/views/layout_constraint.h"

inline constexpr char kTVLEvaluateStateCellReuseIdentifier[] =
    "kTVLEvaluateStateCellReuseIdentifier";

class TVLEvaluateStateCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 50;

  TVLEvaluateStateCell();
  ~TVLEvaluateStateCell() override;

  // The line one pixel high; the buttons kept in order and given their action.
  void awakeFromNib() override;

  long state() const { return state_; }
  // Shows level `state` (1 to 3) as chosen; any other level shows none chosen.
  void setState(long state);
  // The buttons' touch action.
  void selectState(const std::shared_ptr<ui::Control>& sender);
  void setSelectedBlock(std::function<void(long tag)> block) { selectedBlock_ = std::move(block); }

  // Outlets.
  std::shared_ptr<ui::Button> firstBtn;
  std::shared_ptr<ui::Button> secondBtn;
  std::shared_ptr<ui::Button> thirdBtn;
  std::shared_ptr<ui::LayoutConstraint> lineHeight;

 private:
  std::vector<std::shared_ptr<ui::Button>> buttons_;
  long state_ = 0;
  std::function<void(long tag)> selectedBlock_;
};
