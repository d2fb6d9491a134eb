// The kit's own screens behind a conversation screen's taps when the application installed no
// block: the web page screen for links and the image browser for pictures. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/kits/messaging/messaging_kit.h"
#include "platform/ui/controllers/view_controller.h"

namespace ui {
class NavigationController;
class View;
class WebView;
}  // namespace ui

namespace kits::messaging {

class KitWebPageController : public ui::ViewController {
 public:
  // "www." addresses are taken as http; only http and https pages load.
  KitWebPageController(std::string link, std::shared_ptr<MessagingKit> kit);

  const std::string& link() const { return link_; }
  // The address loaded; empty when the link was not http or https.
  const std::string& loadedURL() const { return loaded_; }
  const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
  const std::shared_ptr<MessagingKit>& kit() const { return kit_; }

  void loadView() override;
  void viewDidLoad() override;

 private:
  std::string link_;
  std::string loaded_;
  std::shared_ptr<MessagingKit> kit_;
  std::shared_ptr<ui::WebView> webView_;
};

// Fetches the picture message's full size and presents the photo browser on `navigation` (or
// `fromView`'s screen when there is none). `fromView` is where the picture was tapped. Nothing
// happens when the picture cannot be fetched or decoded.
void showKitImageBrowser(const Message& message, const Conversation& conversation,
                         const std::shared_ptr<ui::NavigationController>& navigation,
                         const std::shared_ptr<ui::View>& fromView,
                         const std::shared_ptr<MessagingKit>& kit,
                         const std::shared_ptr<ui::ViewController>& presenter);

}  // namespace kits::messaging
