// The support account: the settings screen's feedback row opens a conversation with it, and that
// conversation's bar leaves out the button to the person's page.
#pragma once

inline constexpr const char* kTVLSupportPersonId = "10000000000000001";
