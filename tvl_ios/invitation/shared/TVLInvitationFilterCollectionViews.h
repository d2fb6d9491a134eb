// The pieces of a filter panel: the option chip (TVLInvitationFilterCollectionCell), the
// section title (TVLInvitationFilterCollectionHeadView) and the "更多" footer
// (TVLInvitationFilterCollectionFooterView). The chip and the title know nothing of the
// invitations tab, so the activities' board filter fills and colours them as well. Registered
// classes, built with a frame; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/lists/collection_view_cell.h"

// A label filling the cell, centred, 14-point system font, with a one-pixel border in
// rgb(216, 216, 216).
class TVLInvitationFilterCollectionCell : public ui::CollectionViewCell {
 public:
  explicit TVLInvitationFilterCollectionCell(const ui::Rect& frame);

  std::shared_ptr<ui::Label> filterLabel;

  void layoutSubviews() override;
  void didMoveToSuperview() override;

 private:
  bool added_ = false;
};

// Shows `text` in `chip`: white on `chosenColor` when chosen, else `textColor` on white.
void TVLPaintFilterChip(TVLInvitationFilterCollectionCell& chip, const std::string& text,
                        bool chosen, const ui::Color& chosenColor, const ui::Color& textColor);

// `title` at (0, 0), as wide as the screen less 24 and as high as the view, 14-point system
// font in rgb(102, 102, 102).
class TVLInvitationFilterCollectionHeadView : public ui::CollectionReusableView {
 public:
  explicit TVLInvitationFilterCollectionHeadView(const ui::Rect& frame);

  std::shared_ptr<ui::Label> title;

  void layoutSubviews() override;
  void didMoveToSuperview() override;

 private:
  bool added_ = false;
};

// `moreBtn`, as wide as the screen and as high as the view: "更多" in rgb(43, 43, 54), 13-point
// system font, the chevron "invitation_filterMore.png" after it; a tap runs moreBlock.
class TVLInvitationFilterCollectionFooterView : public ui::CollectionReusableView {
 public:
  explicit TVLInvitationFilterCollectionFooterView(const ui::Rect& frame);

  std::shared_ptr<ui::Button> moreBtn;
  void setMoreBlock(std::function<void()> block) { moreBlock_ = std::move(block); }

  void layoutSubviews() override;
  void didMoveToSuperview() override;

 private:
  bool added_ = false;
  std::function<void()> moreBlock_;
};
