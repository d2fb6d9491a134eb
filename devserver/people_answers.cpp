/*
 * Fits a fixture answer to the people a request names, for two methods only. The entry point
 * parses the fixture, hands its "data" to one fitter chosen by module and action, and that fitter
 * edits it in place using profileOf. If the method differs, the text does not parse, or a fitter
 * refuses, the original fixture text is returned unchanged.
 */
#include "devserver/people_answers.h"

#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

namespace devserver {
namespace {

// The person page's record of `person`.
bool fitPersonDetail(base::Value& data, const std::string& person, const ProfileLookup& profileOf) {
  // An empty person or an unknown profile returns false, so the caller sends the fixture unedited.
  if (!data.is_object() || person.empty()) return false;
  base::Value profile = profileOf(person);
  if (!profile.is_object()) return false;
  data["userName"] = base::stringValue(profile, "name");
  data["userImg"] = base::stringValue(profile, "avatar");
  data["imID"] = person;
  return true;
}

// The members' details of `ids`, one row each, shaped like the fixture's rows.
bool fitMembersInfo(base::Value& data, const std::string& ids, const ProfileLookup& profileOf) {
  // The non-empty check also keeps the modulo below from dividing by zero.
  if (!data.is_array() || data.empty()) return false;
  base::Value rows = base::Value::array();
  std::istringstream list(ids);
  for (std::string id; std::getline(list, id, ',');) {
    // Empty ids, as in "a,,b", and ids the lookup does not know are skipped, so there can be fewer
    // rows than ids.
    base::Value profile = id.empty() ? base::Value() : profileOf(id);
    if (!profile.is_object()) continue;
    // By default the fixture rows are used in turn: with 2 fixture rows, the third kept id takes
    // row 0 (2 % 2). A fixture row with the same userID wins instead.
    const base::Value* shape = &data[rows.size() % data.size()];
    for (const base::Value& row : data) {
      if (base::stringValue(row, "userID") == id) shape = &row;
    }
    base::Value row = shape->is_object() ? *shape : base::Value::object();
    row["userID"] = id;
    row["userName"] = base::stringValue(profile, "name");
    row["userImg"] = base::stringValue(profile, "avatar");
    rows.push_back(std::move(row));
  }
  data = std::move(rows);
  return true;
}

}  // namespace

std::string fitAnswerToPeopleAsked(const std::string& module, const std::string& action,
                                   const std::map<std::string, std::string>& form,
                                   const std::string& fixture, const ProfileLookup& profileOf) {
  bool personDetail = module == "User" && action == "PersonDetail";
  bool membersInfo = module == "Group" && action == "getMembersInfo";
  if (!personDetail && !membersInfo) return fixture;
  auto answer = base::parseJson(fixture);
  if (!answer || !answer->is_object() || !answer->contains("data")) return fixture;
  auto asked = [&](const char* name) {
    auto it = form.find(name);
    return it == form.end() ? std::string() : it->second;
  };
  base::Value& data = (*answer)["data"];
  // A missing form field becomes an empty string, which the fitters reject or skip.
  bool fitted = personDetail ? fitPersonDetail(data, asked("visitorID"), profileOf)
                             : fitMembersInfo(data, asked("membersID"), profileOf);
  return fitted ? base::dumpJson(*answer) : fixture;
}

}  // namespace devserver
