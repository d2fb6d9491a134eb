// The invitation page ("Invite", "InviteDetails") fitted to the invitation asked ("inviteID"), so
// a row opens the invitation it shows, and the signed-in user's own opens as the user's: the
// fixture's record with the members that a list of the fixtures gives that invitation (its
// launcher's "userID", "userName" and "userImg" among them), and the launcher's messaging id
// ("imID") set to the launcher's id. An invitation no list gives keeps the fixture's record.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/base/value.h"

namespace devserver {

// The listed record of an invitation, or null for none.
using InvitationLookup = std::function<base::Value(const std::string& inviteID)>;

// The record of `inviteID` anywhere in the fixture answer `answer`: an object with that
// "inviteID" and its launcher's "userID" and "userName". Null when there is none.
base::Value listedInvitation(const base::Value& answer, const std::string& inviteID);

// `fixture` is the fixture's answer text; other methods, and a fixture without a "data" object,
// keep it as it is.
std::string fitInvitationToTheOneAsked(const std::string& module, const std::string& action,
                                       const std::map<std::string, std::string>& form,
                                       const std::string& fixture, const InvitationLookup& listed);

}  // namespace devserver
