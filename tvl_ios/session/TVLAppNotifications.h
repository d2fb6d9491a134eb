// The application's notification names, posted and observed across features, and the two
// user-defaults keys that parts besides the session store write directly.
#pragma once

// Notifications of the application, all posted with no object unless their poster says so.
inline constexpr const char* KTVLLoginStatusChangeNotification =
    "KTVLLoginStatusChangeNotification";
inline constexpr const char* KTVLLaunchInvitationSuccessNotification =
    "KTVLLaunchInvitationSuccessNotification";
inline constexpr const char* KTVLAddContactsSuccessNotification =
    "KTVLAddContactsSuccessNotification";
inline constexpr const char* KTVLCreateTribeSuccessNotification =
    "KTVLCreateTribeSuccessNotification";
inline constexpr const char* KTVLWantPlayStateChangeNotification =
    "KTVLWantPlayStateChangeNotification";
inline constexpr const char* KTVLActCollectStateChangeNotification =
    "KTVLActCollectStateChangeNotification";
inline constexpr const char* KTVLInvCollectStateChangeNotification =
    "KTVLInvCollectStateChangeNotification";
inline constexpr const char* KTVLPlaylistRefreshNotification = "KTVLPlaylistRefreshNotification";
inline constexpr const char* KTVLCloseInvitationNotification = "KTVLCloseInvitationNotification";
inline constexpr const char* KTVLComfirmApplicationNotification =
    "KTVLComfirmApplicationNotification";
inline constexpr const char* KTVLGuaranteeSignupNotification = "KTVLGuaranteeSignupNotification";
inline constexpr const char* KTVLDeleteNewFriendsNotification = "KTVLDeleteNewFriendsNotification";
inline constexpr const char* KTVLDeleteContactsNotification = "KTVLDeleteContactsNotification";
inline constexpr const char* KTVLDeleteMyFriendsNotification = "KTVLDeleteMyFriendsNotification";

// User-defaults keys that other parts write directly: the avatar address, and the four choices
// of the launch form.
inline constexpr const char* KTVLAvatar = "KTVLAvatar";
inline constexpr const char* KTVLBoolArray = "KTVLBoolArray";
