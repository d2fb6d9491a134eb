// Fixture answers about people, fitted to the people asked for, so every page shows its own
// person: the person page ("User", "PersonDetail") is the fixture's record with the name, avatar
// and messaging id of the person asked ("visitorID"); the members' details ("Group",
// "getMembersInfo") have one row per id asked ("membersID", joined with ","), in that order, each
// the fixture's row of that id (else its rows in turn) with that person's name and avatar. Names
// and avatars are the messaging relay's (`profileOf`, as /im/profile answers). People the relay
// does not know are left out of the details, and get the fixture's record as it stands on the
// person page.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/base/value.h"

namespace devserver {

// {"id", "name"[, "avatar"]}, or null for nobody known.
using ProfileLookup = std::function<base::Value(const std::string& person)>;

// `fixture` is the fixture's answer text; other methods, and a fixture without its "data",
// keep it as it is.
std::string fitAnswerToPeopleAsked(const std::string& module, const std::string& action,
                                   const std::map<std::string, std::string>& form,
                                   const std::string& fixture, const ProfileLookup& profileOf);

}  // namespace devserver
