// A full-page filter for the check-in board: "性别筛选" (全部, 男, 女) and "排序" (按登录时间,
// 按距离远近) as chips, the chosen one red. The choice (display texts, not codes) starts from
// the user-defaults array "filterDefaultSelection" when it holds an entry, else 全部 and
// 按登录时间; "确认" stores it there, hands it to the delegate and pops; back pops without
// storing. Nothing in the client opens it. Created with std::make_shared; main thread only.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "platform/ui/lists/collection_view.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLChipGrid.h"

inline constexpr char kTVLWantPlayFilterSelectionKey[] = "filterDefaultSelection";

class TVLWantPlayFilterVCDelegate {
 public:
  virtual ~TVLWantPlayFilterVCDelegate() = default;
  // The confirmed choice. Optional.
  virtual void seletedFilterAry(const base::Value& selection) {}
};

class TVLWantPlayFilterVC : public TVLBaseViewController {
 public:
  TVLWantPlayFilterVC();
  ~TVLWantPlayFilterVC() override;

  void setDelegate(std::weak_ptr<TVLWantPlayFilterVCDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  const base::Value& dataSource() const { return *dataSource_; }
  const base::Value& filterDefaultSelection() const { return *filterDefaultSelection_; }
  const std::shared_ptr<ui::CollectionView>& filterCollectionView() const {
    return filterCollectionView_;
  }

  void viewDidLoad() override;
  // "确认".
  void confirm();

 private:
  std::weak_ptr<TVLWantPlayFilterVCDelegate> delegate_;
  std::unique_ptr<base::Value> dataSource_;
  std::unique_ptr<base::Value> filterDefaultSelection_;
  std::shared_ptr<ui::CollectionView> filterCollectionView_;
  std::shared_ptr<TVLChipGrid> grid_;
};
