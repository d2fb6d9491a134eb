#include "devserver/answer.h"

namespace devserver {

Answer Answer::json(const base::Value& value, int status) {
  Answer answer;
  answer.body = base::dumpJson(value);
  answer.status = status;
  return answer;
}

Answer Answer::text(std::string body, std::string contentType, int status) {
  Answer answer;
  answer.body = std::move(body);
  answer.contentType = std::move(contentType);
  answer.status = status;
  return answer;
}

Answer Answer::redirect(std::string location, int status) {
  // Any 3xx status may be passed; the Location is added after the other headers.
  Answer answer = text("", "text/plain", status);
  answer.headers.emplace_back("Location", std::move(location));
  return answer;
}

}  // namespace devserver
