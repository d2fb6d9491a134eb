// What the friends tab's recommended-user row and the new-friends row share beside the person
// rows' parts (TVLPersonRowParts.h): the relation button's two looks. Main thread only.
#pragma once

#include <optional>

#include "platform/ui/controls/button.h"
#include "platform/ui/drawing/color.h"
#include "tvl_ios/people/shared/TVLRelationCode.h"

// The frame that active buttons and the "共同朋友" tag carry: corner radius 3, 0.7 points of
// red 251/94/94.
void TVLFriendRowFrame(ui::View& view);

// Shows the relation button of a code: an active one framed, in `activeTitleColor`, taking
// touches; an inactive one grey 174/174/174, unframed, taking none. A code without a button
// (nullopt) hides it, so a reused row never keeps the previous row's button or its touches.
void TVLFriendRowShowButton(ui::Button& button, const std::optional<TVLRelationButton>& look,
                            const ui::Color& activeTitleColor);
