// A small error value: a code and its description, looked up in the application's strings
// table "errors" (keys are the codes in decimal; "" for a code the table lacks). A plain value;
// thread-safe.
#pragma once

#include <cstdint>
#include <string>

class TVLError {
 public:
  // initWithCode:
  explicit TVLError(int32_t code);

  static TVLError errorWithCode(int32_t code) { return TVLError(code); }
  // The table's text for `code`; "" when there is none.
  static std::string descriptionWithCode(int32_t code);

  int32_t errorCode() const { return errorCode_; }
  void setErrorCode(int32_t errorCode) { errorCode_ = errorCode; }
  const std::string& errorDesc() const { return errorDesc_; }
  void setErrorDesc(std::string errorDesc) { errorDesc_ = std::move(errorDesc); }

 private:
  int32_t errorCode_;
  std::string errorDesc_;
};
