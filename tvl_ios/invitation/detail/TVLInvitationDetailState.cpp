/*
 * Maps a record's fields to the tool bar's state word: the creator branch reads only editOff, the
 * participant branch only state and setCredit.
 */
#include "tvl_ios/invitation/detail/TVLInvitationDetailState.h"

#include "platform/base/value_readers.h"

unsigned long TVLInvitationDetailStateWord(bool isCreater, const std::string& editOff,
                                           const std::string& state, const std::string& setCredit) {
  if (isCreater) {
    // A closed invitation's "1" has no case of its own and falls to the default, closed.
    switch (base::intValue(editOff)) {
      case 0:
        return kTVLDetailStateLauncherOpen;
      case 2:
        return kTVLDetailStateLauncherEnded;
      case 3:
        return kTVLDetailStateLauncherExpired;
      case 9:
        return kTVLDetailStateLauncherTakeDown;
      default:
        return kTVLDetailStateLauncherClosed;
    }
  }
  if (state == "0") {
    // A guarantee of 1 or more, e.g. "50", asks for the guarantee sign-up; "0" gives the plain
    // one.
    return base::intValue(setCredit) >= 1 ? kTVLDetailStateGuaranteeSignUp : kTVLDetailStateSignUp;
  }
  if (state == "1") return kTVLDetailStateSignedUp;
  if (state == "9") return kTVLDetailStateConfirmed;
  if (state == "2") return kTVLDetailStateEnded;
  if (state == "3") return kTVLDetailStateClosed;
  return kTVLDetailStateSignUp;
}
