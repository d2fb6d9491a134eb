// What the activation screens share: reading the address book only once the user has allowed
// it, the alert of a refusal, and storing an answer's user record without ever signing the
// user out by accident. Main thread only.
#pragma once

#include <functional>

#include "platform/base/value.h"

// Asks for the address-book permission first (TVLUserPassport::CheckAddressBookAuthorization)
// and reads the book (TVLUserPassport::getBook) only when it is granted. `done` runs on the
// main thread with the answer and the entries ({"tel", "name"}; empty when refused).
void TVLReadAddressBookWhenAllowed(std::function<void(bool granted, base::Value book)> done);

// "您没有访问通讯录的权限" with "取消" (nothing) and "确定", which opens the application's
// settings page when the system can open it and then runs `afterSettings` (may be empty).
void TVLShowAddressBookRefusedAlert(std::function<void()> afterSettings = nullptr);

// "存储空间不足": the session or a password could not be stored, so nothing went on.
void TVLShowStorageFullAlert();

// Stores `record` in the session store when it names a user ("userID" not empty) and answers
// YES; answers NO and leaves the session alone otherwise, since a record without a user id
// would sign the user out. When the store cannot write it (storage full) answers NO after
// TVLShowStorageFullAlert(), signed out.
bool TVLStoreActivatedUserRecord(const base::Value& record);
