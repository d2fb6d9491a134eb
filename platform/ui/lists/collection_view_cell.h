// The views a collection view shows: CollectionReusableView (supplementary views such as section
// headers, and the base of cells) carries the reuse identifier; CollectionViewCell adds a
// content view for subclasses, background views and the selected and highlighted states.
// Created with std::make_shared; registered classes are built with the (frame) constructor.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/lists/collection_view_layout.h"
#include "platform/ui/views/view.h"

namespace ui {

class CollectionReusableView : public View {
 public:
  CollectionReusableView() : CollectionReusableView(Rect()) {}
  explicit CollectionReusableView(const Rect& frame) : View(frame) {}

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
  // Called before the collection view hands the view out again.
  virtual void prepareForReuse() {}
  // Called with the layout's attributes each time the view is placed (after its frame is set).
  virtual void applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes) {}

 private:
  std::string reuseIdentifier_;
};

class CollectionViewCell : public CollectionReusableView {
 public:
  CollectionViewCell() : CollectionViewCell(Rect()) {}
  explicit CollectionViewCell(const Rect& frame);

  // Subclasses add their subviews here; it fills the cell.
  const std::shared_ptr<View>& contentView();
  const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);
  // Shown over the background while selected or highlighted; none by default.
  const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
  void setSelectedBackgroundView(std::shared_ptr<View> view);

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);

  void layoutSubviews() override;
  std::shared_ptr<View> hitTest(Point point, const Event* event) override;
  void didMoveToSuperview() override;

 private:
  friend class CollectionView;

  void ensureParts();
  void refreshSelectionLook();

  std::shared_ptr<View> contentView_;
  std::shared_ptr<View> backgroundView_;
  std::shared_ptr<View> selectedBackgroundView_;
  bool selected_ = false;
  bool highlighted_ = false;
  bool partsAdded_ = false;
};

}  // namespace ui
