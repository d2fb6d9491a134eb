// The industry chooser of registration step three: a dimmed full-screen layer with a white
// rounded list ("请选择行业") of the options' "desc", 45 points a row. A selection hands its
// option to selectedBlock and closes the chooser; the close button and a tap on the dimmed area
// close it too. TVLPopChoseCell is its row. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/value.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/lists/table_view_delegate.h"

class TVLPopChoseCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<TVLPopChoseCell> create(double width);
  std::shared_ptr<ui::Label> contentLabel() const { return contentLabel_.lock(); }

 private:
  std::weak_ptr<ui::Label> contentLabel_;
};

class TVLPopChoseProfessionView : public ui::View,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
 public:
  using SelectedBlock = std::function<void(const base::Value& option)>;

  static std::shared_ptr<TVLPopChoseProfessionView> create(const ui::Rect& frame,
                                                           const base::Value& dataSource);
  ~TVLPopChoseProfessionView() override;

  void setSelectedBlock(SelectedBlock block) { selectedBlock_ = std::move(block); }
  const std::shared_ptr<ui::TableView>& dataListView() const { return dataListView_; }
  void closeSelf();

  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                   long section) override;
  void willDisplayCell(const std::shared_ptr<ui::TableView>& tableView,
                       const std::shared_ptr<ui::TableViewCell>& cell,
                       const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

 private:
  TVLPopChoseProfessionView(const ui::Rect& frame, const base::Value& dataSource);
  void loadBaseUI();

  std::unique_ptr<base::Value> dataSource_;
  std::shared_ptr<ui::TableView> dataListView_;
  SelectedBlock selectedBlock_;
};
