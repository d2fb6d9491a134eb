// The table of every paged or reloadable list: a pull-down header of pictures (the idle picture
// "Load_1.png", then the 16 frames "Load_1.png" ... "Load_16.png" in a 0.8-second loop) that
// runs headerRefresh, and a footer that loads by itself at the end of the content and runs
// footerRefresh 0.5 seconds later. Screens end both with downRefresh in their request
// callbacks; after the last page they put footer() into its no-more-data state themselves,
// and the next downRefresh makes it idle again. Both components hold the table weakly and
// call the callback stored at the moment they fire. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/kits/refresh/refresh_auto_footer.h"
#include "platform/kits/refresh/refresh_header.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/lists/table_view.h"

class TVLRefreshTableView : public ui::TableView {
 public:
  using RefreshBlock = std::function<void()>;
  using Images = std::vector<std::shared_ptr<ui::Image>>;

  // A white table.
  TVLRefreshTableView(const ui::Rect& frame, ui::TableViewStyle style);

  const RefreshBlock& headerRefresh() const { return headerRefresh_; }
  void setHeaderRefresh(RefreshBlock block) { headerRefresh_ = std::move(block); }
  const RefreshBlock& footerRefresh() const { return footerRefresh_; }
  void setFooterRefresh(RefreshBlock block) { footerRefresh_ = std::move(block); }

  // The idle picture list and the animation frames, built on first read.
  Images& normalImages();
  void setNormalImages(Images images) { normalImages_ = std::move(images); }
  Images& refreshImages();
  void setRefreshImages(Images images) { refreshImages_ = std::move(images); }

  // Kept for the same property of the two sibling views; the table never consults it.
  ui::Rect loseResponseBounds() const { return loseResponseBounds_; }
  void setLoseResponseBounds(const ui::Rect& bounds) { loseResponseBounds_ = bounds; }

  // Stores both callbacks (either may be empty) and installs the components.
  void setHeadRefresh(RefreshBlock headerRefresh, RefreshBlock footerRefresh);
  // Stores the header callback only, and installs the components.
  void setHeadRefresh(RefreshBlock headerRefresh);
  // Installs fresh components for the callbacks that are set.
  void addRefresh();
  void downRefresh();
  // Refreshes as a pull would: the animation runs and headerRefresh is called.
  void triggerHeaderRefresh();
  void triggerFootRefresh();

  // The installed components, or null.
  std::shared_ptr<kits::RefreshHeader> header() const;
  std::shared_ptr<kits::RefreshAutoFooter> footer() const;

 private:
  RefreshBlock headerRefresh_;
  RefreshBlock footerRefresh_;
  Images normalImages_;
  Images refreshImages_;
  ui::Rect loseResponseBounds_;
};
