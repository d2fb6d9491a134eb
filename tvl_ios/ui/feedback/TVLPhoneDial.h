// Offering a phone call: a zero-size web view loads "tel://<number>" and the system offers to
// call. A number comes from the server, so only a plain dial form is ever put into the address:
// digits, an optional leading "+", dashes and blanks, with at least one digit. Anything else
// (letters, "#", "*", "/", "?", "%", a second "+") dials nothing. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/views/view.h"

// Whether `number` is in the plain dial form above.
bool TVLIsDialablePhoneNumber(std::string_view number);

// Offers the call to `number` from `host`: the one earlier dial view of `host` (the subview
// tagged `tag`) leaves, and a new one, tagged `tag`, loads "tel://" with the number without its
// blanks. Returns whether it dialled; a number not in the dial form changes nothing.
bool TVLDialPhoneNumber(ui::View& host, const std::string& number, long tag);
