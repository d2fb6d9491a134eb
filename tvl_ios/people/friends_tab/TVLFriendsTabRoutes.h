// Where the friends tab leads, one function per destination, each from the tab (`host`): the
// lists are pushed on its stack, adding a friend and the account screens are presented.
// Main thread only.
#pragma once

#include <string>

namespace ui {
class ViewController;
}

void TVLFriendsOpenNewFriends(ui::ViewController& host);
void TVLFriendsOpenMyFriends(ui::ViewController& host);
void TVLFriendsOpenTribeList(ui::ViewController& host);
void TVLFriendsOpenContacts(ui::ViewController& host);
void TVLFriendsOpenPerson(ui::ViewController& host, const std::string& userID);
// "添加朋友": adding a friend as the root of its own presented stack.
void TVLFriendsOpenAddFriend(ui::ViewController& host);
// "建群": the friend chooser in create-a-tribe mode.
void TVLFriendsOpenCreateTribe(ui::ViewController& host);
// Registration step one, presented by the tab's navigation controller.
void TVLFriendsOpenSignIn(ui::ViewController& host);
// The activation screen, presented by the tab.
void TVLFriendsOpenActivation(ui::ViewController& host);
