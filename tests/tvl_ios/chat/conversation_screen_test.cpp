// The conversation screen against the devserver: deleting a message taller than the screen while
// scrolled inside it, and the person page it opens while the server cannot be reached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/file_io.h"
#include "platform/base/settings.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/kits/image_loader/image_cache.h"
#include "platform/kits/messaging/contact_service.h"
#include "platform/kits/messaging/message_cell.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "tests/tvl_ios/chat/chat_fixture.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/shell/shared/TVLMainTabs.h"
#include "tvl_ios/ui/feedback/TVLExceptionView.h"

namespace chattest {
namespace {

using kits::messaging::Person;

constexpr char kPersonDetail[] = "interface=User&api=PersonDetail";

class ConversationScreenTest : public ChatTest {
 protected:
  Person person(const std::string& id) { return Person(id, kit().appKey()); }
  // The conversation with `id`, opened on the invitations tab.
  std::shared_ptr<TVLChatViewController> openWith(const std::string& id) {
    TVLChatKit::sharedInstance()->openConversationViewControllerWithPerson(
        person(id), tab(kTVLInvitationTabIndex));
    settle();
    return top<TVLChatViewController>(kTVLInvitationTabIndex);
  }
};

// `count` characters of a paragraph of Latin words with Hebrew and Chinese ones among them,
// whose UTF-8 stays within the relay's 64 KiB for a message.
std::string mixedText(size_t count) {
  const std::vector<std::string> words = {
      "quiet", "river", "שלום",   "morning", "light", "over", "the", "hills", "again",  "and",
      "you",   "你好",  "slowly", "along",   "a",     "road", "in",  "late",  "spring", "rain"};
  std::string text;
  size_t characters = 0;
  for (size_t i = 0; characters < count; ++i) {
    const std::string& word = words[i % words.size()];
    text += word;
    text += ' ';
    // Characters, not bytes: every UTF-8 lead byte starts one.
    for (char c : word) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    ++characters;
  }
  return text;
}

// Deleting the last message, far taller than the screen, while scrolled to its middle leaves
// the list at its new end, showing the messages above it instead of nothing.
TEST_F(ConversationScreenTest, DeletingATallLastMessageWhileScrolledInsideItShowsTheOnesAbove) {
  launchSignedIn();
  Peer& lin = peer("30");
  write(lin, "先说一句");
  write(lin, "再说一句");
  const std::string tall = mixedText(60000);
  ASSERT_LT(tall.size(), 64u * 1024 - 100);
  write(lin, tall);
  auto chat = openWith("30");
  ASSERT_TRUE(chat);
  ASSERT_EQ(chat->messages().size(), 3u);
  const std::string above = chat->messages()[1].messageId;
  const std::string tallId = chat->messages()[2].messageId;
  const auto& table = chat->tableView();
  long last = table->numberOfRowsInSection(0) - 1;
  ui::Rect tallRow = table->rectForRowAtIndexPath(ui::IndexPath::indexPathForRow(last, 0));
  ASSERT_GT(tallRow.height(), 10 * table->bounds().height());
  table->setContentOffset({0, tallRow.midY()});
  settle();
  ASSERT_TRUE(chat->cellForMessage(tallId));

  chat->showMenuForMessage(tallId);
  settle();
  ASSERT_TRUE(ui::driving::tapAlertButton("删除"));
  settle();
  ASSERT_EQ(chat->messages().size(), 2u);
  EXPECT_LE(table->contentOffset().y, table->maximumContentOffset().y);
  auto cell = chat->cellForMessage(above);
  ASSERT_TRUE(cell);
  ui::Rect seen = table->bounds();
  EXPECT_TRUE(seen.intersects(cell->frame()));
  writePNG("conversation_after_deleting_a_tall_message.png");
}

// While the server cannot be reached, the page of the person a conversation is with shows the
// name and picture the device kept of them (the default avatar when none was kept, never a
// black area) and says the network is down; a server that answers with a refusal is no network
// down.
TEST_F(ConversationScreenTest, OfflineThePersonPageShowsTheKeptNameAndPictureAndSaysSo) {
  struct Case {
    const char* id;
    std::string name;
    bool picture;
    bool serverRefuses = false;
  };
  const std::vector<Case> cases = {
      {"40004", "服务器拒绝时的人", true, true},
      {"40001", "一个名字非常非常长的人，长到一行放不下它的全部文字 and then some", true},
      {"40002", "مريم الحسيني", true},
      {"40003", "没有照片的人", false},
  };
  base::Value profiles = base::Value::array();
  for (const Case& c : cases) {
    base::Value profile{{"id", c.id}, {"name", c.name}};
    if (c.picture) profile["avatar"] = "{{server}}/web/people/photo_lake.png";
    profiles.push_back(profile);
  }
  const std::string seed = tvltest::home() + "/profiles.json";
  ASSERT_TRUE(base::writeFileAtomically(seed, base::Value{{"profiles", profiles}}.dump()));
  restartWithKnownPeople(seed);
  launchSignedIn();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto chat = openWith(c.id);
    ASSERT_TRUE(chat);
    std::optional<kits::messaging::ProfileItem> kept;
    answered([&] {
      kept = kit().core()->contactService()->storedProfile(person(c.id));
      return kept && kept->displayName == c.name && kept->avatarImage.empty() != c.picture;
    });
    if (c.serverRefuses) {
      server->addOneTimeAnswer(kPersonDetail,
                               devserver::Answer::json({{"code", 500}, {"msg", "服务器错误"}}));
    } else {
      base::Settings::shared().set("server.address", "http://127.0.0.1:1");  // nothing listens
    }
    ui::driving::tapView(chat->rightButton());
    settle();
    auto page = top<TVLOtherPersonalViewController>(kTVLInvitationTabIndex);
    ASSERT_TRUE(page);
    answered([&] { return page->myTableView() && !page->personalAPIManager()->isLoading(); });
    settle();

    EXPECT_EQ(page->superNavBarView()->titleLabel()->text(), c.name);
    std::shared_ptr<ui::Image> expected =
        c.picture ? kits::ImageCache::sharedImageCache().imageWithData(kept->avatarImage, 2)
                  : ui::Image::imageNamed("personal_defaut_avatar.png");
    ASSERT_TRUE(expected);
    EXPECT_EQ(page->avatarImageView()->image(), expected);
    EXPECT_EQ(page->tableHeaderView()->image(), expected);
    auto hint = kits::driving::lastShownHUD();
    std::string said = hint ? hint->labelText() : "";
    if (c.serverRefuses) {
      EXPECT_NE(said, kTVLNetworkDownMessage);
    } else {
      EXPECT_EQ(said, kTVLNetworkDownMessage);
    }
    writePNG(std::string("person_page_offline_") + c.id + ".png");

    server->applyToSettings();
    tab(kTVLInvitationTabIndex)->popToRootViewControllerAnimated(false);
    settle(3);
  }
}

}  // namespace
}  // namespace chattest
