#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"

namespace client {

void registerGalleryEntries(GalleryRegistry& registry) {
  registerSharedComponentEntries(registry);
  registerInvitationRowEntries(registry);
  registerPlaceEntries(registry);
  registerShellEntries(registry);
  registerAccountEntries(registry);
  registerActivityRowEntries(registry);
  registerLaunchFormEntries(registry);
}

}  // namespace client
