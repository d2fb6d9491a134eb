// Password recovery, first screen: takes the phone number, checks its form here (no request)
// and hands it to the second screen. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_field.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class TVLFindPasswordStepOneVC : public TVLBaseViewController, public ui::TextFieldDelegate {
 public:
  void viewDidLoad() override;

  void gotoStepTwoVC();

  std::optional<bool> shouldChangeCharactersInRange(const std::shared_ptr<ui::TextField>& field,
                                                    ui::Range range,
                                                    const std::string& string) override;
  std::optional<bool> textFieldShouldReturn(const std::shared_ptr<ui::TextField>& field) override;

  const std::shared_ptr<ui::TextField>& mobilePhoneTextField();
  const std::shared_ptr<ui::Button>& nextStepButton();

 private:
  void loadUI();

  std::shared_ptr<ui::TextField> mobilePhoneTextField_;
  std::shared_ptr<ui::Button> nextStepButton_;
};
