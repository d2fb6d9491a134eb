// The interface file "TVLCreditRechargeCell": a package row of the credit balance screen and the
// balance header above the packages, built at the screen's width with their outlets set.
// Neither adds behaviour; the screen fills and wires them. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/views/view.h"

// One package, 60 points high: the Tamblets it buys with the discount text below, and its price
// as a button at the right.
class TVLCreditRechargeCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 60;

  std::shared_ptr<ui::Label> moneyLab;
  std::shared_ptr<ui::Button> creditLab;
  std::shared_ptr<ui::Label> preferentialRateLable;
};

// The balance above the packages, 120 points high; getCreditView is the "how to earn" strip.
class TVLCreditRechargeHeader : public ui::View {
 public:
  static constexpr double kHeight = 120;

  using ui::View::View;

  std::shared_ptr<ui::Label> creditAmountLab;
  std::shared_ptr<ui::View> getCreditView;
};

// The file's objects in order: the row, then the header.
std::vector<std::shared_ptr<ui::View>> TVLCreditRechargeCellNib();
