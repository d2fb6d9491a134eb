// The invitation detail's state word: who looks at the invitation and where it stands, one
// value the tool bar shows and the screen dispatches taps by. Launcher values have a bit in
// kTVLDetailLauncherMask, participant values none. Pure functions; thread-safe.
#pragma once

#include <string>

inline constexpr unsigned long kTVLDetailStateSignUp = 0;              // may sign up
inline constexpr unsigned long kTVLDetailStateGuaranteeSignUp = 1024;  // with a guarantee
inline constexpr unsigned long kTVLDetailStateSignedUp = 1;
inline constexpr unsigned long kTVLDetailStateConfirmed = 2;
inline constexpr unsigned long kTVLDetailStateEnded = 4;  // may evaluate
inline constexpr unsigned long kTVLDetailStateClosed = 8;
inline constexpr unsigned long kTVLDetailStateLauncherOpen = 0x100000;
inline constexpr unsigned long kTVLDetailStateLauncherEnded = 0x200000;
inline constexpr unsigned long kTVLDetailStateLauncherExpired = 0x400000;
inline constexpr unsigned long kTVLDetailStateLauncherClosed = 0x800000;
inline constexpr unsigned long kTVLDetailStateLauncherTakeDown = 0x1000000;  // open, taken down
inline constexpr unsigned long kTVLDetailLauncherMask = 0x1F00000;

inline bool TVLDetailStateIsLauncher(unsigned long state) {
  return (state & kTVLDetailLauncherMask) != 0;
}

// The word for a record. The launcher's by the integer value of `editOff`: 0 open, 1 closed,
// 2 ended, 3 expired, 9 taken down; any other value counts as closed, so the launcher never
// gets the participant's sign-up and chat on his own invitation. A participant's by `state`:
// "0" may sign up (1024 when the integer value of `setCredit` is 1 or more), "1" signed up,
// "9" confirmed, "2" ended, "3" closed, anything else 0.
unsigned long TVLInvitationDetailStateWord(bool isCreater, const std::string& editOff,
                                           const std::string& state, const std::string& setCredit);
