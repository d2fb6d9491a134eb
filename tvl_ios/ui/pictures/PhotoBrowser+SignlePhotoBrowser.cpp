/*
 * Shows an image view full screen over the key window and zooms it back on dismiss. A copy grows
 * from the image view's window rect to the window bounds, and then a zooming photo view takes
 * over. Its dismiss block, on the next main-queue turn, removes the photo view, clears the
 * backdrop and animates the copy back before removing the backdrop.
 */
#include "tvl_ios/ui/pictures/PhotoBrowser+SignlePhotoBrowser.h"

#include "platform/base/run_loop.h"
#include "platform/kits/photos/zooming_photo_view.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/window.h"

namespace {

// Puts the copy back over the image view, then takes the backdrop away.
void zoomBack(const std::shared_ptr<ui::View>& backdrop, const std::shared_ptr<ui::ImageView>& copy,
              const std::weak_ptr<kits::ZoomingPhotoView>& weakPhotoView, ui::Rect origin) {
  // Clearing the dismiss block first drops the closure that led here, so it cannot fire again.
  if (auto photoView = weakPhotoView.lock()) {
    photoView->setDismissBlock(nullptr);
    photoView->removeFromSuperview();
  }
  // The backdrop turns clear before the animation, so the screen behind shows while the copy
  // shrinks.
  backdrop->setBackgroundColor(ui::Color::clearColor());
  copy->setHidden(false);
  ui::View::animateWithDuration(
      kSignlePhotoZoomDuration, [copy, origin] { copy->setFrame(origin); },
      [backdrop](bool) { backdrop->removeFromSuperview(); });
}

}  // namespace

void showHeadPortrait(const std::shared_ptr<ui::ImageView>& imageView) {
  showHeadPortrait(imageView, std::nullopt);
}

void showHeadPortrait(const std::shared_ptr<ui::ImageView>& imageView,
                      const std::optional<std::string>& originUrl) {
  auto window = ui::Application::sharedApplication().keyWindow();
  // Without an image view or a key window nothing happens.
  if (!imageView || !window) return;
  const ui::Rect full = window->bounds();
  auto backdrop = std::make_shared<ui::View>(full);
  backdrop->setBackgroundColor(ui::Color::blackColor());
  backdrop->setClipsToBounds(true);
  window->addSubview(backdrop);

  // The original rect is in window coordinates and serves as both the start and the end of the
  // zoom.
  const ui::Rect origin = imageView->convertRectToView(imageView->bounds(), window.get());
  auto copy = std::make_shared<ui::ImageView>(origin);
  copy->setImage(imageView->image());
  copy->setContentMode(ui::ContentMode::ScaleAspectFit);
  copy->setUserInteractionEnabled(true);
  backdrop->addSubview(copy);

  // A missing URL gives an empty string, and the image view's current image fills both image
  // slots.
  kits::BrowserPhoto photo{originUrl.value_or(""), imageView->image(), imageView->image()};
  ui::View::animateWithDuration(
      kSignlePhotoZoomDuration, [copy, full] { copy->setFrame(full); },
      [backdrop, copy, photo, origin, full](bool) {
        // The copy is hidden rather than removed, so zoomBack can reveal it at full size and
        // shrink it.
        copy->setHidden(true);
        auto photoView = kits::ZoomingPhotoView::create(full);
        photoView->setPhoto(photo);
        backdrop->addSubview(photoView);
        // The photo view runs this block (held weakly, as the backdrop holds the photo view);
        // it is taken down on the next turn, not inside it.
        std::weak_ptr<kits::ZoomingPhotoView> weak = photoView;
        std::weak_ptr<ui::View> weakBackdrop = backdrop;
        std::weak_ptr<ui::ImageView> weakCopy = copy;
        photoView->setDismissBlock([weakBackdrop, weakCopy, weak, origin] {
          base::dispatchMain([weakBackdrop, weakCopy, weak, origin] {
            auto backdrop = weakBackdrop.lock();
            auto copy = weakCopy.lock();
            // If the backdrop or the copy is already gone, the dismissal does nothing.
            if (backdrop && copy) zoomBack(backdrop, copy, weak, origin);
          });
        });
      });
}
