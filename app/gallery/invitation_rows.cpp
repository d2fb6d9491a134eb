// Gallery entries of the invitation rows: the invitations list's rows with and without a
// distance, a long name and a large credit.
#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "platform/base/value.h"
#include "tvl_ios/invitation/shared/TVLInvitationListCell.h"
#include "tvl_ios/invitation/shared/TVLInvitationListCellNib.h"
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace client {
namespace {

// Every record shares the same invite ID, user ID, coordinates, activity, pay type, job and
// duties. Only the name, time, invite type and credit vary, so rows differ in just those fields.
base::Value invitation(const char* name, const char* when, const char* type, const char* credit) {
  return {{TVLInvitationListReformerInviteID, "3301"},
          {TVLInvitationListReformerUserName, name},
          {TVLInvitationListReformerUserID, "20001"},
          {TVLInvitationListReformerUserImg, ""},
          {TVLInvitationListReformerLat, "22.5431"},
          {TVLInvitationListReformerLng, "114.0579"},
          {TVLInvitationListReformerActivityName, "周末一起去看《星际穿越》重映"},
          {TVLInvitationListReformerInviteTime, when},
          {TVLInvitationListReformerInviteType, type},
          {TVLInvitationListReformerPayType, "我买单"},
          {TVLInvitationListReformerCredit, credit},
          {TVLInvitationListReformerJob, "互联网"},
          {TVLInvitationListReformerDuties, "产品经理"}};
}

void invitationRows(GalleryStage& stage) {
  // The viewer is placed 0.01° of latitude south of the records' point on the same longitude,
  // which is about 1.1 km away.
  TVLUserPassport::setCurrentCLLocation({{"latitude", "22.5331"}, {"longitude", "114.0579"}});
  base::Value near = invitation("林晓", "2026-05-20 19:30", "多人", "30");
  // Only the first record carries "hasDistance"; the second has no such key.
  near["hasDistance"] = 1;
  const base::Value invitations[] = {
      near,
      invitation("一个名字起得非常非常长的发起人", "2026-05-21 12:00", "双人约会", "1200"),
  };
  std::vector<std::pair<std::shared_ptr<ui::View>, double>> rows;
  // Each record gets a fresh cell from the nib at the list's fixed row height. The array order is
  // the top-to-bottom order that showRows stacks them in.
  for (const base::Value& record : invitations) {
    auto cell = TVLInvitationListCellFromNib();
    cell->configWithData(record);
    rows.emplace_back(cell, TVLInvitationListCell::kRowHeight);
  }
  showRows(stage, rows);
}

}  // namespace

void registerInvitationRowEntries(GalleryRegistry& registry) {
  registry.add({"invitation_rows",
                "invitation rows: with a distance; a long name and a large credit",
                invitationRows});
}

}  // namespace client
