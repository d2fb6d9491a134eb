/*
 * Builds the "phoneList" text of the address-book upload: each object in the book becomes
 * "(user,tel,'name')", joined by commas. Each field is percent-decoded when that gives valid
 * UTF-8. It is then stripped of quotes, backslashes, brackets, commas and control bytes, so no
 * field can close its entry early.
 */
#include "tvl_ios/account/shared/TVLPhoneList.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/percent_escape.h"
#include "platform/base/text.h"
#include "platform/base/value_readers.h"

namespace {

bool breaksEntry(unsigned char c) {
  switch (c) {
    case '\'':
    case '"':
    case '\\':
    case '(':
    case ')':
    case ',':
      return true;
    default:
      return c < 0x20 || c == 0x7f;
  }
}

std::string safeField(std::string_view text) {
  std::string decoded = base::percentDecodeLeniently(text);
  // When decoding does not give valid UTF-8, the raw text is used instead and is still filtered
  // below.
  if (!base::isValidUtf8(decoded)) decoded = std::string(text);
  std::string field;
  field.reserve(decoded.size());
  for (char c : decoded) {
    if (!breaksEntry(static_cast<unsigned char>(c))) field.push_back(c);
  }
  return field;
}

}  // namespace

std::string TVLPhoneListFromBook(const std::string& userID, const base::Value& book) {
  std::string list;
  // A book that is not an array gives an empty list, and entries that are not objects are skipped
  // without adding a comma.
  if (!book.is_array()) return list;
  const std::string user = safeField(userID);
  for (const base::Value& entry : book) {
    if (!entry.is_object()) continue;
    if (!list.empty()) list += ',';
    list += '(' + user + ',' + safeField(base::stringValue(base::member(entry, "tel"))) + ",'" +
            safeField(base::stringValue(base::member(entry, "name"))) + "')";
  }
  return list;
}
