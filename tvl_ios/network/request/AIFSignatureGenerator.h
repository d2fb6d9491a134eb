// Request signatures: the server asks for none, so every signature is the empty text.
// Thread-safe.
#pragma once

#include <string>

#include "platform/base/value.h"

// Every signer ignores all of its arguments, keys included. A RESTful request's "sig" header is
// therefore the same empty text whatever its parameters, method or version.
class AIFSignatureGenerator {
 public:
  // This signer takes both the private and the public key, while the RESTful signers take only the
  // private key.
  static std::string signGetWithSigParams(const base::Value& allParams,
                                          const std::string& methodName,
                                          const std::string& apiVersion,
                                          const std::string& privateKey,
                                          const std::string& publicKey) {
    return "";
  }
  // The RESTful GET road calls this with the merged parameters, and the result becomes that
  // request's "sig" header.
  static std::string signRestfulGetWithAllParams(const base::Value& allParams,
                                                 const std::string& methodName,
                                                 const std::string& apiVersion,
                                                 const std::string& privateKey) {
    return "";
  }
  // This signer takes no method name or version, only the parameters and the two keys.
  static std::string signPostWithApiParams(const base::Value& apiParams,
                                           const std::string& privateKey,
                                           const std::string& publicKey) {
    return "";
  }
  // The RESTful POST road calls this with the caller's and the common parameters given apart, and
  // the result becomes the "sig" header.
  static std::string signRestfulPOSTWithApiParams(const base::Value& apiParams,
                                                  const base::Value& commonParams,
                                                  const std::string& methodName,
                                                  const std::string& apiVersion,
                                                  const std::string& privateKey) {
    return "";
  }
};
