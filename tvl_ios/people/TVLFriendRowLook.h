// What the friends tab's recommended-user row and the new-friends row share: the relation
// button's two looks, the avatar, the name and the "job · duties" line of a user row, and the
// one-pixel hairline. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/color.h"
#include "tvl_ios/people/TVLRelationCode.h"

// One pixel of the main screen, in points.
double TVLOnePixel();

// The frame that active buttons and the "共同朋友" tag carry: corner radius 3, 0.7 points of
// red 251/94/94.
void TVLFriendRowFrame(ui::View& view);

// Shows the relation button of a code: an active one framed, in `activeTitleColor`, taking
// touches; an inactive one grey 174/174/174, unframed, taking none. A code without a button
// (nullopt) hides it, so a reused row never keeps the previous row's button or its touches.
void TVLFriendRowShowButton(ui::Button& button, const std::optional<TVLRelationButton>& look,
                            const ui::Color& activeTitleColor);

// The avatar at "userImg" with the placeholder "contact_default_avatar.png".
void TVLFriendRowShowAvatar(const std::shared_ptr<ui::ImageView>& avatar, const base::Value& row);

// "userName" when it is text, else "".
std::string TVLFriendRowName(const base::Value& row);

// "job · duties" when both are usable (present, not empty, not null), the usable one alone
// (job first), or "".
std::string TVLFriendRowSocialInfo(const base::Value& row);
