// The share sheet: over the key window, a dimmed backdrop and a white panel titled "分享" slide
// up with a grid of the platforms listed in the resource "socialSharePlatforms.plist" and a
// "取消" button. A tapped platform goes to the share manager; its outcome shows as a success or
// failure HUD naming the platform ("%@分享成功", "%@取消分享", "%@分享失败"), then the opener's
// completion runs. The backdrop and "取消" close the sheet without sharing. The panel rises as
// far as the platforms and "取消" need (at least 255 points, at most to the bar's height, the
// grid scrolling beyond).
//
// Each opening makes a sheet that lives on the window until its hide animation ends (the share's
// outcome callback keeps it until then). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/collection_view.h"
#include "platform/ui/lists/collection_view_cell.h"
#include "platform/ui/lists/collection_view_delegate.h"
#include "tvl_ios/shell/shared/TVLSocialShareManager.h"

inline constexpr const char* kTVLSocialShareToolViewCollectionViewCellIndentifier =
    "kTVLSocialShareToolViewCollectionViewCellIndentifier";
inline constexpr const char* kTVLSocialShareToolViewCollectionViewFooterViewIndentifier =
    "kTVLSocialShareToolViewCollectionViewFooterViewIndentifier";
// The platform row's key field.
inline constexpr const char* kTVLSharePlatformKeyField = "platformType";

class TVLSocialShareToolCollectionCell : public ui::CollectionViewCell {
 public:
  explicit TVLSocialShareToolCollectionCell(const ui::Rect& frame);
  const std::shared_ptr<ui::ImageView>& platformIconImgV() const { return platformIconImgV_; }
  const std::shared_ptr<ui::Label>& platformTitleLabel() const { return platformTitleLabel_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::ImageView> platformIconImgV_;
  std::shared_ptr<ui::Label> platformTitleLabel_;
};

class TVLSocialShareToolCollectionFooterView : public ui::CollectionReusableView {
 public:
  explicit TVLSocialShareToolCollectionFooterView(const ui::Rect& frame);
  const std::shared_ptr<ui::Button>& cancleBtn() const { return cancleBtn_; }
  const std::shared_ptr<ui::View>& line() const { return line_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::Button> cancleBtn_;
  std::shared_ptr<ui::View> line_;
};

class TVLSocialShareToolView : public ui::View,
                               public ui::CollectionViewDataSource,
                               public ui::CollectionViewDelegate {
 public:
  // Opens a sheet on the key window (nothing without one).
  static void showSocialShareToolViewWithPresentView(
      const std::shared_ptr<ui::ViewController>& presentView, const std::string& shareText,
      const std::string& shareTitle, std::shared_ptr<ui::Image> shareImage,
      const std::string& shareUrl, TVLSocialShareManager::Completion completion);

  explicit TVLSocialShareToolView(const ui::Rect& frame);
  ~TVLSocialShareToolView() override;

  void showToolView();
  void hidenToolView();

  const base::Value& platforms() const { return *platforms_; }
  const std::string& justSharePlatform() const { return justSharePlatform_; }
  double platformItemWidth() const { return platformItemWidth_; }
  double backgroundAlpha() const { return backgroundAlpha_; }
  void setBackgroundAlpha(double alpha);
  const std::shared_ptr<ui::View>& backgroundView() const { return backgroundView_; }
  const std::shared_ptr<ui::View>& wrapperView() const { return wrapperView_; }
  const std::shared_ptr<ui::View>& titleView() const { return titleView_; }
  const std::shared_ptr<ui::CollectionView>& shareCollectionView() const {
    return shareCollectionView_;
  }

  long numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>& collectionView,
                              long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(
      const std::shared_ptr<ui::CollectionView>& collectionView,
      const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElementOfKind(
      const std::shared_ptr<ui::CollectionView>& collectionView, const std::string& kind,
      const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(const std::shared_ptr<ui::CollectionView>& collectionView,
                                const ui::IndexPath& indexPath) override;

 private:
  // Built once the sheet is held by a shared_ptr (it hands itself out).
  void build();
  // The outcome of a share started from the sheet.
  void shareFinished(const kits::ShareResponse& response);
  // The grid's frame for its top edge at `top`; the panel holds the title above it.
  ui::Rect gridFrame(double top) const;
  double panelHeight() const;

  std::shared_ptr<ui::ViewController> presentingController_;
  std::string shareTitle_;
  std::string shareText_;
  std::shared_ptr<ui::Image> shareImage_;
  std::string urlResource_;
  TVLSocialShareManager::Completion shareCompletion_;
  std::string justSharePlatform_;
  std::unique_ptr<base::Value> platforms_;
  double platformItemWidth_ = 0;
  double backgroundAlpha_ = 0.3;
  double animationDuration_ = 0.6;
  // As high as the platforms and "取消" need, from 201 points up to the screen under the bar.
  double gridHeight_ = 0;
  std::shared_ptr<ui::View> backgroundView_;
  std::shared_ptr<ui::View> wrapperView_;
  std::shared_ptr<ui::View> titleView_;
  std::shared_ptr<ui::CollectionView> shareCollectionView_;
};
