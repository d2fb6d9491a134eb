/*
 * Builds the address-book success screen: a picture, a title, up to ten inviter avatars from
 * friednsDict_'s "inviterList", the "建立圈子" button that enters the application, and a note above
 * that button. loadAvatars centres a grid of 43-point avatars on a 55-point pitch, five to a row,
 * and loads each address with a default avatar. setFriednsDict has to come before the view loads,
 * because the grid is built only in viewDidLoad. Page views count between appear and disappear.
 */
#include "tvl_ios/account/activation/TVLInputAddressBookSuccessViewController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/account/shared/TVLAccountFields.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {
constexpr const char* kInputAddressBookSuccessPageName = "BrushFaceSuccessPage";
// Ten avatars at five per row fill at most two rows.
constexpr std::size_t kMaxAvatars = 10;
constexpr std::size_t kPerRow = 5;
// The pitch minus the side leaves a 12-point gap between avatars.
constexpr double kAvatarSide = 43;
constexpr double kPitch = 55;
}  // namespace

// An empty object, so a screen that is never given a dict shows no avatars.
TVLInputAddressBookSuccessViewController::TVLInputAddressBookSuccessViewController()
    : friednsDict_(std::make_unique<base::Value>(base::Value::object())) {}

TVLInputAddressBookSuccessViewController::~TVLInputAddressBookSuccessViewController() = default;

// The dict is copied in; only a grid built later, in viewDidLoad, uses it.
void TVLInputAddressBookSuccessViewController::setFriednsDict(const base::Value& dict) {
  *friednsDict_ = dict;
}

void TVLInputAddressBookSuccessViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::whiteColor());
  double k = TVLHeightScale();
  ui::Size screen = ui::Screen::mainScreen().bounds().size;

  auto picture =
      std::make_shared<ui::ImageView>(ui::Rect((screen.width - 145) / 2, 60 * k, 145, 29));
  picture->setImage(ui::Image::imageNamed("inputAddressBookSucc.png"));
  view()->addSubview(picture);
  auto title =
      TVLMakeCentredLabel("您通过以下DAVORI用户成功刷脸", picture->frame().maxY() + 24 * k, 20,
                          ui::Font::systemFontOfSize(16), ui::Color(1.0 / 3, 1.0 / 3, 1.0 / 3));
  view()->addSubview(title);
  loadAvatars(title->frame().maxY() + 45 * k);

  // Placed 130k above the screen's bottom, and the note is then laid out above it.
  shipButton_ = TVLMakeOutcomeButton("建立圈子", screen.height - 130 * k);
  shipButton_->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(16));
  shipButton_->addTarget(selfAs<TVLInputAddressBookSuccessViewController>(),
                         &TVLInputAddressBookSuccessViewController::setupMyShip,
                         ui::ControlEventTouchUpInside);
  view()->addSubview(shipButton_);
  // The note's 50-point height ends 18k above the button.
  auto note = TVLMakeCentredLabel("DAVORI是一个基于好友关系的社交网络\n我们为您推荐好友或邀请加入",
                                  shipButton_->frame().minY() - 18 * k - 50, 50,
                                  ui::Font::systemFontOfSize(13), rgbColor(136, 136, 136));
  view()->addSubview(note);
}

void TVLInputAddressBookSuccessViewController::loadAvatars(double top) {
  const base::Value& list = base::member(*friednsDict_, "inviterList");
  // A missing or non-array list gives 0 avatars, and a list of 12 entries gives 10.
  std::size_t count = list.is_array() ? std::min(list.size(), kMaxAvatars) : 0;
  // For example, 3 avatars give 3·55 − 12 = 153 by 43, and 5 or more give 263 by 98.
  ui::Size block = count > kPerRow - 1
                       ? ui::Size{kPitch * kPerRow - (kPitch - kAvatarSide), kPitch + kAvatarSide}
                       : ui::Size{count * kPitch - (kPitch - kAvatarSide), kAvatarSide};
  // With no avatars the formula would give a width of −12, so the block is set to zero size.
  if (count == 0) block = ui::Size{0, 0};
  double width = ui::Screen::mainScreen().bounds().size.width;
  // Centred horizontally by its computed width.
  avatarBlock_ = std::make_shared<ui::View>(
      ui::Rect((width - block.width) / 2, top, block.width, block.height));
  view()->addSubview(avatarBlock_);
  auto placeholder = ui::Image::imageNamed("invitationList_default_avatar.png");
  for (std::size_t i = 0; i < count; ++i) {
    auto avatar = std::make_shared<ui::ImageView>(
        ui::Rect(static_cast<double>(i % kPerRow) * kPitch,
                 static_cast<double>(i / kPerRow) * kPitch, kAvatarSide, kAvatarSide));
    avatar->layer().setCornerRadius(4);
    avatar->setClipsToBounds(true);
    avatar->setContentMode(ui::ContentMode::ScaleAspectFill);
    const base::Value& address = list[i];
    // Text entries load from that address with the given placeholder; any other entry just shows
    // the placeholder.
    if (address.is_string()) {
      kits::setImageWithURL(avatar, address.get<std::string>(), placeholder);
    } else {
      avatar->setImage(placeholder);
    }
    avatarBlock_->addSubview(avatar);
    avatars_.push_back(avatar);
  }
}

void TVLInputAddressBookSuccessViewController::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  kits::UsageStatistics::shared().beginPage(kInputAddressBookSuccessPageName);
}

void TVLInputAddressBookSuccessViewController::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kInputAddressBookSuccessPageName);
}

// The HUD, the messaging sign-in and the reward all follow from the base class's enterApplication.
void TVLInputAddressBookSuccessViewController::setupMyShip() {
  enterApplication();
}
