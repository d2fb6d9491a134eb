/*
 * Implements the kit's fallback screens: a web page screen that loads only http(s) links, and an
 * image browser shown once a picture message's full picture is fetched. The link is normalised in
 * the constructor, the view is built in loadView and the request is sent in viewDidLoad, so
 * loadedURL is known before any view exists.
 */
#include "platform/kits/messaging/kit_screens.h"

#include <algorithm>

#include "platform/kits/photos/photo_browser_controller.h"
#include "platform/net/http_request.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/web_view.h"
#include "platform/ui/drawing/image.h"

namespace kits::messaging {
namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The address to load, or "" for anything but http(s).
std::string loadableURL(const std::string& link) {
  std::string l = lower(link);
  if (l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0) return link;
  if (l.rfind("www.", 0) == 0) return "http://" + link;
  return "";
}

}  // namespace

KitWebPageController::KitWebPageController(std::string link, std::shared_ptr<MessagingKit> kit)
    : link_(std::move(link)), loaded_(loadableURL(link_)), kit_(std::move(kit)) {}

void KitWebPageController::loadView() {
  webView_ = std::make_shared<ui::WebView>(ui::Rect(0, 0, 320, 480));
  webView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                                ui::ViewAutoresizingFlexibleHeight);
  setView(webView_);
}

void KitWebPageController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(link_);
  // A link that is not http(s) still sets the title but leaves the page empty.
  if (loaded_.empty()) return;
  net::HttpRequest request;
  request.url = loaded_;
  webView_->loadRequest(request);
}

void showKitImageBrowser(const Message& message, const Conversation&,
                         const std::shared_ptr<ui::NavigationController>& navigation,
                         const std::shared_ptr<ui::View>&, const std::shared_ptr<MessagingKit>& kit,
                         const std::shared_ptr<ui::ViewController>& presenter) {
  if (!kit) return;
  // The navigation controller is the host when one is given, otherwise the presenter. It is held
  // weakly, so a screen closed before the fetch answers is not kept alive and nothing is
  // presented.
  std::weak_ptr<ui::ViewController> host =
      navigation ? std::static_pointer_cast<ui::ViewController>(navigation) : presenter;
  kit->core()->conversationService()->fetchFullPicture(
      message.messageId, nullptr, [host](const Error& error, const std::string& data) {
        auto from = host.lock();
        if (!from || error.code != 0) return;
        auto image = ui::Image::imageWithData(data, 2);
        if (!image) return;
        auto browser = std::make_shared<PhotoBrowserController>(
            std::vector<BrowserPhoto>{BrowserPhoto{"", image, image}});
        from->presentViewController(browser, true);
      });
}

}  // namespace kits::messaging
