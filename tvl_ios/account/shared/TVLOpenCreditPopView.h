// The credit reward pop-up: "Tamblet + <amount>" with a coin, a title and a line chosen by the
// kind of reward (0 daily login, 2 profile completed, anything else share), over a dark
// backdrop on the key window. It grows in and disappears by itself 1.8 seconds later, leaving
// the window. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"

class TVLOpenCreditPopView : public ui::View {
 public:
  // Shows a new pop-up on the key window (nothing without one).
  static void showNumberOfCreditValue(const base::Value& credit, int type);

  explicit TVLOpenCreditPopView(const ui::Rect& frame);

  const std::shared_ptr<ui::View>& backgroundView() const { return backgroundView_; }
  const std::shared_ptr<ui::Label>& mainTitleLable() const { return mainTitleLable_; }
  const std::shared_ptr<ui::Label>& subTitleLable() const { return subTitleLable_; }
  const std::shared_ptr<ui::Label>& bottomTitleLable() const { return bottomTitleLable_; }
  const std::shared_ptr<ui::ImageView>& coinImageView() const { return coinImageView_; }

 private:
  void loadSubview();

  std::shared_ptr<ui::View> backgroundView_;
  std::shared_ptr<ui::Label> mainTitleLable_;
  std::shared_ptr<ui::Label> subTitleLable_;
  std::shared_ptr<ui::Label> bottomTitleLable_;
  std::shared_ptr<ui::ImageView> coinImageView_;
};
