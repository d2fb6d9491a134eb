// The two steps of a login that belong to the messaging side and the account screens' frame:
// signing in to instant messaging with the user record's messaging name and password, and
// closing the presented stack of account screens. The login screen (and the activation
// screens) run the rest of the sequence around them. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/kits/error.h"
#include "platform/ui/controllers/view_controller.h"

// Signs in to messaging through the chat facade as `imName` with `imPwd`, shown under the
// session's nickname. Exactly one of the callbacks runs, once: `success` when the kit is signed
// in, `failure` with the kit's error otherwise (code 2 at once for an empty name or password or
// when the kit has not started; 1, 2 and 41 mean a wrong account or password, 1002 too many
// attempts, with the seconds until trying again, -2 a relay that cannot sign in now).
void TVLSignInToMessaging(const std::string& imName, const std::string& imPwd,
                          std::function<void()> success,
                          std::function<void(const kits::Error& error)> failure);

// The alert of a refused messaging sign-in: "登录失败" with a check of the account and password
// (codes 1, 2 and 41), with when to try again (1002) or that the server is busy (-2); nothing
// for other codes.
void TVLShowMessagingRefusal(const kits::Error& error);

// Dismisses, animated, the presentation that holds `screen` (the screen itself or the
// navigation stack it is in); nothing when it is not presented.
void TVLCloseAccountScreens(const ui::ViewController& screen);
