/*
 * Rewrites the invitation-details answer so it describes the invitation the form asks for.
 * listedInvitation searches a fixture answer for that invitation's record, and
 * fitInvitationToTheOneAsked merges the record a lookup returns into the fixture's "data" object.
 * Every mismatch on the way keeps the fixture text unchanged: another call, no "inviteID", an
 * unparsable fixture, or no listed record.
 */
#include "devserver/invitation_answers.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

namespace devserver {

// The search is depth-first in document order, through array elements and then object members, so
// the first match wins. An object that matches is returned before its own members are searched.
base::Value listedInvitation(const base::Value& answer, const std::string& inviteID) {
  if (answer.is_array()) {
    for (const base::Value& item : answer) {
      base::Value found = listedInvitation(item, inviteID);
      if (!found.is_null()) return found;
    }
    return base::Value();
  }
  if (!answer.is_object()) return base::Value();
  if (base::stringValue(answer, "inviteID") == inviteID && answer.contains("userID") &&
      answer.contains("userName")) {
    return answer;
  }
  for (const auto& [key, member] : answer.items()) {
    base::Value found = listedInvitation(member, inviteID);
    if (!found.is_null()) return found;
  }
  return base::Value();
}

std::string fitInvitationToTheOneAsked(const std::string& module, const std::string& action,
                                       const std::map<std::string, std::string>& form,
                                       const std::string& fixture, const InvitationLookup& listed) {
  if (module != "Invite" || action != "InviteDetails") return fixture;
  auto asked = form.find("inviteID");
  if (asked == form.end() || asked->second.empty()) return fixture;
  auto answer = base::parseJson(fixture);
  if (!answer || !answer->is_object() || !base::member(*answer, "data").is_object()) {
    return fixture;
  }
  base::Value invitation = listed(asked->second);
  if (!invitation.is_object()) return fixture;
  base::Value& data = (*answer)["data"];
  // Members of the listed record overwrite the fixture's members of the same name; the fixture's
  // other members stay.
  for (const auto& [key, member] : invitation.items()) data[key] = member;
  // Set after the merge, so it replaces any "imID" the listed record carried; a record without a
  // string "userID" gives "".
  data["imID"] = base::stringValue(invitation, "userID");
  return base::dumpJson(*answer);
}

}  // namespace devserver
