// The full-page state view of a screen: a picture, one line of text and an action button,
// chosen by a type. The screen places it under its bar and decides whether the button shows
// (TVLBaseViewController::showExceptionViewType). Main thread only.
//
//   type         message                          button
//   1            网络已断开，无法加载资源          刷新试试
//   2            好像失败了，要不要再试一次？      再试一次
//   3            抱歉，没有找到任何资源            再试一次
//   4, 6, 7      清风徐来，水波不兴                点击登录 signed out, 点击激活 for account
//                                                 status 0 or 2, else unchanged
//   5            没有找到活动哦                    再试一次
//   8, 9, 10     清风徐来，水波不兴                点击激活
//   0, above 10  unchanged                         unchanged
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/views/view.h"

// What the application says when the network is down: type 1's message, also the hint of a page
// that could not load over it.
inline constexpr char kTVLNetworkDownMessage[] = "网络已断开，无法加载资源";

class TVLExceptionView : public ui::View {
 public:
  explicit TVLExceptionView(const ui::Rect& frame);

  unsigned long exceptionViewType() const { return type_; }
  // Sets picture, message and button title for the type (above) and asks for a layout.
  void setExceptionViewType(unsigned long type);

  // Run by the button; null runs nothing.
  const std::function<void()>& handle() const { return handle_; }
  void setHandle(std::function<void()> handle) { handle_ = std::move(handle); }

  const std::string& zhuTishiStr() const { return zhuTishiStr_; }
  const std::string& buttonTitle() const { return buttonTitle_; }
  const std::shared_ptr<ui::Image>& exceptionImg() const { return exceptionImg_; }
  const std::shared_ptr<ui::View>& backV() const { return backV_; }
  const std::shared_ptr<ui::ImageView>& exceptionImagV() const { return exceptionImagV_; }
  const std::shared_ptr<ui::Label>& zhuTishiLable() const { return zhuTishiLable_; }
  const std::shared_ptr<ui::Button>& handleBtn() const { return handleBtn_; }

  // The list the page lies over, held weakly: a touch on the page outside its button goes to
  // that list, so a pull-down still refreshes it (and a tap, landing on no row, selects none).
  void setListBeneath(std::weak_ptr<ui::ScrollView> list) { listBeneath_ = std::move(list); }
  std::shared_ptr<ui::View> hitTest(ui::Point point, const ui::Event* event) override;

  void layoutSubviews() override;
  void didMoveToSuperview() override;

 private:
  // Adds the parts once the view is held by a shared_ptr.
  void ensureParts();
  void handleTapped();

  unsigned long type_ = 0;
  std::function<void()> handle_;
  std::shared_ptr<ui::Image> exceptionImg_;
  std::string zhuTishiStr_;
  std::string buttonTitle_;
  std::shared_ptr<ui::View> backV_;
  std::shared_ptr<ui::ImageView> exceptionImagV_;
  std::shared_ptr<ui::Label> zhuTishiLable_;
  std::shared_ptr<ui::Button> handleBtn_;
  bool partsAdded_ = false;
  std::weak_ptr<ui::ScrollView> listBeneath_;
};

// Where the state views put their picture's top edge: 236 points on a 375-point-wide screen,
// scaled with the screen's width.
double stateViewPictureTop();

// The action button of the state views: 126 by 40, grey 40/255, corners of 3, white bold
// 16-point `title`.
std::shared_ptr<ui::Button> stateViewButton(const std::string& title);
// The message label of the state views: centred grey 126/255, 15 points.
std::shared_ptr<ui::Label> stateViewLabel(const std::string& text);
