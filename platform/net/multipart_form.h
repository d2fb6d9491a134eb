// A multipart/form-data request body: text fields and files, in the order added (the cloud
// upload sends its token, extra parameters and the image this way). Not thread-safe.
#pragma once

#include <string>
#include <vector>

#include "platform/net/http_request.h"

namespace net {

class MultipartForm {
 public:
  void addField(std::string name, std::string value);
  void addFile(std::string name, std::string filename, std::string contentType, std::string data);

  struct Encoded {
    std::string contentType;  // "multipart/form-data; boundary=..."
    std::string body;
  };
  // Picks a boundary that occurs in no part. Quotes and line breaks in names are escaped.
  Encoded encode() const;

  // A POST of the form.
  HttpRequest postRequest(std::string url, double timeoutSeconds) const;

 private:
  struct Part {
    std::string name;
    std::string filename;  // empty for a text field
    std::string contentType;
    std::string data;
    bool isFile = false;
  };
  std::vector<Part> parts_;
};

}  // namespace net
