// The image uploader against the server stand-in: tokens from the application server, puts into
// the cloud store, and exactly one completion per call on the main thread.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/global_queue.h"
#include "platform/net/data_transfer.h"
#include "tests/tvl_ios/network/request_layer_fixture.h"
#include "tvl_ios/network/services/TVLQiniuUploadPhontos.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

using base::Value;

// The endpoint that hands out upload tokens.
constexpr const char* kGetToken = "interface=Qiniu&api=getToken";

// Copies the characters of the text as raw bytes.
std::vector<uint8_t> bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// What the completions of one call delivered.
struct ImageUploadOutcome {
  // The number of completion calls, which must end at exactly one.
  int calls = 0;
  bool ok = false;
  std::vector<std::string> addresses;
  // Whether the last completion ran on the main thread.
  bool onMain = false;
};

class ImageUploadTest : public reqtest::RequestLayerTest {
 protected:
  // The lambda holds outcome by reference, so outcome must outlive the upload. Each call
  // overwrites the fields with a single-element address list.
  TVLQiniuUploadPhontos::CompleteBlock single(ImageUploadOutcome& outcome) {
    return [&outcome](bool ok, const std::string& address) {
      ++outcome.calls;
      outcome.ok = ok;
      outcome.addresses = {address};
      outcome.onMain = base::isMainThread();
    };
  }
  // The same recorder for the several-image form, keeping the address vector as delivered.
  TVLQiniuUploadPhontos::CompletedBlock multi(ImageUploadOutcome& outcome) {
    return [&outcome](bool ok, const std::vector<std::string>& addresses) {
      ++outcome.calls;
      outcome.ok = ok;
      outcome.addresses = addresses;
      outcome.onMain = base::isMainThread();
    };
  }
  // Waits for the completion, then a little longer to catch a second one.
  void finish(const ImageUploadOutcome& outcome) {
    // Waits up to 60 seconds for the first completion. The loop then runs another 0.3 seconds with
    // a predicate that is never true, so a late second completion would still be counted.
    ASSERT_TRUE(pumpUntil([&] { return outcome.calls > 0; }));
    pumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.onMain);
  }
  // A plain GET of the returned address; its body is what the store holds there.
  static std::string stored(const std::string& address) {
    net::HttpRequest request;
    request.url = address;
    return net::fetch(request).body;
  }
  std::vector<std::string> storedContents(const std::vector<std::string>& addresses) {
    std::vector<std::string> contents;
    for (const std::string& address : addresses) contents.push_back(stored(address));
    return contents;
  }

  // Each test gets a new uploader.
  std::shared_ptr<TVLQiniuUploadPhontos> uploader = TVLQiniuUploadPhontos::create();
};

// A stored user makes the put carry x:userID.
TEST_F(ImageUploadTest, OneImageIsStoredWithTheUserAndAChecksum) {
  TVLUserPassport::storageUserInfo(Value{{"userID", "42"}});
  ImageUploadOutcome outcome;
  uploader->qiNiuUpLoadPhoto(bytes("jpeg-one"), "any-key", single(outcome));
  EXPECT_EQ(outcome.calls, 0);  // never inside the call
  finish(outcome);

  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(stored(outcome.addresses.at(0)), "jpeg-one");
  // One image needs exactly one token request.
  EXPECT_EQ(server->requestCount(kGetToken), 1u);
  auto puts = server->requests("/upload");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].form["token"], "devserver-upload-token");
  EXPECT_EQ(puts[0].form["x:userID"], "42");
  // The put carries a crc32 field and sends the file as image/jpeg.
  EXPECT_FALSE(puts[0].form["crc32"].empty());
  EXPECT_EQ(puts[0].files["file"].contentType, "image/jpeg");
}

TEST_F(ImageUploadTest, OneImageFailsWithNoAddressWhenTheTokenOrThePutFails) {
  struct Case {
    const char* name;
    std::string endpoint;
    devserver::Answer answer;
    size_t puts;
  } cases[] = {
      {"token refused", kGetToken,
       devserver::Answer::json(Value{{"code", 500}, {"msg", "服务器繁忙"}}), 0},
      {"answer without a token", kGetToken,
       devserver::Answer::json(Value{{"code", 200}, {"data", {{"token", ""}}}}), 0},
      {"put refused", "/upload", devserver::Answer::json(Value{{"error", "bad token"}}, 401), 1},
  };
  // Answers and recorded requests are cleared per case, so each put count covers that case alone.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->clearAnswers();
    server->clearRequests();
    server->setAnswer(c.endpoint, c.answer);
    ImageUploadOutcome outcome;
    uploader->qiNiuUpLoadPhoto(bytes("jpeg"), "", single(outcome));
    finish(outcome);
    EXPECT_FALSE(outcome.ok);
    // A failure still delivers one address, and it is an empty string.
    EXPECT_EQ(outcome.addresses, std::vector<std::string>{""});
    EXPECT_EQ(server->requestCount("/upload"), c.puts);
  }
}

TEST_F(ImageUploadTest, SeveralImagesFromABackgroundThreadKeepTheGivenOrder) {
  ImageUploadOutcome outcome;
  // The uploader's shared_ptr is copied into the task, which keeps the uploader alive on the
  // background thread. finish still expects the completion on the main thread.
  base::dispatchGlobal([uploader = uploader, done = multi(outcome)] {
    uploader->qiNiuUpLoadPhotos({bytes("first"), bytes("second"), bytes("third")}, "", done);
  });
  finish(outcome);

  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(storedContents(outcome.addresses),
            (std::vector<std::string>{"first", "second", "third"}));
  // Each image asks for its own token, giving three token requests and three puts.
  EXPECT_EQ(server->requestCount(kGetToken), 3u);
  EXPECT_EQ(server->requestCount("/upload"), 3u);
}

TEST_F(ImageUploadTest, OneFailingTokenEndsTheCallWithoutPuts) {
  // Only the first token request is refused. No put follows, and the completion has no addresses.
  server->addOneTimeAnswer(kGetToken, devserver::Answer::json(Value{{"code", 500}}));
  ImageUploadOutcome outcome;
  uploader->qiNiuUpLoadPhotos({bytes("a"), bytes("b"), bytes("c")}, "", multi(outcome));
  finish(outcome);

  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(outcome.addresses.empty());
  EXPECT_EQ(server->requestCount("/upload"), 0u);
}

// The completion is not ok yet still lists the stored images, in the order they were given.
TEST_F(ImageUploadTest, OneFailingPutReportsTheOthersInTheGivenOrder) {
  ImageUploadOutcome outcome;
  // The middle image has no bytes, so its put fails.
  uploader->qiNiuUpLoadPhotos({bytes("a"), {}, bytes("c")}, "", multi(outcome));
  finish(outcome);

  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(storedContents(outcome.addresses), (std::vector<std::string>{"a", "c"}));
}

// An empty list completes once, ok, with no addresses and no token request. The completion still
// comes later, on the main thread.
TEST_F(ImageUploadTest, NoImagesAskForNothing) {
  ImageUploadOutcome outcome;
  uploader->qiNiuUpLoadPhotos({}, "", multi(outcome));
  finish(outcome);
  EXPECT_TRUE(outcome.ok);
  EXPECT_TRUE(outcome.addresses.empty());
  EXPECT_EQ(server->requestCount(kGetToken), 0u);
}

}  // namespace
