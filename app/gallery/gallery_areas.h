// One registration function per area of the client; gallery_entries.cpp calls them all.
// A new area adds its function here and its call there.
#pragma once

namespace client {

class GalleryRegistry;

// The shared list, picker, input and badge components, and the evaluation row.
void registerSharedComponentEntries(GalleryRegistry& registry);
// The invitations list's rows.
void registerInvitationRowEntries(GalleryRegistry& registry);
// The city grid, the province-city-district sheet and the place map.
void registerPlaceEntries(GalleryRegistry& registry);
// The welcome screen, the five tabs, the settings and the about screen, the share sheet.
void registerShellEntries(GalleryRegistry& registry);
// Signing in, registering, recovering a password and inviting a friend.
void registerAccountEntries(GalleryRegistry& registry);
// The activity row in its states.
void registerActivityRowEntries(GalleryRegistry& registry);
// The own joined list, another user's invitations and the see-evaluations screen.
void registerJoinedEntries(GalleryRegistry& registry);
// The last launch step, the audience chooser and the finished screen.
void registerPublishEntries(GalleryRegistry& registry);
// The user's launched, signed-up and liked lists.
void registerMyListEntries(GalleryRegistry& registry);
// The credit balance, the recharge and the payment outcomes.
void registerCreditEntries(GalleryRegistry& registry);
// The invitation detail by state, a reply, and the guarantee sign-up.
void registerInvitationDetailEntries(GalleryRegistry& registry);
// The invitations tab's pages, filter, gates, location-off view and first-visit tip.
void registerInvitationTabEntries(GalleryRegistry& registry);
// The applicant row, the applicant management pages and the evaluation screen.
void registerApplicantsEntries(GalleryRegistry& registry);
// The activity detail in each list state, the like message and the first-visit overlay.
void registerActivityDetailEntries(GalleryRegistry& registry);
// Activity search and another user's liked activities.
void registerActivitySearchEntries(GalleryRegistry& registry);
// The launch form and modifying a published invitation.
void registerLaunchFormEntries(GalleryRegistry& registry);
// The report screen, the photo browser and the photo pager.
void registerPeopleEntries(GalleryRegistry& registry);
// The me tab, the recent visitors and the profile editor.
void registerOwnProfileEntries(GalleryRegistry& registry);
// The contacts, my friends, the add-friend search and the blacklist.
void registerPeopleListEntries(GalleryRegistry& registry);
// The discover tab: rows, the filter menus, a long time chosen, the floating bar, the
// location-off prompt, the empty and failed lists and the coach marks.
void registerDiscoverTabEntries(GalleryRegistry& registry);
// The friends tab in its states and the new-friends list.
void registerFriendsEntries(GalleryRegistry& registry);
// The chat tab in its states and the one-to-one, tribe and feedback conversations.
void registerChatEntries(GalleryRegistry& registry);
// The check-in board in its states, its prompt, the board's filter page and the mood cell.
void registerCheckInBoardEntries(GalleryRegistry& registry);
// The tribe list.
void registerTribeEntries(GalleryRegistry& registry);

}  // namespace client
