// The applicant row as the interface file "TVLInvitationDetail" lays it out (its object 3),
// 106 points high at the screen's width, with its outlets set and awoken. Main thread only.
#pragma once

#include <memory>

#include "tvl_ios/invitation/shared/TVLInvitationApplicantsCell.h"

std::shared_ptr<TVLInvitationApplicantsCell> TVLInvitationApplicantsCellFromNib();
