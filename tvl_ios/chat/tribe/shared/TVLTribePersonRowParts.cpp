/*
 * make builds and styles the avatar, name, age badge, occupation and bottom-line views with empty
 * frames. fill shows a record's avatar and texts and stores the name's measured width. layout sets
 * every frame from the row bounds. Cells call make once, fill for each record, and then layout,
 * because layout sizes the name from nameWidth stored by the last fill.
 */
#include "tvl_ios/chat/tribe/shared/TVLTribePersonRowParts.h"

#include <algorithm>

#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/chat/tribe/shared/TVLTribePersonRow.h"

TVLTribePersonRowParts TVLTribePersonRowParts::make() {
  TVLTribePersonRowParts parts;
  parts.avatar = std::make_shared<ui::ImageView>(ui::Rect());
  parts.avatar->setContentMode(ui::ContentMode::ScaleAspectFill);
  parts.avatar->setClipsToBounds(true);
  parts.avatar->layer().setCornerRadius(4);
  parts.name = std::make_shared<ui::Label>(ui::Rect());
  parts.name->setFont(ui::Font::systemFontOfSize(kNameFont));
  parts.name->setTextColor(ui::Color::colorWithRed(0.2, 0.2, 0.2, 1));
  parts.sex = std::make_shared<TVLSexButton>();
  parts.social = std::make_shared<ui::Label>(ui::Rect());
  parts.social->setFont(ui::Font::systemFontOfSize(13));
  parts.social->setTextColor(ui::Color::grayColor());
  parts.line = std::make_shared<ui::View>(ui::Rect());
  parts.line->setBackgroundColor(ui::Color::colorWithRed(0.88, 0.88, 0.88, 1));
  // Waking from the nib: one device pixel for the line.
  parts.lineHeight = 1 / ui::Screen::mainScreen().scale();
  return parts;
}

void TVLTribePersonRowParts::fill(const base::Value& row) {
  // A missing or non-text "userImg" is passed as "", and the default contact picture is given as
  // the placeholder.
  kits::setImageWithURL(avatar, TVLTextOrEmpty(row, "userImg"),
                        ui::Image::imageNamed("contact_default_avatar.png"));
  std::string text = TVLTextOrEmpty(row, "userName");
  name->setText(text);
  // The width is measured once here so layout can size the name label without measuring again.
  nameWidth = TVLTribeNameWidth(text, kNameFont);
  social->setText(TVLSocialInfoText(row));
}

void TVLTribePersonRowParts::layout(const ui::Rect& bounds, double nameRoom,
                                    double socialWidth) const {
  double width = bounds.width(), height = bounds.height();
  // The avatar is centred vertically: in an 80-point row it sits at y 15.
  avatar->setFrame(ui::Rect(kMargin, (height - kAvatarSide) / 2, kAvatarSide, kAvatarSide));
  // The name is as wide as its text but no wider than the room, and never negative. With a
  // 250-point name and 202 of room it gets 202; with negative room it gets 0.
  double shownName = std::max(0.0, std::min(nameWidth, nameRoom));
  name->setFrame(ui::Rect(kTextLeft, 18, shownName, 20));
  // The age badge follows 6 points after the name as shown: 77 + 202 + 6 = 285.
  sex->setFrame(ui::Rect(kTextLeft + shownName + 6, 21.5, 33, 13));
  social->setFrame(ui::Rect(kTextLeft, 44, socialWidth, 18));
  // The line runs from the left margin to the right edge along the bottom: at 0.5 points high in
  // an 80-point row it sits at y 79.5.
  line->setFrame(ui::Rect(kMargin, height - lineHeight, width - kMargin, lineHeight));
}
