/*
 * Converts message bodies between their in-memory form and a wire object keyed by "type", and
 * reads a message's save-only flag. Each body kind is built by one factory. fromValue goes back
 * through those same factories, so a body written by toValue comes back with its kind and fields.
 * A value that is not an object, or has a type this code does not handle, gives nullopt.
 */
#include "platform/kits/messaging/message.h"

#include <nlohmann/json.hpp>

namespace kits::messaging {
namespace {

// Gives the string stored at key, or empty when the key is missing or holds a non-string, so a
// malformed field reads as empty instead of reaching get() with the wrong type.
std::string textOf(const base::Value& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

// No kind is set because Kind defaults to kText.
MessageBody MessageBody::makeText(std::string text) {
  MessageBody body;
  body.text = std::move(text);
  return body;
}

MessageBody MessageBody::makePicture(int fullSizeKind) {
  MessageBody body;
  body.kind = Kind::kPicture;
  body.fullSizeKind = fullSizeKind;
  return body;
}

MessageBody MessageBody::makeNotice(std::string content) {
  MessageBody body;
  body.kind = Kind::kNotice;
  body.text = std::move(content);
  return body;
}

MessageBody MessageBody::makeCustom(std::string content, std::string summary) {
  MessageBody body;
  body.kind = Kind::kCustom;
  body.text = std::move(content);
  body.summary = std::move(summary);
  return body;
}

std::string MessageBody::summaryText() const {
  switch (kind) {
    case Kind::kText:
    case Kind::kNotice:
      return text;
    case Kind::kPicture:
      // A picture has no text, so lists show this fixed placeholder.
      return "[图片]";
    case Kind::kCustom:
      return summary;
  }
  // Reached only for a kind outside the four enumerators, such as one cast from an out-of-range
  // int.
  return "";
}

base::Value MessageBody::toValue() const {
  switch (kind) {
    case Kind::kText:
      return base::Value{{"type", "text"}, {"text", text}};
    case Kind::kPicture:
      return base::Value{{"type", "picture"}, {"url", pictureURL}, {"fullSizeKind", fullSizeKind}};
    case Kind::kNotice:
      return base::Value{{"type", "notice"}, {"content", text}};
    case Kind::kCustom:
      return base::Value{{"type", "custom"}, {"content", text}, {"summary", summary}};
  }
  return base::Value();
}

std::optional<MessageBody> MessageBody::fromValue(const base::Value& value) {
  if (!value.is_object()) return std::nullopt;
  std::string type = textOf(value, "type");
  // A missing "type" reads as empty, so it falls through every branch to nullopt.
  if (type == "text") return makeText(textOf(value, "text"));
  if (type == "notice") return makeNotice(textOf(value, "content"));
  if (type == "custom") return makeCustom(textOf(value, "content"), textOf(value, "summary"));
  if (type == "picture") {
    // fullSizeKind falls back to 0 unless it is an integer; {"fullSizeKind": "1"} gives 0 because
    // a string is not an integer.
    auto kind = value.find("fullSizeKind");
    MessageBody body =
        makePicture(kind != value.end() && kind->is_number_integer() ? kind->get<int>() : 0);
    body.pictureURL = textOf(value, "url");
    return body;
  }
  return std::nullopt;
}

// True only for an object whose save_only entry is the boolean true; "true" or 1 counts as false.
bool Message::isSaveOnly() const {
  if (!controlParameters.is_object()) return false;
  auto it = controlParameters.find(kControlSaveOnly);
  return it != controlParameters.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace kits::messaging
