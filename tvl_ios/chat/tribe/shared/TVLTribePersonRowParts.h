// The parts the tribe screens' 80-point person rows share: the avatar, the name as wide as its
// text, the age badge after it, the occupation line and a bottom line one device pixel high.
// The cells own them, add them in their own order and place them with layout(). Main thread only.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "tvl_ios/ui/controls/TVLSexButton.h"

struct TVLTribePersonRowParts {
  static constexpr double kAvatarSide = 50;
  static constexpr double kMargin = 15;
  // Where the name and the occupation line start.
  static constexpr double kTextLeft = kMargin + kAvatarSide + 12;
  static constexpr double kNameFont = 15;

  // The parts, styled, with the line as high as one device pixel.
  static TVLTribePersonRowParts make();

  // Shows the row's "userImg", "userName" (and its width) and occupation line.
  void fill(const base::Value& row);
  // Places every part in `bounds`: the name at most `nameRoom` wide, the badge after it and
  // the occupation line `socialWidth` wide.
  void layout(const ui::Rect& bounds, double nameRoom, double socialWidth) const;

  std::shared_ptr<ui::ImageView> avatar;
  std::shared_ptr<ui::Label> name;
  std::shared_ptr<TVLSexButton> sex;
  std::shared_ptr<ui::Label> social;
  std::shared_ptr<ui::View> line;
  double nameWidth = 0;
  double lineHeight = 1;
};
