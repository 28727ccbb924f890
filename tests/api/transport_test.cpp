// The request cores end to end: what goes out, how replies are read, and every row
// of the failure table, over TLS on 127.0.0.1.

#include "api/reply_log.h"
#include "engine/json/json_reading.h"
#include <chrono>

#include "engine/core/game_object.h"
#include "engine/store/preferences.h"
#include "engine/store/settings.h"
#include "tests/api/api_fixture.h"

namespace {

using engine::LogLevel;
using test::Scripted;

// Adds a filter for headers to the fixture, so tests can compare the exact list that the API code
// sets.
class TransportTest : public test::ApiTest {
 protected:
  // The request's headers among those the client sets itself.
  static std::vector<std::string> OwnHeaderNames(const test::RecordedRequest& request) {
    // The three names left out belong to the HTTP layer. The recorded order is kept, so
    // comparisons also check which header comes first.
    std::vector<std::string> names;
    for (const auto& [name, value] : request.headers)
      if (name != "Host" && name != "Accept" && name != "Content-Length") names.push_back(name);
    return names;
  }
};

// Sends each kind of request once and checks that Content-Type leads, followed by the caller's
// headers in the order given.
TEST_F(TransportTest, EveryRequestStartsWithTheContentType) {
  // The star script answers whatever path is asked for, so these endpoints need no script of their
  // own.
  backend().Script("*", Scripted::Reply(200, "{}"));
  Await(api().GetRequest("/plain"));
  // Header names and values travel in two parallel lists matched by position: "token" gets "t" and
  // "payload" gets "p".
  Await(api().GetRequest("/with", std::vector<std::string>{"token", "payload"}, std::vector<std::string>{"t", "p"}));
  Await(api().PostRequest("/post", "{\"a\":1}"));
  Await(api().PutRequest("/put", "{\"b\":2}", std::vector<std::string>{"token"}, std::vector<std::string>{"t"}));
  auto seen = backend().requests();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(OwnHeaderNames(seen[0]), (std::vector<std::string>{"Content-Type"}));
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_TRUE(seen[0].body.empty());
  EXPECT_EQ(OwnHeaderNames(seen[1]), (std::vector<std::string>{"Content-Type", "token", "payload"}));
  EXPECT_EQ(seen[2].method, "POST");
  EXPECT_EQ(seen[2].body, "{\"a\":1}");
  EXPECT_EQ(seen[3].method, "PUT");
  EXPECT_EQ(OwnHeaderNames(seen[3]), (std::vector<std::string>{"Content-Type", "token"}));
  // The address is the base followed by the endpoint, nothing escaped or added.
  EXPECT_EQ(seen[0].target, "/plain");
}

TEST_F(TransportTest, TheAddressIsTheBasePlusTheEndpointAsIs) {
  backend().Script("*", Scripted::Reply(200, "{}"));
  // The doubled ampersand must reach the server as written; a client that parsed and rebuilt the
  // query could drop the empty part between the two.
  Await(api().GetRequest(api().appVersionGet + "GameID=10&&platform=bazar"));
  ASSERT_EQ(backend().requestCount(), 1u);
  EXPECT_EQ(backend().requests()[0].target, "/AppVersion/version?GameID=10&&platform=bazar");
}

TEST_F(TransportTest, FailureTable) {
  struct Case {
    const char* name;
    Scripted answer;
    bool replied;
    const char* errorFragment;  // nullptr: no error line
    // The server keeps connections open, and one was just used for another reply.
    bool afterAKeptAliveReply = false;
  };
  const Case cases[] = {
      {"404 with a JSON body", Scripted::Reply(404, "{\"errorCode\":\"NotFound\"}"), false,
       "Request Exception: HTTP/1.1 404 Not Found\n{\"errorCode\":\"NotFound\"}"},
      {"500 without a body", Scripted::EmptyBody(500), false, "Request Exception: HTTP/1.1 500"},
      {"a redirect", Scripted::Redirect("https://127.0.0.1:1/elsewhere"), false, "Request Exception: HTTP/1.1 302"},
      {"200 with an empty body", Scripted::EmptyBody(200), false, nullptr},
      {"200 with an array", Scripted::Reply(200, "[1,2]"), false, "Request Exception: the reply is not a JSON object"},
      {"200 with damaged JSON", Scripted::Reply(200, "{\"a\":"), false, "Request Exception: the reply is not a JSON object"},
      {"200 with a text that is not UTF-8", Scripted::Reply(200, "{\"a\":\"\xC0\xAF\"}"), false,
       "Request Exception: the reply is not a JSON object"},
      {"closed connection", Scripted::Close(), false, "Request Exception: "},
      {"closed on a connection kept alive", Scripted::Close(), false, "Request Exception: ", true},
      {"200 with an object", Scripted::Reply(200, "{\"errorCode\":\"NoError\"}"), true, nullptr},
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    backend().ClearScripts();
    backend().SetKeepAlive(c.afterAKeptAliveReply);
    if (c.afterAKeptAliveReply) {
      backend().Script("/before", Scripted::Reply(200, "{}"));
      EXPECT_TRUE(Await(api().PostRequest("/before", "{}")).has_value()) << c.name;
    }
    backend().Script("/case", c.answer);
    log().Clear();
    api::Reply reply = Await(api().PostRequest("/case", "{}"));
    EXPECT_EQ(reply.has_value(), c.replied) << c.name;
    // Failed once, and never sent again by the transport.
    EXPECT_EQ(backend().RequestsTo("/case").size(), ++sent) << c.name;
    if (c.errorFragment) {
      EXPECT_TRUE(log().Contains(LogLevel::Error, c.errorFragment)) << c.name;
    } else {
      EXPECT_EQ(log().Count(LogLevel::Error), 0) << c.name;
    }
    // A POST logs its reply only when it succeeded.
    EXPECT_EQ(log().Contains(LogLevel::Info, "POST Response: "), std::string(c.name).starts_with("200")) << c.name;
  }
}

// Covers a server that accepts and never answers, then one that is gone. Both must end in an empty
// reply and an error line.
TEST_F(TransportTest, NoConnectionAndSilenceFail) {
  backend().Script("/silent", Scripted::Hang());
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Await(api().GetRequest("/silent")));  // the fixture's time-out is 2 s
  double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The lower bound sits just under the 2 s time-out to allow for timer rounding; the upper one
  // leaves room for a slow machine but still catches a wait that does not end in time.
  EXPECT_GE(waited, 1.9);
  EXPECT_LT(waited, 6.0);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Request Exception: "));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "timed out"));

  backend().Stop();
  log().Clear();
  EXPECT_FALSE(Await(api().GetRequest("/anything")));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Request Exception: "));
}

// Headers are checked before anything is sent: two names with one value, names without a value
// list, and a value whose line break would start a new header "b: c". Each gives one error line.
TEST_F(TransportTest, MismatchedHeaderListsAndBadHeadersSendNothing) {
  EXPECT_FALSE(Await(api().GetRequest("/x", std::vector<std::string>{"token", "payload"}, std::vector<std::string>{"t"})));
  EXPECT_FALSE(Await(api().GetRequest("/x", std::vector<std::string>{"token"}, std::nullopt)));
  EXPECT_FALSE(Await(api().GetRequest("/x", std::vector<std::string>{"token"}, std::vector<std::string>{"a\r\nb: c"})));
  EXPECT_EQ(backend().requestCount(), 0u);
  EXPECT_EQ(log().Count(LogLevel::Error), 3);
}

// Reads one reply through all three readers, so the rows show how they differ on the same member.
TEST_F(TransportTest, RepliesReadAsTextOptionalTextAndInteger) {
  backend().Script("/read", Scripted::Reply(200, R"({"text":"abc","number":"42","spaced":" -7 ","plus":"+8","json":12,)"
                                                 R"("negative":-3,"fraction":"1.5","jsonFraction":1.5,"big":"2147483648",)"
                                                 R"("jsonBig":2147483648,"largest":"2147483647","smallest":-2147483648,)"
                                                 R"("empty":"","nothing":null,"yes":true,"list":[1,2]})"));
  api::Reply reply = Await(api().GetRequest("/read"));
  ASSERT_TRUE(reply);
  struct Case {
    const char* key;
    const char* text;
    std::optional<std::string> optionalText;
    int integer;
  };
  // Integers may have blanks or a plus sign around them, but a fraction gives 0 instead of being
  // cut to 1. 2147483647 is the largest int, so 2147483648 gives 0 whether it came as text or
  // number. Null and missing members read as "" but have no optional text, while an empty string
  // does have one.
  const Case cases[] = {
      {"text", "abc", "abc", 0},
      {"number", "42", "42", 42},
      {"spaced", " -7 ", " -7 ", -7},
      {"plus", "+8", "+8", 8},
      {"json", "12", "12", 12},
      {"negative", "-3", "-3", -3},
      {"fraction", "1.5", "1.5", 0},
      {"jsonFraction", "1.5", "1.5", 0},
      {"big", "2147483648", "2147483648", 0},
      {"jsonBig", "2147483648", "2147483648", 0},
      {"largest", "2147483647", "2147483647", 2147483647},
      {"smallest", "-2147483648", "-2147483648", INT32_MIN},
      {"empty", "", "", 0},
      {"nothing", "", std::nullopt, 0},
      {"missing", "", std::nullopt, 0},
      {"yes", "true", "true", 0},
      {"list", "[1,2]", "[1,2]", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::ReadJsonText(*reply, c.key), c.text) << c.key;
    EXPECT_EQ(engine::ReadJsonOptionalText(*reply, c.key), c.optionalText) << c.key;
    EXPECT_EQ(engine::ReadJsonInteger(*reply, c.key), c.integer) << c.key;
  }
  EXPECT_EQ(log().Count(LogLevel::Info), 0);  // a GET logs nothing
}

// Four requests are open at once, and each must get the reply to its own path whatever order the
// replies come in.
TEST_F(TransportTest, OverlappingRequestsGetTheirOwnReplies) {
  std::vector<engine::Task<api::Reply>> tasks;
  // With these delays the replies are due in the order 1, 3, 2, 0, so matching them to requests by
  // arrival would give wrong numbers.
  const double delays[] = {0.5, 0.0, 0.25, 0.1};
  for (int i = 0; i < 4; ++i) {
    std::string path = "/n" + std::to_string(i);
    backend().Script(path, Scripted::Reply(200, "{\"n\":" + std::to_string(i) + "}").After(delays[i]));
    tasks.push_back(api().PostRequest(path, "{}"));
  }
  // Results are taken only after all tasks are done, since GetResult is called below without
  // waiting.
  RunUntilDone([&] { return std::all_of(tasks.begin(), tasks.end(), [](auto& t) { return t.IsDone(); }); });
  for (int i = 0; i < 4; ++i) {
    api::Reply reply = tasks[i].GetResult();
    ASSERT_TRUE(reply);
    EXPECT_EQ(engine::ReadJsonInteger(*reply, "n"), i);
  }
}

// Checks masking on a good reply, a refused one and a damaged one. The last cannot be parsed, so
// masking has to work on the text itself.
TEST_F(TransportTest, NoTokenInAnyLogLine) {
  const std::string token = "5ecret-t0ken-value";
  backend().Script("/ok", Scripted::Reply(200, "{\"errorCode\":\"NoError\",\"token\":\"" + token + "\"}"));
  // The blank before the colon is deliberate: the mask must find the member despite it and leave
  // the spacing unchanged.
  backend().Script("/refused", Scripted::Reply(400, "{\"token\" : \"" + token + "\",\"errorCode\":\"Bad\"}"));
  backend().Script("/damaged", Scripted::Reply(200, "{\"token\":\"" + token + "\", \"a\":"));
  Await(api().PostRequest("/ok", "{}"));
  Await(api().PutRequest("/refused", "{}"));
  Await(api().PostRequest("/damaged", "{}"));
  EXPECT_TRUE(log().Contains(LogLevel::Info, "POST Response: {\"errorCode\":\"NoError\",\"token\":\"***\"}"));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "\"token\" : \"***\""));
  // The stored token is masked wherever it appears, also outside a token member.
  ASSERT_TRUE(engine::Preferences::SetString("token", token));
  // The token is now stored, so it is masked even in free text, and at both places in the line.
  engine::Log::Info("echo " + token + " and " + token);
  EXPECT_TRUE(log().Contains(LogLevel::Info, "echo *** and ***"));
  for (const engine::LogLine& line : log().lines()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
}

// A second manager gives way to the first: its object is gone after one frame, and the shared
// instance and its base address stay as they were.
TEST_F(TransportTest, OneManagerOnly) {
  EXPECT_EQ(api::ApiManager::Instance(), &api());
  engine::GameObject& second = engine::CreateGameObject("Second");
  second.AddComponent<api::ApiManager>();
  // The reference turns false once the object is destroyed, so it can be tested after the step,
  // when the plain reference may no longer be used.
  engine::ObjectRef secondRef(&second);
  Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(api::ApiManager::Instance(), &api());
  EXPECT_EQ(api().baseUrl, backend().baseUrl());
}

// Needs no backend, because the masking is a plain function from text to text.
TEST(ReplyLogTest, MasksEveryTokenMember) {
  struct Case {
    const char* text;
    const char* masked;
  };
  // An escaped quote does not end the value, and a number becomes the quoted "***". "token" as a
  // value and the longer key "tokenish" stay as they are. A value cut off before its closing quote
  // is masked too, and the mask adds the quote.
  const Case cases[] = {
      {R"({"token":"abc"})", R"({"token":"***"})"},
      {R"({"a":{"token" : "a\"b"},"b":1})", R"({"a":{"token" : "***"},"b":1})"},
      {R"({"token":12345,"x":"token"})", R"({"token":"***","x":"token"})"},
      {R"({"title":"token","tokenish":"keep"})", R"({"title":"token","tokenish":"keep"})"},
      {R"({"token":"cut)", R"({"token":"***")"},
      {"not json at all", "not json at all"},
  };
  for (const Case& c : cases) EXPECT_EQ(api::MaskTokenMembers(c.text), c.masked) << c.text;
}

}  // namespace
