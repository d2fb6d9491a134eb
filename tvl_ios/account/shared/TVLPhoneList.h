// The "phoneList" value of the address-book upload: one "(userID,tel,'name')" entry per
// address-book entry, in book order, joined by ",". Every caller of the upload builds it here.
//
// The server splits the value on the entry punctuation, so each field is percent-decoded first
// and then loses every character that could end its entry or quote early: apostrophes, double
// quotes, backslashes, parentheses, commas and control characters. A broken escape ("%zz")
// stays as written; a decoded field that is not UTF-8 falls back to the undecoded text.
#pragma once

#include <string>

#include "platform/base/value.h"

// `book` is an array of {"tel", "name"} entries as TVLUserPassport::getBook() returns them;
// anything else in it is skipped.
std::string TVLPhoneListFromBook(const std::string& userID, const base::Value& book);
