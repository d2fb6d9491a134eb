// The interface file "TVLSendInvViewCell": its one top-level object, the launched-invitation
// row (TVLSendInvViewCell), built at the screen's width with its outlets set and awoken.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/views/view.h"
#include "tvl_ios/invitation/joined/TVLSendInvViewCell.h"

std::vector<std::shared_ptr<ui::View>> TVLSendInvViewCellNib();

// Object 0, as another user's invitations page registers it.
std::shared_ptr<TVLSendInvViewCell> TVLSendInvViewCellFromNib();
