/*
 * Builds the avatar row's title and picture, and makes a tap on the picture run the row's upload
 * block. The block sits in a shared holder captured by the tap, so a block set later through
 * setUploadPhotoBlock works without re-adding the gesture, and an empty block does nothing.
 * layoutSubviews keeps both views vertically centred.
 */
#include "tvl_ios/people/edit_profile/TVLPersonalInfoAvatarCell.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/text/font.h"

TVLPersonalInfoAvatarCell::TVLPersonalInfoAvatarCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      uploadPhotoBlock_(std::make_shared<std::function<void()>>()) {
  // Uses the screen's width, not the row's, so the picture sits at width - 90; on a 375-point
  // screen it spans x 285 to 340.
  const double width = ui::Screen::mainScreen().bounds().width();
  tagLabel_ = std::make_shared<ui::Label>(ui::Rect(15, 0, 50, 15));
  tagLabel_->setFont(ui::Font::systemFontOfSize(15));
  tagLabel_->setText("头像");
  contentView()->addSubview(tagLabel_);

  avatarImageView_ = std::make_shared<ui::ImageView>(ui::Rect(width - 90, 0, 55, 63));
  avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatarImageView_->setClipsToBounds(true);
  avatarImageView_->layer().setCornerRadius(3);
  // Without this the picture takes no touches and the tap never fires.
  avatarImageView_->setUserInteractionEnabled(true);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  // Captures the holder rather than this, so a tap that outlives the row never reaches it.
  tap->addAction([block = uploadPhotoBlock_](const std::shared_ptr<ui::GestureRecognizer>&) {
    if (*block) (*block)();
  });
  avatarImageView_->addGestureRecognizer(tap);
  contentView()->addSubview(avatarImageView_);
}

void TVLPersonalInfoAvatarCell::uploadAvatar() {
  if (*uploadPhotoBlock_) (*uploadPhotoBlock_)();
}

void TVLPersonalInfoAvatarCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // Only y changes; a row 80 high puts both centres at 40, and x stays as the frames set it.
  const double middle = contentView()->bounds().height() / 2;
  for (const auto& part : {std::static_pointer_cast<ui::View>(tagLabel_),
                           std::static_pointer_cast<ui::View>(avatarImageView_)}) {
    ui::Point centre = part->center();
    centre.y = middle;
    part->setCenter(centre);
  }
}
