// What the three person rows (contacts, found users and friends, blacklisted people) show
// alike: the avatar with its placeholder, a text that is shown only when it is text, and the
// job-and-duties line. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/layout_constraint.h"

// The row's `key` when it is text, else "".
std::string TVLPersonRowText(const base::Value& row, std::string_view key);

// Loads the address under `key` (when it is text) into `avatar` over the placeholder
// "contact_default_avatar.png", filling the frame and clipped.
void TVLShowPersonAvatar(const std::shared_ptr<ui::ImageView>& avatar, const base::Value& row,
                         std::string_view key);

// "job · duties", or the one of the two that is present and neither "" nor null, or "".
std::string TVLPersonJobLine(const base::Value& row);

// One pixel on the main screen, in points.
double TVLOnePixel();

// The parts the two interface-file rows share, as their files lay them out in an 80-point row
// `width` wide: the avatar at the left, the name and the job line beside it (ending
// `textRightInset` points before the right edge), and the bottom line with its height
// constraint.
struct TVLPersonRowViews {
  std::shared_ptr<ui::ImageView> avatar;
  std::shared_ptr<ui::Label> name;
  std::shared_ptr<ui::Label> jobLine;
  std::shared_ptr<ui::View> bottomLine;
  std::shared_ptr<ui::LayoutConstraint> bottomLineHeight;
};
TVLPersonRowViews TVLAddPersonRowViews(ui::View& content, double width, double textRightInset);

// The row's "userID" as a page or the messaging kit takes it: text as it is, a number as its
// decimal digits, anything else "".
std::string TVLPersonRowUserID(const base::Value& row);
