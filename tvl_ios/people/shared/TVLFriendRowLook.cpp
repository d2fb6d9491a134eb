/*
 * Applies the red frame and the two relation-button looks that the friend rows share.
 */
#include "tvl_ios/people/shared/TVLFriendRowLook.h"

#include "tvl_ios/ui/views/RGBColor.h"

void TVLFriendRowFrame(ui::View& view) {
  view.layer().setCornerRadius(3);
  view.layer().setBorderWidth(0.7);
  view.layer().setBorderColor(rgbColor(251, 94, 94));
}

void TVLFriendRowShowButton(ui::Button& button, const std::optional<TVLRelationButton>& look,
                            const ui::Color& activeTitleColor) {
  button.setHidden(!look);
  // A hidden button keeps its old title and colour; only its visibility and touches change here.
  if (!look) {
    button.setUserInteractionEnabled(false);
    return;
  }
  button.setTitle(look->text, ui::ControlStateNormal);
  if (look->active) {
    TVLFriendRowFrame(button);
    button.setTitleColor(activeTitleColor, ui::ControlStateNormal);
  } else {
    // Only the border goes; the corner radius left by an earlier frame stays.
    button.layer().setBorderWidth(0);
    button.setTitleColor(rgbColor(174, 174, 174), ui::ControlStateNormal);
  }
  button.setUserInteractionEnabled(look->active);
}
