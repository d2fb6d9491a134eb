/*
 * Runs registration step two as one screen: loadUI stacks the avatar, name, sex and birthday rows
 * from the top, each placed at the previous row's lower edge. The avatar is uploaded as soon as it
 * is picked, and each upload's answer is matched to its pick by a counter. The birthday comes back
 * from the date sheet through selectedItem. nextAction checks that the upload address, name and
 * birthday are all present before it builds the record and pushes step three.
 */
#include "tvl_ios/account/register/TVLRegisterStepTwoVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/account/register/TVLRegisterStepThreeVC.h"
#include "tvl_ios/account/shared/TVLAccountFields.h"
#include "tvl_ios/account/shared/TVLAccountMessages.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/pictures/TVLImagePicker.h"
#include "tvl_ios/ui/pictures/UIImage+TVLCompression.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {

// Page name that viewWillAppear and viewWillDisappear pass to the usage statistics as a begin/end
// pair.
constexpr const char* kRegisterStepTwoPageName = "RegisterStepTwoPage";
// Size limit handed to compressTolimitByte before upload: 300 × 1024 = 307200 bytes.
constexpr std::size_t kAvatarBytes = 300 * 1024;
// Name limit in UTF-16 units, enforced by TVLFitsLength in shouldChangeCharactersInRange.
constexpr std::size_t kNameLength = 12;
// selectedItem keeps only this many UTF-16 units of the date sheet's item.
constexpr std::size_t kBirthdayLength = 11;
// Marks the birthday row so that choseAction reacts only to taps whose recognizer sits on that
// row.
constexpr long kBirthdayTag = 1002;
// Points the whole view rises while the name is edited, moving the field clear of the keyboard.
constexpr double kNameLift = 100;
constexpr double kRegisterStepTwoLiftSeconds = 0.2;

// Changes only the frame's y, keeping x and size. Beginning from the current state lets an
// end-editing move that arrives mid-lift start from wherever the view is.
void registerStepTwoMoveViewTo(const std::shared_ptr<ui::View>& view, double top) {
  ui::View::animateWithDuration(
      kRegisterStepTwoLiftSeconds, 0, ui::ViewAnimationOptionBeginFromCurrentState,
      [view, top] {
        ui::Rect frame = view->frame();
        frame.origin.y = top;
        view->setFrame(frame);
      },
      nullptr);
}

// A row of the form: W − 25 wide, with the grey line from x 57 along its lower edge.
std::shared_ptr<ui::View> formRow(double top, double height) {
  double width = ui::Screen::mainScreen().bounds().size.width - 25;
  auto row = std::make_shared<ui::View>(ui::Rect(0, top, width, height));
  auto line = std::make_shared<ui::View>(ui::Rect(57, height - 0.5, width - 57, 0.5));
  line->setBackgroundColor(rgbColor(174, 174, 174));
  row->addSubview(line);
  return row;
}

// The icon is 57 wide, the same as the account field's left view, so row text and grey lines start
// at x 57 in every row.
std::shared_ptr<ui::ImageView> rowIcon(const char* name, double height) {
  auto icon = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 57, height));
  icon->setImage(ui::Image::imageNamed(name));
  icon->setContentMode(ui::ContentMode::Center);
  return icon;
}

std::shared_ptr<ui::Image> defaultAvatar() {
  return ui::Image::imageNamed("regStep2_photoDefault.png");
}

}  // namespace

// The navigation controller's bar is hidden; loadUI draws this screen's bar through
// createNavBarViewTitle. The uploader must exist before the first avatarChosen.
void TVLRegisterStepTwoVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::whiteColor());
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
  sexIndex_ = 0;
  birthString_.clear();
  uploadPhoto_ = TVLQiniuUploadPhontos::create();
  loadUI();
}

// Vertical positions are scaled by k = TVLHeightScale(). For example, the avatar's top is 64 + 84k
// and each row is 56k high, starting at the previous element's maxY.
void TVLRegisterStepTwoVC::loadUI() {
  createNavBarViewTitle("个人信息", "", std::nullopt, &TVLBaseViewController::backAction);
  double k = TVLHeightScale();
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto screen = selfAs<TVLRegisterStepTwoVC>();

  // Centred: on a 375-point-wide screen x = (375 − 129) / 2 = 123.
  avatar_ = std::make_shared<ui::Button>(ui::Rect((width - 129) / 2, 64 + 84 * k, 129, 146));
  avatar_->setBackgroundColor(rgbColor(221, 221, 221));
  avatar_->layer().setCornerRadius(7);
  avatar_->setClipsToBounds(true);
  // Shows the default picture centred until an image is chosen.
  showAvatar(nullptr);
  avatar_->addTarget(screen, &TVLRegisterStepTwoVC::choseAvatar, ui::ControlEventTouchUpInside);
  view()->addSubview(avatar_);
  auto caption = std::make_shared<ui::Label>(
      ui::Rect((width - 150) / 2, avatar_->frame().maxY() + 12 * k, 150, 13));
  caption->setText("展示最美的自己");
  caption->setFont(ui::Font::systemFontOfSize(11));
  caption->setTextColor(rgbColor(178, 178, 178));
  caption->setTextAlignment(ui::TextAlignment::Center);
  view()->addSubview(caption);

  double rowHeight = 56 * k;
  userNameField_ =
      TVLMakeAccountField(ui::Rect(0, caption->frame().maxY() + 32 * k, width - 25, rowHeight),
                          "姓名", "regStep2_nicheng.png", ui::KeyboardType::Default);
  userNameField_->setReturnKeyType(ui::ReturnKeyType::Done);
  userNameField_->setDelegate(screen);
  view()->addSubview(userNameField_);

  auto sexRow = formRow(userNameField_->frame().maxY(), rowHeight);
  view()->addSubview(sexRow);
  // The lambda captures by reference, so it is used only while loadUI runs. The −13 left inset
  // pulls the check image toward the title.
  auto sexButton = [&](const char* title, double x) {
    auto button = std::make_shared<ui::Button>(ui::Rect(x, 8, 50, 40));
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(rgbColor(43, 43, 54), ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
    button->setImageEdgeInsets(ui::EdgeInsets{0, -13, 0, 0});
    button->addTarget(screen, &TVLRegisterStepTwoVC::seletedSex, ui::ControlEventTouchUpInside);
    sexRow->addSubview(button);
    return button;
  };
  manCheckBtn_ = sexButton("男", 80);
  // On a 375-point screen this is 80 + 50 + 61 = 191, leaving 61 points after the man button's
  // right edge at 130.
  womanCheckBtn_ = sexButton("女", 80 + 50 + width * 61 / 375);
  // Must come after both buttons exist, since seletedSex sets the check images on both. It starts
  // with man selected (index 0).
  seletedSex(manCheckBtn_);
  auto sexNote = std::make_shared<ui::Label>(
      ui::Rect(sexRow->frame().size.width - 100, rowHeight - 12 - 4, 100, 12));
  sexNote->setText("性别确认后不可修改");
  sexNote->setFont(ui::Font::systemFontOfSize(10));
  sexNote->setTextColor(rgbColor(167, 167, 167));
  sexNote->setTextAlignment(ui::TextAlignment::Right);
  sexRow->addSubview(sexNote);

  birthdayRow_ = formRow(sexRow->frame().maxY(), rowHeight);
  birthdayRow_->setTag(kBirthdayTag);
  birthdayRow_->addSubview(rowIcon("regStep2_birth.png", rowHeight));
  birthdayLabel_ = std::make_shared<ui::Label>(ui::Rect(57, 0, width - 25 - 57, rowHeight));
  birthdayLabel_->setText("生日");
  birthdayLabel_->setFont(ui::Font::systemFontOfSize(14));
  birthdayLabel_->setTextColor(ui::Color(0.7, 0.7, 0.7));
  birthdayRow_->addSubview(birthdayLabel_);
  // choseAction still checks the tag, so only this row opens the date sheet.
  addTapAction(*birthdayRow_, &TVLRegisterStepTwoVC::choseAction, screen);
  view()->addSubview(birthdayRow_);

  nextStepBtn_ = TVLMakeAccountButton("下一步", birthdayRow_->frame().maxY() + 27 * k);
  nextStepBtn_->addTarget(screen, &TVLRegisterStepTwoVC::nextAction, ui::ControlEventTouchUpInside);
  view()->addSubview(nextStepBtn_);

  // Called last, so the date sheet is added above all the rows.
  setupPickerView();
}

// Dates after now cannot be picked. The sheet opens on 1990-01-01, or on date 0 if that string
// does not parse.
void TVLRegisterStepTwoVC::setupPickerView() {
  datePickerView_ = TVLDatePickerView::create();
  datePickerView_->setDelegate(selfAs<TVLRegisterStepTwoVC>());
  datePickerView_->datePicker()->setMaximumDate(base::now());
  datePickerView_->datePicker()->setDate(convertDateFromString("1990-01-01").value_or(0));
  datePickerView_->setPickerModel(ui::DatePickerMode::Date);
  view()->addSubview(datePickerView_);
}

void TVLRegisterStepTwoVC::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  kits::UsageStatistics::shared().beginPage(kRegisterStepTwoPageName);
  // The screen moves its own view for the keyboard.
  kits::KeyboardManager& keyboard = kits::KeyboardManager::sharedManager();
  keyboard.setEnable(false);
  keyboard.setEnableAutoToolbar(false);
}

void TVLRegisterStepTwoVC::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kRegisterStepTwoPageName);
}

// Closes the keyboard and the date sheet before the picker appears. The callback holds only a weak
// pointer, so an image that arrives after the screen is gone is dropped.
void TVLRegisterStepTwoVC::choseAvatar() {
  userNameField_->resignFirstResponder();
  datePickerView_->cancelDatePickerView();
  std::weak_ptr<TVLRegisterStepTwoVC> weak = selfAs<TVLRegisterStepTwoVC>();
  TVLImagePicker::imagePicker()->imagePickerSelectorWithSuperVC(
      selfAs<TVLRegisterStepTwoVC>(), true, [weak](std::shared_ptr<ui::Image> image) {
        if (auto screen = weak.lock()) screen->avatarChosen(image);
      });
}

// A null image (nothing chosen) changes nothing. Otherwise the new picture shows at once, under a
// HUD, and the upload carries its pick number. Example: picks A then B give numbers 1 and 2; A's
// answer is ignored and only B's decides.
void TVLRegisterStepTwoVC::avatarChosen(const std::shared_ptr<ui::Image>& image) {
  if (!image) return;
  avatarData_ = compressTolimitByte(*image, kAvatarBytes);
  showAvatar(image);
  chatShowHudInView(view(), "");
  unsigned long pick = ++picks_;
  std::weak_ptr<TVLRegisterStepTwoVC> weak = selfAs<TVLRegisterStepTwoVC>();
  uploadPhoto_->qiNiuUpLoadPhoto(avatarData_, "",
                                 [weak, pick, image](bool ok, const std::string& address) {
                                   if (auto screen = weak.lock()) {
                                     screen->avatarUploaded(pick, ok, address, image);
                                   }
                                 });
}

// A stale answer returns before hiding the HUD, leaving that to the latest pick's answer. Success
// needs both the flag and a non-empty address, and it records the image as the last one that
// uploaded. On failure avatarUrlString_ is left as it was, and the picture goes back to
// uploadedAvatar_, or to the default when that is null.
void TVLRegisterStepTwoVC::avatarUploaded(unsigned long pick, bool ok, const std::string& address,
                                          const std::shared_ptr<ui::Image>& image) {
  if (pick != picks_) return;
  hideChatHud();
  if (ok && !address.empty()) {
    avatarUrlString_ = address;
    uploadedAvatar_ = image;
    return;
  }
  showAvatar(uploadedAvatar_);
  TVLShowMessageAlert("头像上传失败");
}

// A null image shows the default picture centred; a real one fills the button with aspect fill.
// The picture is set for both normal and highlighted, so a tap does not change it.
void TVLRegisterStepTwoVC::showAvatar(const std::shared_ptr<ui::Image>& image) {
  auto shown = image ? image : defaultAvatar();
  avatar_->setImage(shown, ui::ControlStateNormal);
  avatar_->setImage(shown, ui::ControlStateHighlighted);
  if (avatar_->imageView()) {
    avatar_->imageView()->setContentMode(image ? ui::ContentMode::ScaleAspectFill
                                               : ui::ContentMode::Center);
  }
}

// Any button other than womanCheckBtn_ counts as man (0); woman is 1. Both images are reset each
// time, so exactly one shows checked.
void TVLRegisterStepTwoVC::seletedSex(const std::shared_ptr<ui::Button>& button) {
  sexIndex_ = button == womanCheckBtn_ ? 1 : 0;
  auto check = ui::Image::imageNamed("regStep2_check.png");
  auto uncheck = ui::Image::imageNamed("regStep2_uncheck.png");
  manCheckBtn_->setImage(sexIndex_ == 0 ? check : uncheck, ui::ControlStateNormal);
  womanCheckBtn_->setImage(sexIndex_ == 1 ? check : uncheck, ui::ControlStateNormal);
}

// Returns for a null recognizer or a view without kBirthdayTag. The name field resigns first, so
// the keyboard and the sheet never show together.
void TVLRegisterStepTwoVC::choseAction(const std::shared_ptr<ui::GestureRecognizer>& recognizer) {
  auto row = recognizer ? recognizer->view() : nullptr;
  if (!row || row->tag() != kBirthdayTag) return;
  userNameField_->resignFirstResponder();
  datePickerView_->show();
}

// A non-empty birthString_ is what nextAction treats as a confirmed birthday. The label turns from
// placeholder grey (0.7) to the dark text colour.
void TVLRegisterStepTwoVC::selectedItem(const std::shared_ptr<ui::DatePicker>&,
                                        const std::string& item) {
  birthString_ = base::utf16Substring(item, 0, kBirthdayLength);
  birthdayLabel_->setText(birthString_);
  birthdayLabel_->setTextColor(rgbColor(43, 43, 54));
}

// Phone and password are read from TVLUserPassport each time this is called. userSex is sexIndex_
// (0 man, 1 woman).
base::Value TVLRegisterStepTwoVC::registrationRecord() const {
  return {{"phone", TVLUserPassport::getPhoneNumber()},
          {"password", TVLUserPassport::getPassword()},
          {"userImg", avatarUrlString_},
          {"userName", userNameField_->text()},
          {"userSex", sexIndex_},
          {"birthday", birthString_}};
}

// Checks run in order: upload address, name, birthday. The first one missing alerts and stops. An
// avatar that is shown but still uploading or failed has no address yet, so it blocks here.
void TVLRegisterStepTwoVC::nextAction() {
  if (avatarUrlString_.empty()) {
    TVLShowMessageAlert("请上传头像");
    return;
  }
  if (userNameField_->text().empty()) {
    TVLShowMessageAlert("请输入您的昵称");
    return;
  }
  if (birthString_.empty()) {
    TVLShowMessageAlert("请选择出生日期");
    return;
  }
  // The record is set before the push, so step three has it when it loads.
  auto stepThree = std::make_shared<TVLRegisterStepThreeVC>();
  stepThree->setDataSource(registrationRecord());
  if (auto navigation = navigationController()) navigation->pushViewController(stepThree, true);
}

// The date sheet is closed and hidden while the keyboard is up, and the view rises by kNameLift.
void TVLRegisterStepTwoVC::textFieldDidBeginEditing(const std::shared_ptr<ui::TextField>&) {
  datePickerView_->cancelDatePickerView();
  datePickerView_->setHidden(true);
  registerStepTwoMoveViewTo(view(), -kNameLift);
}

// Undoes textFieldDidBeginEditing: the sheet comes back and the view returns to y 0.
void TVLRegisterStepTwoVC::textFieldDidEndEditing(const std::shared_ptr<ui::TextField>&) {
  datePickerView_->setHidden(false);
  registerStepTwoMoveViewTo(view(), 0);
}

// Return closes the keyboard; false tells the field to do nothing more.
std::optional<bool> TVLRegisterStepTwoVC::textFieldShouldReturn(
    const std::shared_ptr<ui::TextField>& field) {
  field->resignFirstResponder();
  return false;
}

// Example: the field holds 11 units and the user types "ab" at the end, giving 11 − 0 + 2 = 13 >
// 12. The change is refused, the keyboard closes and the hint shows. Pastes are checked the same
// way.
std::optional<bool> TVLRegisterStepTwoVC::shouldChangeCharactersInRange(
    const std::shared_ptr<ui::TextField>& field, ui::Range range, const std::string& string) {
  if (TVLFitsLength(field->text(), range, string, kNameLength)) return true;
  field->resignFirstResponder();
  chatShowHint("最多可输入12个字符");
  return false;
}

// A touch outside any control closes both the keyboard and the date sheet.
void TVLRegisterStepTwoVC::touchesBegan(const ui::TouchSet&, const ui::Event*) {
  userNameField_->resignFirstResponder();
  datePickerView_->cancelDatePickerView();
}
