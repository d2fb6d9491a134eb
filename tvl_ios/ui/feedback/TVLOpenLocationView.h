// The location-off prompt laid over a list that needs the device's position: white at alpha
// 0.96 with a centred 155-point panel holding the picture "openLocationIcon", two lines of text
// and the button "开启定位服务", which opens the application's page of the system settings when
// that page can be opened. Laid out once, from the frame it is made with. Its parts join the
// view once it is held by a shared_ptr. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"

class TVLOpenLocationView : public ui::View {
 public:
  static constexpr double kPanelWidth = 155;
  static constexpr double kPanelHeight = 241;

  explicit TVLOpenLocationView(const ui::Rect& frame);

  const std::shared_ptr<ui::View>& msgBgView() const { return msgBgView_; }
  const std::shared_ptr<ui::ImageView>& pictureView() const { return pictureView_; }
  const std::shared_ptr<ui::Label>& messageLabel() const { return messageLabel_; }
  const std::shared_ptr<ui::Button>& openButton() const { return openButton_; }

  void didMoveToSuperview() override;

  // Opens the settings page when the system can open it; otherwise does nothing.
  void openLocation();

 private:
  void loadUI();

  std::shared_ptr<ui::View> msgBgView_;
  std::shared_ptr<ui::ImageView> pictureView_;
  std::shared_ptr<ui::Label> messageLabel_;
  std::shared_ptr<ui::Button> openButton_;
  bool partsAdded_ = false;
};
