// A request as the local server stand-in received it, kept for tests to assert on.
#pragma once

#include <map>
#include <string>

namespace devserver {

struct UploadedPart {
  std::string filename;
  std::string contentType;
  std::string data;
};

struct RecordedRequest {
  std::string httpMethod;  // "POST", "GET"
  std::string path;        // "/interface"
  // The method name for interface calls ("interface=User&api=PersonDetail"), else the path.
  std::string endpoint;
  std::map<std::string, std::string> query;
  // Text fields of a url-encoded or multipart body.
  std::map<std::string, std::string> form;
  // File parts of a multipart body, by field name.
  std::map<std::string, UploadedPart> files;
  // Header names in lower case.
  std::map<std::string, std::string> headers;
  // The raw body; empty for a multipart body, which is split into `form` and `files`.
  std::string body;
  // The client's port: two requests on one kept-alive connection share it.
  int remotePort = 0;
  // base::now() when the request was read.
  double receivedAt = 0;
};

}  // namespace devserver
