/*
 * Builds a multipart/form-data body from parts kept in insertion order. addField and addFile only
 * record parts. encode first picks a random boundary found in no part's data. It then writes each
 * part as a delimiter, a Content-Disposition header, a blank line and the raw data. File parts
 * also get a filename and a Content-Type. A closing delimiter ends the body. postRequest wraps
 * that encoding in a POST carrying the matching Content-Type header.
 */
#include "platform/net/multipart_form.h"

#include <random>

namespace net {
namespace {

std::string randomBoundary() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device device;
  // Seeded afresh from random_device on each call; the boundary is the fixed prefix plus 24 hex
  // digits.
  std::mt19937_64 generator(device());
  std::string boundary = "tvl-boundary-";
  for (int i = 0; i < 24; ++i) boundary += kDigits[generator() % 16];
  return boundary;
}

// Header parameter text: a quote or line break would end the value early.
std::string quotedText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"') {
      out += "%22";
    } else if (c == '\r') {
      out += "%0D";
    } else if (c == '\n') {
      out += "%0A";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

void MultipartForm::addField(std::string name, std::string value) {
  parts_.push_back(Part{std::move(name), "", "", std::move(value), false});
}

void MultipartForm::addFile(std::string name, std::string filename, std::string contentType,
                            std::string data) {
  parts_.push_back(
      Part{std::move(name), std::move(filename), std::move(contentType), std::move(data), true});
}

MultipartForm::Encoded MultipartForm::encode() const {
  std::string boundary;
  bool clash = true;
  // Draws again until no part's data contains the boundary, since a boundary inside the data would
  // end that part early.
  while (clash) {
    boundary = randomBoundary();
    clash = false;
    for (const auto& part : parts_) clash = clash || part.data.find(boundary) != std::string::npos;
  }
  Encoded encoded;
  encoded.contentType = "multipart/form-data; boundary=" + boundary;
  std::string& body = encoded.body;
  for (const auto& part : parts_) {
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + quotedText(part.name) + "\"";
    if (part.isFile) {
      body += "; filename=\"" + quotedText(part.filename) + "\"\r\n";
      body += "Content-Type: " +
              (part.contentType.empty() ? std::string("application/octet-stream")
                                        : quotedText(part.contentType)) +
              "\r\n";
    } else {
      body += "\r\n";
    }
    body += "\r\n";
    body += part.data;
    body += "\r\n";
  }
  // With no parts the body is only this closing delimiter. One field a=1 under boundary B encodes
  // as --B, the disposition line naming a, a blank line, 1, then --B--, each line ending in CRLF.
  body += "--" + boundary + "--\r\n";
  return encoded;
}

HttpRequest MultipartForm::postRequest(std::string url, double timeoutSeconds) const {
  Encoded encoded = encode();
  HttpRequest request;
  request.url = std::move(url);
  request.method = "POST";
  request.setHeader("Content-Type", encoded.contentType);
  request.body = std::move(encoded.body);
  request.timeoutSeconds = timeoutSeconds;
  return request;
}

}  // namespace net
