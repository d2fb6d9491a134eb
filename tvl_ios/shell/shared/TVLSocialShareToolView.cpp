/*
 * Builds and runs the share sheet. The static opener makes a sheet the size of the key window,
 * stores what to share and adds the sheet to the window. build() then lays out the backdrop, the
 * titled white panel and the platform grid, and showToolView() springs them up from below the
 * screen. The grid's rows come from the plist loaded at construction, and the sheet is the grid's
 * data source and delegate. A tapped row hands its key field to TVLSocialShareManager and the
 * sheet hides at once; shareFinished() later shows the outcome HUD and runs the opener's
 * completion. build() must follow make_shared, because it hands sharedView() to the grid and to
 * the tap action.
 */
#include "tvl_ios/shell/shared/TVLSocialShareToolView.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/bundle.h"
#include "platform/base/format.h"
#include "platform/base/property_list.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/lists/collection_view_flow_layout.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/ui/feedback/UIViewController+HUD.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {

// The grid's top sits 54 points below the panel's top, leaving room for the title view (y 23 to
// 53).
constexpr double kGridTop = 54;
// Smallest grid height, so the panel is never shorter than 54 + 201 = 255 points.
constexpr double kGridVisible = 201;
// Matches the footer's layout: the cancel button runs from y 30 to 92.
constexpr double kFooterHeight = 92;
constexpr double kSpringVelocity = 0.5;
constexpr double kPanelDamping = 0.7;
constexpr double kGridDamping = 0.65;

ui::Color greyText() {
  return ui::Color::colorWithWhite(0.6, 1);
}

// Yields an empty array when the resource is missing, unreadable or not an array; the grid then
// shows no items, only the "取消" footer.
base::Value loadPlatforms() {
  std::optional<std::string> path =
      base::Bundle::mainBundle().pathForResource("socialSharePlatforms", "plist");
  std::optional<base::Value> rows = path ? base::readPropertyList(*path) : std::nullopt;
  return rows && rows->is_array() ? *rows : base::Value::array();
}

}  // namespace

TVLSocialShareToolCollectionCell::TVLSocialShareToolCollectionCell(const ui::Rect& frame)
    : ui::CollectionViewCell(frame) {
  setBackgroundColor(ui::Color::clearColor());
  platformIconImgV_ = std::make_shared<ui::ImageView>();
  platformIconImgV_->setContentMode(ui::ContentMode::ScaleAspectFill);
  platformIconImgV_->setClipsToBounds(true);
  platformTitleLabel_ = std::make_shared<ui::Label>();
  platformTitleLabel_->setTextAlignment(ui::TextAlignment::Center);
  platformTitleLabel_->setFont(ui::Font::systemFontOfSize(12));
  platformTitleLabel_->setTextColor(ui::Color::colorWithWhite(86 / 255.0, 1));
  contentView()->addSubview(platformIconImgV_);
  contentView()->addSubview(platformTitleLabel_);
}

void TVLSocialShareToolCollectionCell::layoutSubviews() {
  double width = bounds().width();
  // The icon is inset 24 points on each side and is 10 points taller than wide; at an item width
  // of 91.25 it is 43.25 by 53.25.
  platformIconImgV_->setFrame(ui::Rect(24, 19, width - 48, width - 38));
  platformTitleLabel_->setFrame(ui::Rect(0, platformIconImgV_->frame().maxY() + 16, width, 20));
}

TVLSocialShareToolCollectionFooterView::TVLSocialShareToolCollectionFooterView(
    const ui::Rect& frame)
    : ui::CollectionReusableView(frame) {
  setBackgroundColor(ui::Color::clearColor());
  cancleBtn_ = std::make_shared<ui::Button>();
  for (ui::ControlState state : {ui::ControlStateNormal, ui::ControlStateHighlighted}) {
    cancleBtn_->setTitle("取消", state);
    cancleBtn_->setTitleColor(greyText(), state);
  }
  cancleBtn_->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
  line_ = std::make_shared<ui::View>();
  line_->setBackgroundColor(ui::Color::colorWithWhite(0, 0.2));
  addSubview(cancleBtn_);
  addSubview(line_);
}

void TVLSocialShareToolCollectionFooterView::layoutSubviews() {
  cancleBtn_->setFrame(ui::Rect(0, 30, bounds().width(), 62));
  // Sits 1 point above the button's top and spans the whole screen width, one device pixel thick
  // (1 / scale, e.g. 0.5 on a 2x screen).
  line_->setFrame(ui::Rect(0, cancleBtn_->frame().minY() - 1,
                           ui::Screen::mainScreen().bounds().width(),
                           1 / ui::Screen::mainScreen().scale()));
}

void TVLSocialShareToolView::showSocialShareToolViewWithPresentView(
    const std::shared_ptr<ui::ViewController>& presentView, const std::string& shareText,
    const std::string& shareTitle, std::shared_ptr<ui::Image> shareImage,
    const std::string& shareUrl, TVLSocialShareManager::Completion completion) {
  std::shared_ptr<ui::Window> window = ui::Application::sharedApplication().keyWindow();
  // With no key window nothing is built, and `completion` never runs.
  if (!window) return;
  // make_shared is needed here because build() and the later callbacks call sharedView().
  auto sheet = std::make_shared<TVLSocialShareToolView>(window->bounds());
  sheet->presentingController_ = presentView;
  sheet->shareText_ = shareText;
  sheet->shareTitle_ = shareTitle;
  sheet->shareImage_ = std::move(shareImage);
  sheet->urlResource_ = shareUrl;
  sheet->shareCompletion_ = std::move(completion);
  window->addSubview(sheet);
  // The parameters are stored before build(), and build() runs before showToolView(), which
  // animates frames that build() sets.
  sheet->build();
  sheet->showToolView();
}

TVLSocialShareToolView::TVLSocialShareToolView(const ui::Rect& frame)
    : ui::View(frame), platforms_(std::make_unique<base::Value>(loadPlatforms())) {
  // Four items per row: on a 375-point screen, (375 - 10) * 0.25 = 91.25 points.
  platformItemWidth_ = (ui::Screen::mainScreen().bounds().width() - 10) * 0.25;
  setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
}

TVLSocialShareToolView::~TVLSocialShareToolView() {
  TVLLog::debug("分享视图销毁");
}

void TVLSocialShareToolView::build() {
  // The grid and the tap action receive this shared pointer as data source, delegate and target.
  auto self = std::static_pointer_cast<TVLSocialShareToolView>(sharedView());
  ui::Rect sheet = bounds();
  backgroundView_ = std::make_shared<ui::View>(sheet);
  backgroundView_->setBackgroundColor(ui::Color::blackColor());
  // Applies the stored 0.3 to the new backdrop; showToolView then resets it to 0 and fades it back
  // up.
  setBackgroundAlpha(backgroundAlpha_);
  addTapAction(*backgroundView_, &TVLSocialShareToolView::hidenToolView, self);
  addSubview(backgroundView_);

  // The panel starts just below the screen with zero height; its real height is set once the
  // grid's height is known.
  wrapperView_ = std::make_shared<ui::View>(ui::Rect(0, sheet.height(), sheet.width(), 0));
  wrapperView_->setBackgroundColor(ui::Color::whiteColor());
  addSubview(wrapperView_);
  // An 80-point box centred on the panel: a line from x 0 to 25, the label from 25 to 55, and a
  // line from 55 to 80.
  titleView_ = std::make_shared<ui::View>(ui::Rect(sheet.width() / 2 - 40, 23, 80, 30));
  for (double x : {0.0, 55.0}) {
    auto line = std::make_shared<ui::View>(ui::Rect(x, 15, 25, 1));
    line->setBackgroundColor(greyText());
    titleView_->addSubview(line);
  }
  auto title = std::make_shared<ui::Label>(ui::Rect(25, 0, 30, 30));
  title->setText("分享");
  title->setFont(ui::Font::systemFontOfSize(14));
  title->setTextColor(greyText());
  titleView_->addSubview(title);
  wrapperView_->addSubview(titleView_);

  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->setScrollDirection(ui::CollectionViewScrollDirection::Vertical);
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(0);
  layout->setSectionInset({0, 0, 0, 0});
  layout->setItemSize({platformItemWidth_, platformItemWidth_ + 16});
  layout->setFooterReferenceSize({sheet.width(), kFooterHeight});
  // Placed below the screen, 201 points high, only so it can lay out and report its content size.
  shareCollectionView_ = std::make_shared<ui::CollectionView>(
      ui::Rect(0, sheet.height() + kGridTop, sheet.width(), kGridVisible), layout);
  shareCollectionView_->setBackgroundColor(ui::Color::clearColor());
  shareCollectionView_->registerClass<TVLSocialShareToolCollectionCell>(
      kTVLSocialShareToolViewCollectionViewCellIndentifier);
  shareCollectionView_->registerClass<TVLSocialShareToolCollectionFooterView>(
      ui::CollectionElementKindSectionFooter,
      kTVLSocialShareToolViewCollectionViewFooterViewIndentifier);
  shareCollectionView_->setDataSource(self);
  shareCollectionView_->setDelegate(self);
  addSubview(shareCollectionView_);

  // The grid shows what it holds, every platform with its name and "取消", where the screen has
  // room: the 201 points first laid out put a second row's names and "取消" under the screen's
  // edge. At the bar's height the panel stops and the grid scrolls.
  shareCollectionView_->layoutIfNeeded();
  // With 8 platforms at 91.25 points wide, two rows of 107.25 plus the 92-point footer make 306.5,
  // so the grid is 306.5 high when the screen under the bar allows it. The inner max keeps the
  // upper bound from falling below 201, which std::clamp requires.
  gridHeight_ = std::clamp(shareCollectionView_->contentSize().height, kGridVisible,
                           std::max(kGridVisible, sheet.height() - kTVLNavBarHeight - kGridTop));
  // Both frames are reset with the final height and stay hidden below the screen until
  // showToolView.
  shareCollectionView_->setFrame(gridFrame(sheet.height() + kGridTop));
  wrapperView_->setFrame(ui::Rect(0, sheet.height(), sheet.width(), panelHeight()));
}

ui::Rect TVLSocialShareToolView::gridFrame(double top) const {
  return ui::Rect(0, top, bounds().width(), gridHeight_);
}

// The grid's bottom matches the panel's bottom: the panel's top is at H - (54 + grid) and the
// grid's top at H - grid, which is 54 points lower.
double TVLSocialShareToolView::panelHeight() const {
  return kGridTop + gridHeight_;
}

void TVLSocialShareToolView::setBackgroundAlpha(double alpha) {
  backgroundAlpha_ = alpha;
  // Before build() there is no backdrop; the value is only stored.
  if (backgroundView_) backgroundView_->setAlpha(alpha);
}

// Two springs of the same duration: the panel and backdrop use damping 0.7 and the grid uses 0.65,
// so the grid settles with a little more bounce. The backdrop fades to 0.3.
void TVLSocialShareToolView::showToolView() {
  setHidden(false);
  setBackgroundAlpha(0);
  ui::Rect sheet = bounds();
  auto self = std::static_pointer_cast<TVLSocialShareToolView>(sharedView());
  ui::View::animateWithDuration(
      animationDuration_, 0, kPanelDamping, kSpringVelocity, ui::ViewAnimationOptionCurveLinear,
      [&] {
        wrapperView_->setFrame(
            ui::Rect(0, sheet.height() - panelHeight(), sheet.width(), panelHeight()));
        setBackgroundAlpha(0.3);
      },
      nullptr);
  ui::View::animateWithDuration(
      animationDuration_, 0, kGridDamping, kSpringVelocity, ui::ViewAnimationOptionCurveLinear,
      [&] { shareCollectionView_->setFrame(gridFrame(sheet.height() - gridHeight_)); }, nullptr);
}

// Called by a backdrop tap, by "取消" and after a platform is chosen. The grid drops to a full
// grid-height below the screen's bottom edge and the panel drops just below it.
void TVLSocialShareToolView::hidenToolView() {
  ui::Rect sheet = bounds();
  auto self = std::static_pointer_cast<TVLSocialShareToolView>(sharedView());
  ui::View::animateWithDuration(
      animationDuration_, 0, kGridDamping, kSpringVelocity, ui::ViewAnimationOptionCurveLinear,
      [&] { shareCollectionView_->setFrame(gridFrame(sheet.height() + gridHeight_)); }, nullptr);
  ui::View::animateWithDuration(
      animationDuration_, 0, kPanelDamping, kSpringVelocity, ui::ViewAnimationOptionCurveLinear,
      [&] {
        wrapperView_->setFrame(ui::Rect(0, sheet.height(), sheet.width(), panelHeight()));
        setBackgroundAlpha(0);
      },
      [self](bool) {
        self->setHidden(true);
        self->removeFromSuperview();
      });
}

long TVLSocialShareToolView::numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>&,
                                                    long) {
  // One entry per plist row; the grid has a single section.
  return static_cast<long>(platforms_->size());
}

std::shared_ptr<ui::CollectionViewCell> TVLSocialShareToolView::cellForItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<TVLSocialShareToolCollectionCell>(
      collectionView->dequeueReusableCellWithReuseIdentifier(
          kTVLSocialShareToolViewCollectionViewCellIndentifier, indexPath));
  // An out-of-range index returns the dequeued cell without filling it.
  if (indexPath.item() >= 0 && indexPath.item() < static_cast<long>(platforms_->size())) {
    const base::Value& row = base::element(*platforms_, static_cast<size_t>(indexPath.item()));
    // Each row supplies an image name under "platformIcon" and a display name under
    // "platformName".
    cell->platformIconImgV()->setImage(
        ui::Image::imageNamed(base::stringValue(row, "platformIcon")));
    cell->platformTitleLabel()->setText(base::stringValue(row, "platformName"));
  }
  return cell;
}

std::shared_ptr<ui::CollectionReusableView>
TVLSocialShareToolView::viewForSupplementaryElementOfKind(
    const std::shared_ptr<ui::CollectionView>& collectionView, const std::string& kind,
    const ui::IndexPath& indexPath) {
  auto footer = std::static_pointer_cast<TVLSocialShareToolCollectionFooterView>(
      collectionView->dequeueReusableSupplementaryViewOfKind(
          kind, kTVLSocialShareToolViewCollectionViewFooterViewIndentifier, indexPath));
  auto self = std::static_pointer_cast<TVLSocialShareToolView>(sharedView());
  // Footers are reused. Dropping the earlier target before adding it again keeps a dequeued footer
  // from collecting one more hidenToolView action each time it is handed out.
  footer->cancleBtn()->removeTarget(self, ui::ControlEventTouchUpInside);
  footer->cancleBtn()->addTarget(self, &TVLSocialShareToolView::hidenToolView,
                                 ui::ControlEventTouchUpInside);
  return footer;
}

void TVLSocialShareToolView::didSelectItemAtIndexPath(const std::shared_ptr<ui::CollectionView>&,
                                                      const ui::IndexPath& indexPath) {
  // Taps outside the loaded rows are ignored.
  if (indexPath.item() < 0 || indexPath.item() >= static_cast<long>(platforms_->size())) return;
  const base::Value& row = base::element(*platforms_, static_cast<size_t>(indexPath.item()));
  // Kept for the outcome HUD, which names the platform.
  justSharePlatform_ = base::stringValue(row, "platformName");
  auto self = std::static_pointer_cast<TVLSocialShareToolView>(sharedView());
  // Shares to exactly one platform, the row's "platformType" key. The callback holds the sheet, so
  // it outlives its removal from the window until the share answers.
  TVLSocialShareManager::shareWithPresentView(
      presentingController_, shareText_, shareTitle_, shareImage_, urlResource_,
      {base::stringValue(row, kTVLSharePlatformKeyField)},
      [self](const kits::ShareResponse& response) { self->shareFinished(response); });
  // Hides right after starting the share; the outcome arrives later through shareFinished.
  hidenToolView();
}

void TVLSocialShareToolView::shareFinished(const kits::ShareResponse& response) {
  // The controller's own HUD slots are used when it derives from UIViewControllerHUD. Otherwise,
  // or when it is null, a local helper serves, since the result HUDs go on the key window.
  auto* screenHUD = dynamic_cast<UIViewControllerHUD*>(presentingController_.get());
  UIViewControllerHUD windowHUD;
  UIViewControllerHUD& hud = screenHUD ? *screenHUD : windowHUD;
  // A success code shows "<platform>分享成功", a cancel code "<platform>取消分享", and any other code
  // "<platform>分享失败".
  if (response.responseCode == kits::kShareResponseCodeSuccess) {
    hud.showSuccessMessage(base::format("%@分享成功", justSharePlatform_));
  } else {
    hud.showFailMessage(base::format(
        response.responseCode == kits::kShareResponseCodeCancel ? "%@取消分享" : "%@分享失败",
        justSharePlatform_));
  }
  // The opener's completion runs after the HUD is shown, with the same response.
  if (shareCompletion_) shareCompletion_(response);
}
