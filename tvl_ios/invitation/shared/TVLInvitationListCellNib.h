// The interface file "TVLInvitationListCell": its one top-level object, the invitation row
// (TVLInvitationListCell), built at the screen's width with its outlets set and awoken.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/views/view.h"
#include "tvl_ios/invitation/shared/TVLInvitationListCell.h"

std::vector<std::shared_ptr<ui::View>> TVLInvitationListCellNib();

// Object 0, as the lists register it.
std::shared_ptr<TVLInvitationListCell> TVLInvitationListCellFromNib();
