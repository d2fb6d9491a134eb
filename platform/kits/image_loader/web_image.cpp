/*
 * Maps an image view, or a button and one of its states, to an ImageLoader slot keyed by the
 * control's address and kImageViewSlot or the state value. Each public call hands its work to
 * loadInto with a setter for that control, and cancelling goes through the same slot.
 */
#include "platform/kits/image_loader/web_image.h"

namespace kits {
namespace {

// Image views have one slot; a button has one per state.
constexpr long kImageViewSlot = -1;

// Shows the placeholder, then loads `url` into the slot with `apply`, which sets an image on a
// live view.
template <class V, class Apply>
void loadInto(const std::shared_ptr<V>& view, ImageLoader::Slot slot, const std::string& url,
              std::shared_ptr<ui::Image> placeholder, ImageLoader::Completion completion,
              Apply apply) {
  ImageLoader& loader = ImageLoader::shared();
  // Cancelling first keeps an older load's image from landing after this placeholder.
  loader.cancelSlot(slot);
  apply(*view, std::move(placeholder));
  // Held weakly so a pending load neither keeps the view alive nor touches it once it is
  // destroyed; the completion still runs either way.
  std::weak_ptr<V> weak = view;
  uint64_t id = loader.loadImageWithURL(
      url, [weak, apply, completion = std::move(completion)](
               std::shared_ptr<ui::Image> image, const std::optional<Error>& error,
               ImageCacheType cacheType, const std::string& loadedURL) {
        auto live = weak.lock();
        // A null image, from a failed load, leaves the placeholder shown.
        if (live && image) apply(*live, image);
        if (completion) completion(std::move(image), error, cacheType, loadedURL);
      });
  // On a memory hit the completion has already run and id is 0, so bind only clears the slot.
  loader.bind(slot, id);
}

}  // namespace

void setImageWithURL(const std::shared_ptr<ui::ImageView>& imageView, const std::string& url,
                     std::shared_ptr<ui::Image> placeholder, ImageLoader::Completion completion) {
  loadInto(imageView, {imageView.get(), kImageViewSlot}, url, std::move(placeholder),
           std::move(completion), [](ui::ImageView& view, std::shared_ptr<ui::Image> image) {
             view.setImage(std::move(image));
           });
}

void setImageWithURL(const std::shared_ptr<ui::Button>& button, const std::string& url,
                     ui::ControlState state, std::shared_ptr<ui::Image> placeholder,
                     ImageLoader::Completion completion) {
  loadInto(button, {button.get(), static_cast<long>(state)}, url, std::move(placeholder),
           std::move(completion), [state](ui::Button& view, std::shared_ptr<ui::Image> image) {
             view.setImage(std::move(image), state);
           });
}

void cancelCurrentImageLoad(const ui::ImageView& imageView) {
  ImageLoader::shared().cancelSlot({&imageView, kImageViewSlot});
}

void cancelCurrentImageLoad(const ui::Button& button, ui::ControlState state) {
  ImageLoader::shared().cancelSlot({&button, static_cast<long>(state)});
}

}  // namespace kits
