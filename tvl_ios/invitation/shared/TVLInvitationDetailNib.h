// The interface file "TVLInvitationDetail": its top-level objects by index, each built at the
// screen's width with its outlets set and awoken. Object 0 is the header cell
// (TVLInvitationDetailInfoCell), object 1 the comment cell (TVLInvitationDetailCommentCell),
// object 3 the applicant row (TVLInvitationApplicantsCell).
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ui/views/view.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailCommentCell.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailInfoCell.h"

// Every object, in order.
std::vector<std::shared_ptr<ui::View>> TVLInvitationDetailNib();
// Object `index` alone; null beyond the last.
std::shared_ptr<ui::View> TVLInvitationDetailNibObject(std::size_t index);

std::shared_ptr<TVLInvitationDetailInfoCell> TVLInvitationDetailInfoCellFromNib();
std::shared_ptr<TVLInvitationDetailCommentCell> TVLInvitationDetailCommentCellFromNib();
