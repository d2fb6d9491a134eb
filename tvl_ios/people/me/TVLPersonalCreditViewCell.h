// The me tab's credit row (layout resource "TVLPersonalCreditViewCell"): the balance and two
// buttons, the balance ("Tamblet") and how to earn it ("如何获得Tamblet"). Only the buttons
// react; each writes its line to the log and runs its block when one is set.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLPersonalCreditViewCell : public ui::TableViewCell {
 public:
  TVLPersonalCreditViewCell();

  std::shared_ptr<ui::Label> creditNumLabel;
  std::shared_ptr<ui::Button> creditButton;
  std::shared_ptr<ui::Button> getCreditButton;

  void setCreditBlock(std::function<void()> block) { creditBlock_ = std::move(block); }
  void setGetCreditBlock(std::function<void()> block) { getCreditBlock_ = std::move(block); }
  void clickCreditBtn();
  void clickGetCreditBtn();

 private:
  std::function<void()> creditBlock_;
  std::function<void()> getCreditBlock_;
};

std::vector<std::shared_ptr<ui::View>> TVLPersonalCreditViewCellNib();
