// Reads people from vCard text (versions 2.1, 3.0 and 4.0): folded lines, property groups,
// parameters, backslash escapes and quoted-printable values. Text is taken as UTF-8. Properties
// other than FN, N, TEL and EMAIL, and lines outside BEGIN:VCARD/END:VCARD, are ignored; a card
// cut off at the end of the text still counts. Thread-safe (a pure function).
#pragma once

#include <string_view>
#include <vector>

#include "platform/kits/address_book/person.h"

namespace kits {

std::vector<Person> parseVCards(std::string_view text);

}  // namespace kits
