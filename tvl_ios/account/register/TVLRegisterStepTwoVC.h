// Registration step two, pushed by step one once the captcha is accepted: the avatar (chosen,
// compressed to 300 KB of JPEG and uploaded at once), the name (at most 12 UTF-16 units), the
// sex (it cannot be changed later) and the birthday on the date sheet. "下一步" needs an
// uploaded avatar, a name and a confirmed birthday, and pushes step three with the
// registration record ("phone" and "password" from the session store, "userImg", "userName",
// "userSex", "birthday" "yyyy-MM-dd " - eleven characters).
//
// The avatar shown is always the one registered: a failed upload (the upload's completion flag)
// shows "头像上传失败" and puts back the picture of the last upload that worked, whose address
// stays. Only the latest pick's upload counts. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/gestures/gesture_recognizer.h"
#include "platform/ui/text/text_field.h"
#include "tvl_ios/network/services/TVLQiniuUploadPhontos.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLDatePickerView.h"

class TVLRegisterStepTwoVC : public TVLBaseViewController,
                             public ui::TextFieldDelegate,
                             public TVLDatePickerViewDelegate {
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event* event) override;

  void choseAvatar();
  // The picker's image: compressed, shown and uploaded.
  void avatarChosen(const std::shared_ptr<ui::Image>& image);
  void seletedSex(const std::shared_ptr<ui::Button>& button);
  void choseAction(const std::shared_ptr<ui::GestureRecognizer>& recognizer);
  void nextAction();

  void selectedItem(const std::shared_ptr<ui::DatePicker>& datePicker,
                    const std::string& item) override;
  void textFieldDidBeginEditing(const std::shared_ptr<ui::TextField>& field) override;
  void textFieldDidEndEditing(const std::shared_ptr<ui::TextField>& field) override;
  std::optional<bool> textFieldShouldReturn(const std::shared_ptr<ui::TextField>& field) override;
  std::optional<bool> shouldChangeCharactersInRange(const std::shared_ptr<ui::TextField>& field,
                                                    ui::Range range,
                                                    const std::string& string) override;

  // The record "下一步" hands to step three.
  base::Value registrationRecord() const;

  const std::shared_ptr<ui::Button>& avatar() const { return avatar_; }
  const std::shared_ptr<ui::Button>& manCheckBtn() const { return manCheckBtn_; }
  const std::shared_ptr<ui::Button>& womanCheckBtn() const { return womanCheckBtn_; }
  const std::shared_ptr<ui::Button>& nextStepBtn() const { return nextStepBtn_; }
  const std::shared_ptr<ui::TextField>& userNameField() const { return userNameField_; }
  const std::shared_ptr<ui::View>& birthdayRow() const { return birthdayRow_; }
  const std::shared_ptr<ui::Label>& birthdayLabel() const { return birthdayLabel_; }
  const std::shared_ptr<TVLDatePickerView>& datePickerView() const { return datePickerView_; }
  const std::shared_ptr<TVLQiniuUploadPhontos>& uploadPhoto() const { return uploadPhoto_; }
  long sexIndex() const { return sexIndex_; }
  const std::string& birthString() const { return birthString_; }
  const std::string& avatarUrlString() const { return avatarUrlString_; }

 private:
  void loadUI();
  void setupPickerView();
  void showAvatar(const std::shared_ptr<ui::Image>& image);
  void avatarUploaded(unsigned long pick, bool ok, const std::string& address,
                      const std::shared_ptr<ui::Image>& image);

  std::shared_ptr<TVLDatePickerView> datePickerView_;
  std::shared_ptr<TVLQiniuUploadPhontos> uploadPhoto_;
  std::shared_ptr<ui::Button> avatar_;
  std::shared_ptr<ui::Button> manCheckBtn_;
  std::shared_ptr<ui::Button> womanCheckBtn_;
  std::shared_ptr<ui::Button> nextStepBtn_;
  std::shared_ptr<ui::TextField> userNameField_;
  std::shared_ptr<ui::View> birthdayRow_;
  std::shared_ptr<ui::Label> birthdayLabel_;
  std::vector<uint8_t> avatarData_;
  long sexIndex_ = 0;
  std::string birthString_;
  std::string avatarUrlString_;
  // The picture of avatarUrlString_ (null: the default picture).
  std::shared_ptr<ui::Image> uploadedAvatar_;
  // Counts picks, so that only the latest one's upload is taken.
  unsigned long picks_ = 0;
};
