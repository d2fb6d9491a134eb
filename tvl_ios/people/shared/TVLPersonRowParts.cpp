/*
 * Helpers that the person rows share for reading a user row and building its views. The text
 * readers give "" for any value that is not a string, and the avatar helper loads the row's
 * address over a placeholder. TVLAddPersonRowViews creates the avatar, name, job line and bottom
 * line at fixed positions, adds them to `content` and attaches the line's height constraint. It
 * returns them so a row can keep them as outlets.
 */
#include "tvl_ios/people/shared/TVLPersonRowParts.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/invitation/shared/TVLInvitationRowParts.h"
#include "tvl_ios/ui/views/RGBColor.h"

std::string TVLPersonRowText(const base::Value& row, std::string_view key) {
  const base::Value& value = base::member(row, key);
  // Anything under `key` that is not a string, such as a number, gives "".
  return value.is_string() ? value.get<std::string>() : "";
}

void TVLShowPersonAvatar(const std::shared_ptr<ui::ImageView>& avatar, const base::Value& row,
                         std::string_view key) {
  // A row without an avatar outlet changes nothing here.
  if (!avatar) return;
  avatar->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatar->setClipsToBounds(true);
  // A non-text value under `key` is passed to the loader as "".
  kits::setImageWithURL(avatar, TVLPersonRowText(row, key),
                        ui::Image::imageNamed("contact_default_avatar.png"));
}

std::string TVLPersonJobLine(const base::Value& row) {
  // Both raw values are handed on as they are, and the joining and the null checks happen in the
  // invitation helper.
  return TVLInvitationSocialLine(base::member(row, "job"), base::member(row, "duties"));
}

double TVLOnePixel() {
  // For example, 1 / 2 = 0.5 points on a 2x screen, and 1 / 3 on a 3x one.
  return 1 / ui::Screen::mainScreen().scale();
}

TVLPersonRowViews TVLAddPersonRowViews(ui::View& content, double width, double textRightInset) {
  // The bottom line is placed at y 79 from this fixed height, whatever height the cell later gets.
  constexpr double kRowHeight = 80;
  // The text starts at 83, which is the 15-point margin, the 56-point avatar and a 12-point gap;
  // with width 375 and inset 15 the labels are 277 wide.
  constexpr double kTextLeft = 83;
  TVLPersonRowViews views;
  views.avatar = std::make_shared<ui::ImageView>(ui::Rect(15, 12, 56, 56));
  views.avatar->layer().setCornerRadius(4);
  views.name =
      std::make_shared<ui::Label>(ui::Rect(kTextLeft, 20, width - kTextLeft - textRightInset, 18));
  views.name->setFont(ui::Font::systemFontOfSize(15));
  views.name->setTextColor(rgbColor(43, 43, 54));
  views.jobLine =
      std::make_shared<ui::Label>(ui::Rect(kTextLeft, 44, width - kTextLeft - textRightInset, 16));
  views.jobLine->setFont(ui::Font::systemFontOfSize(13));
  views.jobLine->setTextColor(rgbColor(136, 136, 136));
  views.bottomLine = std::make_shared<ui::View>(ui::Rect(15, kRowHeight - 1, width - 15, 1));
  views.bottomLine->setBackgroundColor(rgbColor(225, 225, 225));
  views.bottomLineHeight =
      ui::LayoutConstraint::constraintWithItem(views.bottomLine, ui::LayoutAttribute::Height, 1);
  for (const auto& view :
       {std::shared_ptr<ui::View>(views.avatar), std::shared_ptr<ui::View>(views.name),
        std::shared_ptr<ui::View>(views.jobLine), views.bottomLine}) {
    content.addSubview(view);
  }
  // The constraint is added to the bottom line only after all four views are in `content`.
  views.bottomLine->addConstraint(views.bottomLineHeight);
  return views;
}

std::string TVLPersonRowUserID(const base::Value& row) {
  const base::Value& userID = base::member(row, "userID");
  // Other value types, such as null or an object, give "".
  return userID.is_string() || userID.is_number() ? base::stringValue(userID) : "";
}
