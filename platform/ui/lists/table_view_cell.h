// A row of a table view: a content view that subclasses fill, and for the standard styles a
// text label, a detail label and an image view laid out in it; an accessory at the right
// (disclosure chevron, checkmark, or any view); background views for the normal and the
// selected state; a separator line along the bottom that the table configures.
//
// Cells are created with std::make_shared (subclasses keep the (style, reuseIdentifier)
// constructor, which registered classes are built with). The table reuses a cell that left the
// screen for another row of the same reuse identifier, calling prepareForReuse first.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"

namespace ui {

class TableView;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType {
  None,
  DisclosureIndicator,
  DetailDisclosureButton,
  Checkmark,
  DetailButton,
};
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellEditingStyle { None, Delete, Insert };

class TableViewCell : public View {
 public:
  explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                         std::string reuseIdentifier = "");
  ~TableViewCell() override;

  TableViewCellStyle style() const { return style_; }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  // For cells built by interface-file factories.
  void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
  // Called before the table hands the cell out again. Subclasses call this base.
  virtual void prepareForReuse();

  // Subclasses add their subviews here.
  const std::shared_ptr<View>& contentView();
  const std::shared_ptr<Label>& textLabel() const { return textLabel_; }
  // Null for the Default style.
  const std::shared_ptr<Label>& detailTextLabel() const { return detailTextLabel_; }
  // Laid out only while it has an image.
  const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

  TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(TableViewCellAccessoryType type);
  // A custom accessory; replaces the accessory type's glyph while set.
  const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
  void setAccessoryView(std::shared_ptr<View> view);

  TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(TableViewCellSelectionStyle style);
  bool isSelected() const { return selected_; }
  void setSelected(bool selected) { setSelected(selected, false); }
  virtual void setSelected(bool selected, bool animated);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
  virtual void setHighlighted(bool highlighted, bool animated);

  // Behind the content; fills the cell.
  const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);
  // Shown instead of the background while selected or highlighted (unless the selection style
  // is None); a grey view by default.
  const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
  void setSelectedBackgroundView(std::shared_ptr<View> view);

  // The cell's own separator inset; the table's while not set.
  std::optional<EdgeInsets> separatorInset() const { return separatorInset_; }
  void setSeparatorInset(const EdgeInsets& inset) { separatorInset_ = inset; }

  // The bottom separator line as the table set it (hidden when the table has none).
  const std::shared_ptr<View>& separatorView() const { return separator_; }

  void layoutSubviews() override;
  std::shared_ptr<View> hitTest(Point point, const Event* event) override;
  void didMoveToSuperview() override;

 private:
  friend class TableView;

  // Adds the parts as subviews once the cell is owned by a shared_ptr.
  void ensureParts();
  void refreshSelectionLook();
  void layoutStandardViews(const Rect& content);
  // Set by the table for each placement.
  void placeSeparators(bool bottom, double left, double right, bool top, const Color& color);
  // Shifts the content left by `width` to show a row-actions view in the freed space (null
  // hides it).
  void revealActions(std::shared_ptr<View> actions, double width);
  const std::shared_ptr<View>& revealedActions() const { return actionsView_; }

  TableViewCellStyle style_;
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> detailTextLabel_;
  std::shared_ptr<ImageView> imageView_;
  TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
  std::shared_ptr<View> accessoryView_;
  std::shared_ptr<View> accessoryGlyph_;
  TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
  bool selected_ = false;
  bool highlighted_ = false;
  std::shared_ptr<View> backgroundView_;
  std::shared_ptr<View> selectedBackgroundView_;
  std::optional<EdgeInsets> separatorInset_;
  std::shared_ptr<View> separator_;
  std::shared_ptr<View> topSeparator_;
  double separatorLeft_ = 15;
  double separatorRight_ = 0;
  std::shared_ptr<View> actionsView_;
  double actionsWidth_ = 0;
  bool partsAdded_ = false;
};

}  // namespace ui
