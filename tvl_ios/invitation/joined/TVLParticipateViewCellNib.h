// The interface file "TVLParticipateViewCell": its one top-level object, the joined-invitation
// row of another user's invitations page, built at the screen's width with its outlets set and
// awoken. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/views/view.h"
#include "tvl_ios/invitation/joined/TVLParticipateViewCell.h"

std::vector<std::shared_ptr<ui::View>> TVLParticipateViewCellNib();

// The last object, as the page takes it.
std::shared_ptr<TVLParticipateViewCell> TVLParticipateViewCellFromNib();
