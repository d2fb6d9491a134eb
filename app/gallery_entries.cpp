/*
 * Collects every area's gallery entries into one registry by calling each area's register function
 * in turn. All calls add to the same registry, so the order of these calls is the order in which
 * the areas' entries are added.
 */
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
  registerJoinedEntries(registry);
  registerPublishEntries(registry);
  registerMyListEntries(registry);
  registerCreditEntries(registry);
  registerInvitationDetailEntries(registry);
  registerInvitationTabEntries(registry);
  registerApplicantsEntries(registry);
  registerLaunchFormEntries(registry);
  registerPeopleEntries(registry);
  registerFriendsEntries(registry);
  registerOwnProfileEntries(registry);
  registerActivityDetailEntries(registry);
  registerActivitySearchEntries(registry);
  registerDiscoverTabEntries(registry);
  registerChatEntries(registry);
  registerCheckInBoardEntries(registry);
  registerTribeEntries(registry);
  // Last: the blacklist signs the messaging facade in for its entry.
  registerPeopleListEntries(registry);
}

}  // namespace client
