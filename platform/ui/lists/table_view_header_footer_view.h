// A reusable section header or footer of a table view: a content view for subclasses and a
// text label (the one a section title is shown in), over an optional background view. Tables
// make one for each section title; delegates may dequeue their own by reuse identifier.
// Created with std::make_shared (registered classes with the reuseIdentifier constructor).
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"

namespace ui {

class TableViewHeaderFooterView : public View {
 public:
  explicit TableViewHeaderFooterView(std::string reuseIdentifier = "");
  ~TableViewHeaderFooterView() override;

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
  virtual void prepareForReuse() {}

  const std::shared_ptr<View>& contentView();
  const std::shared_ptr<Label>& textLabel() const { return textLabel_; }
  const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);

  // Grouped tables show the title at the bottom in grey; plain ones centred on a light bar.
  // Set by the table.
  void setGroupedLook(bool grouped);

  void layoutSubviews() override;
  std::shared_ptr<View> hitTest(Point point, const Event* event) override;
  void didMoveToSuperview() override;

 private:
  void ensureParts();

  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<View> backgroundView_;
  bool grouped_ = false;
  bool partsAdded_ = false;
};

}  // namespace ui
