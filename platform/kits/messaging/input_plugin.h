// A plug-in of the input view's "+" panel: a name and an icon on the panel, optionally a view of
// its own, a type, the input view it was added to (weak), the screen that owns it (weak) and
// what a tap on it does. BlockInputPlugin runs a block; the kit's "照片" and "拍摄" send the
// pictures picked from the album or shot with the camera. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {
class Image;
class View;
}  // namespace ui

namespace kits::messaging {

class ConversationViewController;
class MessageInputView;

class InputPlugin {
 public:
  virtual ~InputPlugin() = default;

  virtual std::string pluginName() const = 0;
  virtual std::shared_ptr<ui::Image> pluginIconImage() const = 0;
  // A view shown in place of the panel when tapped; none by default.
  virtual std::shared_ptr<ui::View> pluginContentView() const { return nullptr; }
  virtual int pluginType() const { return 0; }
  virtual void pluginDidClicked() = 0;

  std::shared_ptr<MessageInputView> inputView() const { return inputView_.lock(); }
  void setInputView(std::weak_ptr<MessageInputView> view) { inputView_ = std::move(view); }
  std::shared_ptr<ConversationViewController> owner() const { return owner_.lock(); }
  void setOwner(std::weak_ptr<ConversationViewController> owner) { owner_ = std::move(owner); }

 private:
  std::weak_ptr<MessageInputView> inputView_;
  std::weak_ptr<ConversationViewController> owner_;
};

class BlockInputPlugin : public InputPlugin {
 public:
  using TapBlock = std::function<void(BlockInputPlugin& plugin)>;
  BlockInputPlugin(std::string name, std::shared_ptr<ui::Image> icon, TapBlock tap)
      : name_(std::move(name)), icon_(std::move(icon)), tap_(std::move(tap)) {}

  std::string pluginName() const override { return name_; }
  std::shared_ptr<ui::Image> pluginIconImage() const override { return icon_; }
  void pluginDidClicked() override {
    if (auto tap = tap_) tap(*this);
  }

 private:
  std::string name_;
  std::shared_ptr<ui::Image> icon_;
  TapBlock tap_;
};

// "照片": the album picker (up to nine); each picked photo is sent as a picture.
std::shared_ptr<InputPlugin> makePhotoPlugin();
// "拍摄": the camera; the shot is sent as a picture.
std::shared_ptr<InputPlugin> makeCameraPlugin();

}  // namespace kits::messaging
