// The empty state that list screens put inside their own list area: a picture, a message and
// an optional button (usually leading to sign-in or activation). Its parts get their frames
// from setIsShowBtn. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"

class TVLNullView : public ui::View {
 public:
  TVLNullView(const ui::Rect& frame, const std::string& imageName, const std::string& title,
              const std::string& senderTitle);

  const std::string& imageName() const { return imageName_; }
  const std::string& titleString() const { return titleString_; }
  // Shows the new message at once.
  void setTitleString(const std::string& title);
  const std::string& senderTitle() const { return senderTitle_; }

  bool isShowBtn() const { return showBtn_; }
  // Shows or hides the button and lays the view out.
  void setIsShowBtn(bool show);

  // Run by the button; null runs nothing.
  void setLoginBlock(std::function<void()> block) { loginBlock_ = std::move(block); }

  const std::shared_ptr<ui::ImageView>& nullImageView() const { return nullImageView_; }
  const std::shared_ptr<ui::Label>& messageLabel() const { return messageLabel_; }
  const std::shared_ptr<ui::Button>& loginBtn() const { return loginBtn_; }

  void didMoveToSuperview() override;

 private:
  // Adds the parts once the view is held by a shared_ptr.
  void ensureParts();
  void loginAction();

  std::string imageName_;
  std::string titleString_;
  std::string senderTitle_;
  bool showBtn_ = false;
  std::function<void()> loginBlock_;
  std::shared_ptr<ui::ImageView> nullImageView_;
  std::shared_ptr<ui::Label> messageLabel_;
  std::shared_ptr<ui::Button> loginBtn_;
  bool partsAdded_ = false;
};
