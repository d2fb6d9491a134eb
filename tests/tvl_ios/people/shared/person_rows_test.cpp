// The person rows: the contact's distance from the stored position, the job-and-duties line,
// names and avatars that are not text, the name-wide badge placement, and the blacklist row's
// button with and without its block.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/drawing/image.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/people/blacklist/TVLBlackListCell.h"
#include "tvl_ios/people/contacts/TVLContactsTableViewCell.h"
#include "tvl_ios/people/shared/TVLPersonRowParts.h"
#include "tvl_ios/people/shared/TVLSearchFriendViewCell.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

using base::Value;

// The mean Earth radius of 6371 km times π / 180 is about 111195 m, the length of one degree of
// latitude. Adding metres / 111195 to the latitude moves a point about that many metres north.
constexpr double kMetresPerDegreeOfLatitude = 111195;

// A contact `metres` north of the own position in the map kit's coordinates.
Value contactNorthBy(double metres) {
  // The latitude is read as a number and the longitude is copied as text, so one contact exercises
  // both value kinds.
  Value own = TVLUserPassport::getCurrentCLLocation();
  return {{"imID", "20021"},
          {"lat", base::doubleValue(own, "latitude") + metres / kMetresPerDegreeOfLatitude},
          {"lng", base::stringValue(own, "longitude")}};
}

TEST(PersonRowsTest, TheDistanceIsMeasuredFromTheStoredPositionOrUnknown) {
  TVLUserPassport::setCurrentCLLocation({{"latitude", "30.2741"}, {"longitude", "120.1551"}});
  // 12 m is 0.012 km and shows as 0km; 1260 m is 1.26 km and shows as 1.3km.
  EXPECT_EQ(TVLContactsTableViewCell::distanceText(contactNorthBy(12)), "0km");
  EXPECT_EQ(TVLContactsTableViewCell::distanceText(contactNorthBy(1260)), "1.3km");

  struct Case {
    const char* what;
    Value contact;
  };
  // Each case below copies this contact and spoils one field, so the unknown text can come only
  // from that field.
  Value far = contactNorthBy(1260);
  Value emptyLat = far;
  emptyLat["lat"] = "";
  Value nullLat = far;
  nullLat["lat"] = nullptr;
  Value noLng = far;
  noLng.erase("lng");
  Value reserved = far;
  // The reserved account shows unknown even when its coordinates are good.
  reserved["imID"] = TVLContactsTableViewCell::kReservedAccountID;
  const Case cases[] = {
      {"empty lat", emptyLat}, {"null lat", nullLat}, {"no lng", noLng}, {"reserved", reserved}};
  for (const Case& c : cases) {
    EXPECT_EQ(TVLContactsTableViewCell::distanceText(c.contact), "未知") << c.what;
  }

  // Without a stored position there is nothing to measure from.
  TVLUserPassport::setCurrentCLLocation(Value());
  EXPECT_EQ(TVLContactsTableViewCell::distanceText(far), "未知");
}

TEST(PersonRowsTest, TheJobLineTakesWhatIsPresent) {
  struct Case {
    Value job;
    Value duties;
    const char* line;
  };
  const Case cases[] = {
      {"互联网", "产品经理", "互联网 · 产品经理"},
      {"互联网", "", "互联网"},
      {nullptr, "律师", "律师"},
      {"", nullptr, ""},
  };
  for (const Case& c : cases) {
    // This is the same join as the friend rows' social line: both parts with " · ", otherwise
    // whichever part is non-empty, otherwise nothing.
    EXPECT_EQ(TVLPersonJobLine({{"job", c.job}, {"duties", c.duties}}), c.line) << c.line;
  }
  EXPECT_EQ(TVLPersonJobLine(Value::object()), "");
}

TEST(PersonRowsTest, TheContactRowPlacesTheBadgeAfterTheNamesWidth) {
  // Built in code with a style and a reuse id, not loaded from a nib.
  auto cell = std::make_shared<TVLContactsTableViewCell>(ui::TableViewCellStyle::Default, "id");
  cell->setData({{"linkmanName", "周子航"},
                 {"linkmanAge", 29},
                 {"linkSex", "0"},
                 {"linkmanImg", 5},
                 {"job", "教育"},
                 {"duties", "老师"}});
  // The name's width at font size 15. The > 30 check keeps the layout checks below from passing on
  // a zero width.
  double nameWidth = TVLContactsTableViewCell::widthOfString("周子航", 15);
  EXPECT_GT(nameWidth, 30);
  EXPECT_EQ(cell->nameLabel()->frame().width(), nameWidth);
  // The sex-and-age badge starts 10 points after the name's right edge.
  EXPECT_EQ(cell->sexAgeBtn()->frame().minX(), cell->nameLabel()->frame().maxX() + 10);
  // The badge's title is the age alone.
  EXPECT_EQ(cell->sexAgeBtn()->currentTitle(), "29");
  EXPECT_EQ(cell->socialInfoLabel()->text(), "教育 · 老师");
  // A linkmanImg that is not text leaves the default avatar.
  EXPECT_EQ(cell->avatarImageView()->image(), ui::Image::imageNamed("contact_default_avatar.png"));
  EXPECT_EQ(cell->maskImageView()->image(), ui::Image::imageNamed("MaskCopy 1"));

  // A name that is not text shows nothing, and the badge moves back with it.
  cell->setData({{"linkmanName", 12}});
  EXPECT_EQ(cell->nameLabel()->text(), "");
  // With an empty name the label is zero wide, so the badge sits 10 points from the label's left
  // edge.
  EXPECT_EQ(cell->sexAgeBtn()->frame().minX(), cell->nameLabel()->frame().minX() + 10);
  // After layout, the separator's bottom edge meets the content view's bottom.
  cell->layoutSubviews();
  EXPECT_EQ(cell->singleLineView()->frame().maxY(), cell->contentView()->bounds().height());
}

TEST(PersonRowsTest, TheResourceRowsShowTextOnlyAndTheButtonRunsItsBlock) {
  auto friendRow = TVLSearchFriendViewCellFromNib();
  // A null userImg leaves the default avatar, and a row with only a job shows the job alone.
  friendRow->setData({{"userName", "陈默"}, {"userImg", nullptr}, {"job", "设计"}});
  EXPECT_EQ(friendRow->userNameLabel->text(), "陈默");
  EXPECT_EQ(friendRow->socialInfoLabel->text(), "设计");
  EXPECT_EQ(friendRow->userAvatarView->image(),
            ui::Image::imageNamed("contact_default_avatar.png"));
  EXPECT_EQ(friendRow->bottomLineHeight->constant(), TVLOnePixel());

  auto blackRow = TVLBlackListCellFromNib();
  // A name given as an array shows nothing; duties alone make up the social line.
  blackRow->setData({{"userName", Value::array()}, {"duties", "摄影师"}});
  EXPECT_EQ(blackRow->userNameLabel->text(), "");
  EXPECT_EQ(blackRow->socialInfoLabel->text(), "摄影师");
  // A tap before any block is set must do nothing.
  blackRow->removeBtn->sendActionsForControlEvents(ui::ControlEventTouchUpInside);  // no block
  int removed = 0;
  blackRow->setRemoveBlackList([&] { ++removed; });
  // Once a block is set, each tap runs it once.
  blackRow->removeBtn->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  EXPECT_EQ(removed, 1);
}

TEST(PersonRowsTest, AUserIdIsTextOrDigits) {
  // A user id comes back as text whether it was sent as text or as a number. Any other kind, or no
  // id at all, gives "".
  EXPECT_EQ(TVLPersonRowUserID({{"userID", "20005"}}), "20005");
  EXPECT_EQ(TVLPersonRowUserID({{"userID", 20005}}), "20005");
  EXPECT_EQ(TVLPersonRowUserID({{"userID", Value::object()}}), "");
  EXPECT_EQ(TVLPersonRowUserID(Value::object()), "");
}

}  // namespace
