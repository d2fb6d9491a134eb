// The sending half of ConversationService: new outgoing messages, the outbox that carries them
// to the relay in order (pictures uploaded first), results and resends, and full-size pictures.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/digest.h"
#include "platform/base/file_io.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/kits/messaging/conversation_service.h"
#include "platform/kits/messaging/messaging_error.h"
#include "platform/net/http_client.h"
#include "platform/net/multipart_form.h"

namespace kits::messaging {
namespace {

namespace fs = std::filesystem;

// Three tries per message in total. answered() schedules a retry only while the incremented count
// stays below this, so the waits are 1 s and then 2 s before the message fails.
constexpr int kSendAttempts = 3;
// Seconds allowed for the picture upload in uploadThenSend() and for the full-size download in
// fetchFullPicture().
constexpr double kUploadTimeoutSeconds = 30;
constexpr double kDownloadTimeoutSeconds = 30;

// Empty when the key is missing or its value is not a string, which uploadThenSend() treats as no
// URL.
std::string messageSendingTextOf(const base::Value& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

// Code 0 means success. answered() marks a message sent only on 0, and fetchFullPicture() reports
// progress only on 0.
Error done() {
  return internal::serviceError(0);
}

// Data that does not begin with the PNG signature is labelled JPEG. The same test picks the
// uploaded file name.
std::string pictureType(const std::string& data) {
  return data.starts_with("\x89PNG") ? "image/png" : "image/jpeg";
}

}  // namespace

// Completions always reach the caller on the main thread, even for failures found before any
// network work. A null completion is dropped. Error and message are captured by copy.
void ConversationService::complete(SendCompletion completion, const Error& error,
                                   const Message& message) {
  if (!completion) return;
  base::dispatchMain(
      [completion = std::move(completion), error, message] { completion(error, message); });
}

// Pictures sit in a "pictures" directory beside the store database, one file per message. The
// slash in an id such as "alice/ab12" is escaped to "alice%2Fab12", so every picture lands
// directly in that directory.
std::string ConversationService::picturePath(const std::string& messageId) const {
  return (fs::path(session_->store->path()).parent_path() / "pictures" /
          internal::pathSafeName(messageId))
      .string();
}

void ConversationService::sendText(const std::string& conversationId, const std::string& text,
                                   const base::Value& controlParameters,
                                   SendCompletion completion) {
  sendMessage(conversationId, MessageBody::makeText(text), controlParameters,
              std::move(completion));
}

void ConversationService::sendPicture(const std::string& conversationId, const std::string& data,
                                      int fullSizeKind, SendCompletion completion) {
  if (!session_->hasStore() || data.empty()) {
    // Empty data reports not found before the store is considered. With data but no store, the
    // error is not signed in.
    int code = data.empty() ? kServiceErrorNotFound : kServiceErrorNotSignedIn;
    complete(std::move(completion), internal::serviceError(code), Message{});
    return;
  }
  // The picture waits in the person's directory until it is uploaded (and stays as the
  // full-size copy of this device).
  std::string id = session_->storeOwner + "/" + base::uuidString();
  std::string path = picturePath(id);
  std::error_code ec;
  // A directory error is ignored here and shows up as the failed write below.
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (!base::writeFileAtomically(path, data)) {
    complete(std::move(completion), internal::serviceError(kServiceErrorNotFound), Message{});
    return;
  }
  // The body records only the full-size kind. The bytes are read back from the file when the
  // outbox reaches this message.
  queueMessage(id, conversationId, MessageBody::makePicture(fullSizeKind), base::Value(),
               std::move(completion));
}

void ConversationService::sendMessage(const std::string& conversationId, const MessageBody& body,
                                      const base::Value& controlParameters,
                                      SendCompletion completion) {
  if (!session_->hasStore()) {
    complete(std::move(completion), internal::serviceError(kServiceErrorNotSignedIn), Message{});
    return;
  }
  // The id is the store owner, a slash and a fresh UUID. sendPrepared() sends only the part after
  // the slash.
  queueMessage(session_->storeOwner + "/" + base::uuidString(), conversationId, body,
               controlParameters, std::move(completion));
}

void ConversationService::queueMessage(const std::string& messageId,
                                       const std::string& conversationId, const MessageBody& body,
                                       const base::Value& controlParameters,
                                       SendCompletion completion) {
  // Ids prefixed "p:" or "t:" are accepted without a stored conversation, because the conversation
  // is saved below. The length check rejects a bare prefix such as "p:".
  bool known = conversationId.starts_with("p:") || conversationId.starts_with("t:") ||
               session_->store->conversation(conversationId).has_value();
  if (!known || conversationId.size() < 3) {
    complete(std::move(completion), internal::serviceError(kServiceErrorNotFound), Message{});
    return;
  }
  Message message;
  message.messageId = messageId;
  message.conversationId = conversationId;
  message.senderId = session_->storeOwner;
  message.outgoing = true;
  message.time = base::now();
  message.body = body;
  message.controlParameters = controlParameters;

  // Delegates run from highest priority down, and stable_sort keeps equal priorities in their
  // existing order. Each delegate sees the message as changed by those before it, and only body
  // and control parameters can be replaced.
  std::stable_sort(lifeDelegates_.begin(), lifeDelegates_.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [priority, weak] : lifeDelegates_) {
    auto delegate = weak.lock();
    if (!delegate) continue;
    if (auto replacement = delegate->willSendMessage(message)) {
      message.body = replacement->body;
      message.controlParameters = replacement->controlParameters;
    }
  }

  // A save-only message is stored as sent and completed at once. It never enters the outbox.
  bool saveOnly = message.isSaveOnly();
  message.status = saveOnly ? MessageStatus::kSent : MessageStatus::kSending;
  auto& store = *session_->store;
  store.insertMessage(message);
  Conversation c = ensureConversation(conversationId);
  // The summary is taken from the body after the delegates changed it.
  c.latestContent = message.body.summaryText();
  c.latestTime = message.time;
  store.saveConversation(c);
  if (saveOnly) {
    complete(std::move(completion), done(), message);
    return;
  }
  store.enqueue(message.messageId);
  // Only a non-null completion is kept. finishSend() looks it up by message id once the send
  // settles.
  if (completion) pendingSends_[message.messageId] = std::move(completion);
  flushOutbox();
}

void ConversationService::resendMessage(const std::string& messageId, SendCompletion completion) {
  auto m = message(messageId);
  // Only a failed message can be resent. The caller gets the stored message back with the error
  // when one exists.
  if (!m || m->status != MessageStatus::kFailed) {
    int code = session_->hasStore() ? kServiceErrorNotFound : kServiceErrorNotSignedIn;
    complete(std::move(completion), internal::serviceError(code), m.value_or(Message{}));
    return;
  }
  m->status = MessageStatus::kSending;
  session_->store->updateMessage(*m);
  // A failed message was dequeued, so it rejoins at the back of the outbox with zero attempts.
  session_->store->enqueue(messageId);
  if (completion) pendingSends_[messageId] = std::move(completion);
  flushOutbox();
}

void ConversationService::flushOutbox() {
  // At most one message is in flight, because flushing_ stays set until answered() clears it.
  // While closed or offline nothing starts, and the queue waits for a later flushOutbox() call.
  if (flushing_ || !session_->isOpen() || !session_->relay->isOnline()) return;
  auto& store = *session_->store;
  // outbox() returns a copy in enqueue order, so dequeuing inside the loop does not disturb it.
  // Entries whose message is gone are dropped, and only the first live entry is started.
  for (const auto& entry : store.outbox()) {
    auto m = store.message(entry.messageId);
    if (!m) {
      store.dequeue(entry.messageId);
      continue;
    }
    flushing_ = true;
    // A picture without a URL has not been uploaded. Once uploadThenSend() stores the URL, a retry
    // goes straight to sendPrepared().
    if (m->body.kind == MessageBody::Kind::kPicture && m->body.pictureURL.empty()) {
      uploadThenSend(*m);
    } else {
      sendPrepared(*m);
    }
    return;
  }
}

void ConversationService::uploadThenSend(Message message) {
  auto data = base::readFile(picturePath(message.messageId));
  // A missing local file fails the message as not found, which answered() does not retry.
  if (!data) return answered(message.messageId, kServiceErrorNotFound);
  net::MultipartForm form;
  form.addField("token", session_->relay->token());
  form.addFile("file", pictureType(*data) == "image/png" ? "picture.png" : "picture.jpg",
               pictureType(*data), *data);
  // The generation lets both callbacks drop a reply that arrives after flushGeneration_ changed,
  // and the weak pointer drops one that arrives after the service is gone.
  uint64_t generation = flushGeneration_;
  auto weak = weak_from_this();
  std::string id = message.messageId;
  net::HttpClient::shared().send(
      form.postRequest(base::Settings::shared().string("upload.address"), kUploadTimeoutSeconds),
      [weak, generation, message](net::HttpOperation&, const std::string& body) mutable {
        auto self = weak.lock();
        if (!self || generation != self->flushGeneration_ || !self->session_->isOpen()) return;
        // Only a reply shaped like {"data": {"store": url}} counts. Anything else is treated as an
        // unavailable relay and retried.
        auto answer = base::parseJson(body);
        std::string url;
        if (answer && answer->is_object() && (*answer)["data"].is_object()) {
          url = messageSendingTextOf((*answer)["data"], "store");
        }
        if (url.empty()) return self->answered(message.messageId, kServiceErrorUnavailable);
        // The URL is saved before sending, so a later retry or resend skips the upload.
        message.body.pictureURL = url;
        self->session_->store->updateMessage(message);
        self->sendPrepared(message);
      },
      [weak, generation, id](net::HttpOperation&, const net::Error&) {
        auto self = weak.lock();
        if (self && generation == self->flushGeneration_) {
          // A transport failure counts as no answer and is retried the same way as an unavailable
          // relay.
          self->answered(id, kServiceErrorNoAnswer);
        }
      });
}

void ConversationService::sendPrepared(const Message& message) {
  auto c = session_->store->conversation(message.conversationId);
  if (!c || c->kind == ConversationKind::kCustom) {
    return answered(message.messageId, kServiceErrorNotFound);
  }
  // For "alice/ab12" the relay gets id "ab12". An id without a slash is sent whole.
  size_t slash = message.messageId.find('/');
  base::Value arguments{
      {"id", slash == std::string::npos ? message.messageId : message.messageId.substr(slash + 1)},
      {"body", message.body.toValue()}};
  // Tribe conversations address the tribe, and every other kind addresses a single peer.
  arguments[c->kind == ConversationKind::kTribe ? "tribe" : "to"] = c->peerId;
  uint64_t generation = flushGeneration_;
  session_->relay->call("POST", "/send", arguments,
                        [weak = weak_from_this(), generation,
                         id = message.messageId](const internal::RelayConnection::Reply& reply) {
                          auto self = weak.lock();
                          if (!self || generation != self->flushGeneration_) return;
                          // A relay that answered with a failure of its own is no network
                          // fault, though it is tried again the same way.
                          bool failedThere = reply.code == internal::RelayConnection::kNoAnswer &&
                                             reply.status >= 500;
                          // Any other reply code passes to answered() unchanged, with 0 meaning
                          // sent.
                          self->answered(id, failedThere ? kServiceErrorUnavailable : reply.code);
                        });
}

// Settles the in-flight message. flushing_ is cleared first so the next flushOutbox() can start,
// even when the session has closed meanwhile.
void ConversationService::answered(const std::string& messageId, int code) {
  flushing_ = false;
  if (!session_->isOpen()) return;
  auto& store = *session_->store;
  auto m = store.message(messageId);
  // A message removed while in flight is dropped from the outbox, and the next one is started.
  if (!m) {
    store.dequeue(messageId);
    return flushOutbox();
  }
  // These codes leave the message sending and its outbox entry in place, and start nothing
  // further.
  if (code == kServiceErrorSignedInElsewhere || code == kServiceErrorNoSession)
    return;  // the session is ending
  if (code == kServiceErrorNoAnswer || code == kServiceErrorUnavailable) {
    // The count comes from the outbox entry, where enqueue stored 0. The first failure gives 1 and
    // a wait of 2^0 = 1 s, the second gives 2 and 2 s, and the third reaches kSendAttempts and
    // fails the message. The entry keeps its place, so the retry sends this same message again
    // before any later one.
    int attempts = 1;
    for (const auto& entry : store.outbox()) {
      if (entry.messageId == messageId) attempts = entry.attempts + 1;
    }
    if (attempts < kSendAttempts) {
      store.setAttempts(messageId, attempts);
      base::dispatchAfter(std::pow(2.0, attempts - 1),
                          [weak = weak_from_this(), generation = flushGeneration_] {
                            auto self = weak.lock();
                            if (self && generation == self->flushGeneration_) self->flushOutbox();
                          });
      return;
    }
  }
  // Any nonzero code reaching here fails the message, whether it was the last retry or an error
  // that is never retried.
  m->status = code == 0 ? MessageStatus::kSent : MessageStatus::kFailed;
  store.updateMessage(*m);
  store.dequeue(messageId);
  finishSend(*m, internal::serviceError(code));
  // The outbox entry is gone by now, so this starts the next queued message.
  flushOutbox();
}

void ConversationService::finishSend(const Message& message, const Error& error) {
  // Every live delegate hears the result, in the current order of lifeDelegates_, before the
  // caller's completion is posted.
  for (const auto& [priority, weak] : lifeDelegates_) {
    if (auto delegate = weak.lock())
      delegate->didSendMessage(message.conversationId, message, error);
  }
  auto it = pendingSends_.find(message.messageId);
  if (it == pendingSends_.end()) return;
  // The completion is taken out of pendingSends_ before it is posted, so it can run only once.
  SendCompletion completion = std::move(it->second);
  pendingSends_.erase(it);
  complete(std::move(completion), error, message);
}

void ConversationService::fetchFullPicture(const std::string& messageId, ProgressBlock progress,
                                           DataCompletion completion) {
  // Every outcome is posted to the main thread, and progress is reported as 1.0 only on success.
  auto finish = [progress, completion](const Error& error, std::string data) {
    base::dispatchMain([progress, completion, error, data = std::move(data)] {
      if (error.code == 0 && progress) progress(1.0);
      if (completion) completion(error, data);
    });
  };
  auto m = message(messageId);
  if (!m || m->body.kind != MessageBody::Kind::kPicture) {
    int code = session_->hasStore() ? kServiceErrorNotFound : kServiceErrorNotSignedIn;
    return finish(internal::serviceError(code), "");
  }
  std::string path = picturePath(messageId);
  // A local copy, either this device's original or an earlier download, is returned without a
  // network request.
  if (auto local = base::readFile(path)) return finish(done(), std::move(*local));
  // A picture with no local file and no uploaded URL cannot be fetched.
  if (m->body.pictureURL.empty()) return finish(internal::serviceError(kServiceErrorNotFound), "");
  net::HttpRequest request;
  request.url = m->body.pictureURL;
  request.timeoutSeconds = kDownloadTimeoutSeconds;
  // The download carries the relay token in the X-IM-Token header.
  request.setHeader("X-IM-Token", session_->relay->token());
  net::HttpClient::shared().send(
      std::move(request),
      [finish, path](net::HttpOperation&, const std::string& body) {
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        base::writeFileAtomically(path, body);  // kept as this device's full-size copy
        // The data is returned whether or not the copy could be written.
        finish(done(), body);
      },
      [finish](net::HttpOperation&, const net::Error&) {
        finish(internal::serviceError(kServiceErrorNoAnswer), "");
      });
}

}  // namespace kits::messaging
