// The HTTP client over real sockets on 127.0.0.1, against the test backend.

#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "engine/net/http_client.h"
#include "engine/store/atomic_file.h"
#include "engine/store/settings.h"
#include "tests/support/backend_fixture.h"
#include "tests/support/test_certificates.h"

namespace {

using test::Scripted;

// Sends requests through the engine's client and checks both ends: the response the caller gets
// and the requests the backend recorded. Most tests script a path on the backend, build a request,
// and let the fixture step the engine until the task is done. The coroutine here takes its request
// by value, so its own frame keeps the request alive while the exchange is pending. The last test
// runs without the fixture, because it has to destroy the engine itself.
engine::Task<engine::HttpResponse> Fetch(engine::HttpRequest request) {
  co_return co_await engine::HttpClient::Send(std::move(request));
}

class HttpClientTest : public test::BackendTest {
 protected:
  engine::HttpRequest Request(std::string path, std::string method = "GET") {
    engine::HttpRequest request;
    request.method = std::move(method);
    request.url = backend().baseUrl() + path;
    request.timeoutSeconds = 5;
    return request;
  }
  // Steps the engine until the task finishes. If the wait ends first, a default response is
  // returned, since an unfinished task has no result to read.
  engine::HttpResponse Exchange(engine::HttpRequest request) {
    engine::Task<engine::HttpResponse> task = Fetch(std::move(request));
    RunUntilDone([&] { return task.IsDone(); });
    return task.IsDone() ? task.GetResult() : engine::HttpResponse{};
  }
};

TEST_F(HttpClientTest, ValidatesTheCertificateOnEveryRequest) {
  backend().Script("/ping", Scripted::Reply(200, "{}"));
  engine::HttpResponse trusted = Exchange(Request("/ping"));
  EXPECT_TRUE(trusted.completed) << trusted.error;
  EXPECT_EQ(trusted.status, 200);

  // The setting changes after a request that succeeded, so trust or a connection kept from the
  // first exchange would let the second one through.
  engine::AppSettings().Set("trustedCaFile", "");
  engine::HttpResponse untrusted = Exchange(Request("/ping"));
  EXPECT_FALSE(untrusted.completed);
  EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;
  EXPECT_EQ(backend().RequestsTo("/ping").size(), 1u);  // the second never got past the handshake

  engine::AppSettings().Set("trustedCaFile", dataDirectory() + "/missing.pem");
  EXPECT_FALSE(Exchange(Request("/ping")).completed);
}

// A CA file that is no regular file, or is far too big, fails the request at once
// with its reason instead of stalling the main loop.
TEST_F(HttpClientTest, ATrustedCaFileThatIsNoRegularFileIsRefused) {
  const std::string fifo = dataDirectory() + "/ca.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = dataDirectory() + "/huge.pem";
  ASSERT_TRUE(engine::WriteFileAtomically(huge, std::string_view("x")).ok);
  std::filesystem::resize_file(huge, 200u << 20);
  for (const auto& [file, reason] : {std::pair<std::string, std::string>{"/dev/zero", "is a character device"},
                                     {fifo, "is a FIFO"},
                                     {dataDirectory(), "is a directory"},
                                     {huge, "is larger than the 4 MiB"}}) {
    SCOPED_TRACE(file);
    engine::AppSettings().Set("trustedCaFile", file);
    engine::HttpResponse response = Exchange(Request("/ping"));
    EXPECT_FALSE(response.completed);
    EXPECT_NE(response.error.find(reason), std::string::npos) << response.error;
  }
  EXPECT_EQ(backend().RequestsTo("/ping").size(), 0u);
}

TEST_F(HttpClientTest, TheTrustedCaFileIsReadOnceForEachValueOfItsSetting) {
  backend().Script("/ping", Scripted::Reply(200, "{}"));
  const std::string copy = dataDirectory() + "/ca.pem";
  std::filesystem::copy_file(test::Certificates().caFile, copy);
  engine::AppSettings().Set("trustedCaFile", copy);
  EXPECT_TRUE(Exchange(Request("/ping")).completed);
  std::filesystem::remove(copy);
  engine::HttpResponse again = Exchange(Request("/ping"));
  EXPECT_TRUE(again.completed) << again.error;

  engine::AppSettings().Set("trustedCaFile", dataDirectory() + "/other.pem");
  engine::HttpResponse missing = Exchange(Request("/ping"));
  EXPECT_FALSE(missing.completed);
  EXPECT_NE(missing.error.find("the trusted CA file cannot be read"), std::string::npos) << missing.error;
  EXPECT_EQ(backend().RequestsTo("/ping").size(), 2u);
}

TEST_F(HttpClientTest, SendsHeadersInOrderAndTheBodyByteForByte) {
  backend().Script("/echo", Scripted::Reply(200, "{\"ok\":1}"));
  engine::HttpRequest request = Request("/echo", "PUT");
  request.headers = {{"Content-Type", "application/json"}, {"token", "t-1"}, {"payload", "p=="}, {"empty", ""}};
  // The name is written as escaped UTF-8 bytes, so the comparison with the body received would
  // show any re-encoding on the way.
  request.body = "{\"profileUserName\":\"\xD9\x85\xDB\x8C\xD9\x86\xD8\xA7\"}";
  engine::HttpResponse response = Exchange(request);
  ASSERT_TRUE(response.completed) << response.error;
  EXPECT_EQ(response.body, "{\"ok\":1}");

  auto seen = backend().RequestsTo("/echo");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "PUT");
  EXPECT_EQ(seen[0].body, request.body);
  // The backend may also see headers that the client adds by itself. Keeping just these four names
  // lets the order be compared without depending on the others.
  std::vector<std::pair<std::string, std::string>> ours;
  for (const auto& header : seen[0].headers)
    if (header.first == "Content-Type" || header.first == "token" || header.first == "payload" ||
        header.first == "empty")
      ours.push_back(header);
  std::vector<std::pair<std::string, std::string>> expected = {
      {"Content-Type", "application/json"}, {"token", "t-1"}, {"payload", "p=="}, {"empty", ""}};
  EXPECT_EQ(ours, expected);
  EXPECT_FALSE(seen[0].Header("Expect"));
}

TEST_F(HttpClientTest, RefusesBeforeSendingAnything) {
  struct Case {
    const char* name;
    engine::HttpRequest request;
  };
  // Starts from a request that would otherwise be valid, so the added header is the one reason for
  // a refusal.
  auto withHeader = [&](std::string name, std::string value) {
    engine::HttpRequest r = Request("/refused");
    r.headers.push_back({std::move(name), std::move(value)});
    return r;
  };
  engine::HttpRequest plainRemote = Request("/refused");
  plainRemote.url = "http://192.0.2.1/refused";
  engine::HttpRequest otherScheme = Request("/refused");
  otherScheme.url = "ftp://127.0.0.1/refused";
  engine::HttpRequest badMethod = Request("/refused", "DELETE");
  // A line break inside a value would end that header and begin another one, which is why it must
  // be refused and not sent on.
  const Case cases[] = {
      {"plain http off loopback", plainRemote},
      {"another scheme", otherScheme},
      {"line break in a value", withHeader("token", "abc\r\nX-Injected: 1")},
      {"control character in a name", withHeader("to\x01ken", "abc")},
      {"empty name", withHeader("", "abc")},
      {"unsupported method", badMethod},
  };
  for (const Case& c : cases) {
    engine::HttpResponse response = Exchange(c.request);
    EXPECT_FALSE(response.completed) << c.name;
    EXPECT_FALSE(response.error.empty()) << c.name;
  }
  // This covers the cases aimed at the backend. The two with a URL of their own are judged by
  // their response alone.
  EXPECT_EQ(backend().requestCount(), 0u);
}

TEST_F(HttpClientTest, PlainHttpWorksOnLoopback) {
  // The fixture's backend speaks TLS, so this test needs a second server; the URL built from the
  // fixture is replaced below.
  test::TestBackend plain(false);
  plain.Script("/ping", Scripted::Reply(200, "{}"));
  engine::HttpRequest request = Request("/ping");
  request.url = plain.baseUrl() + "/ping";
  EXPECT_TRUE(Exchange(request).completed);
}

TEST_F(HttpClientTest, NeverFollowsRedirects) {
  // The target is on the same backend, so following the redirect would raise the request count to
  // 2. The caller gets the 302 as a completed response.
  backend().Script("/moved", Scripted::Redirect(backend().baseUrl() + "/elsewhere"));
  engine::HttpResponse response = Exchange(Request("/moved"));
  EXPECT_TRUE(response.completed);
  EXPECT_EQ(response.status, 302);
  EXPECT_EQ(backend().requestCount(), 1u);
}

TEST_F(HttpClientTest, FailuresOfTheConnection) {
  const std::string tooLarge(engine::kMaximumReplyBytes + 1, ' ');
  struct Case {
    const char* path;
    Scripted answer;
    double timeoutSeconds;
    const char* error;  // a part of the error text
    double leastWait;
  };
  const Case cases[] = {
      {"/big", Scripted::Reply(200, tooLarge), 10, "the reply is larger than 16 MiB", 0},
      // libcurl's own size limit applies only when a length is announced.
      {"/big-unannounced", Scripted::Reply(200, tooLarge).WithoutLength(), 10, "the reply is larger than 16 MiB", 0},
      {"/closed", Scripted::Close(), 10, "", 0},
      {"/silent", Scripted::Hang(), 1, "timed out", 0.9},
  };
  for (const Case& c : cases) {
    backend().Script(c.path, c.answer);
    engine::HttpRequest request = Request(c.path);
    request.timeoutSeconds = c.timeoutSeconds;
    auto start = std::chrono::steady_clock::now();
    engine::HttpResponse response = Exchange(std::move(request));
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(response.completed) << c.path;
    EXPECT_TRUE(response.body.empty()) << c.path;
    EXPECT_NE(response.error.find(c.error), std::string::npos) << c.path << ": " << response.error;
    EXPECT_GE(waited, c.leastWait) << c.path;
  }

  backend().Stop();
  engine::HttpResponse refused = Exchange(Request("/ping"));
  EXPECT_FALSE(refused.completed);
}

TEST_F(HttpClientTest, OverlappingRequestsCompleteInAnyOrder) {
  const double delays[] = {0.6, 0.0, 0.3};
  std::vector<engine::Task<engine::HttpResponse>> tasks;
  std::vector<int> finishOrder;
  for (int i = 0; i < 3; ++i) {
    std::string path = "/slow" + std::to_string(i);
    backend().Script(path, Scripted::Reply(200, "{\"n\":" + std::to_string(i) + "}").After(delays[i]));
    tasks.push_back(Fetch(Request(path)));
  }
  // No frame has been stepped yet, so each task must have run up to its send as soon as it was
  // created.
  EXPECT_EQ(engine::HttpClient::Current()->inFlight(), 3u);
  // The condition is evaluated repeatedly, so the search keeps a finished task from being listed
  // twice. Tasks found finished in the same check are listed by index, which is why the delays lie
  // 0.3 seconds apart: 0.0, 0.3 and 0.6 give 1, 2, 0.
  RunUntilDone([&] {
    for (int i = 0; i < 3; ++i)
      if (tasks[i].IsDone() && std::find(finishOrder.begin(), finishOrder.end(), i) == finishOrder.end())
        finishOrder.push_back(i);
    return finishOrder.size() == 3;
  });
  EXPECT_EQ(finishOrder, (std::vector<int>{1, 2, 0}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tasks[i].GetResult().body, "{\"n\":" + std::to_string(i) + "}");
  EXPECT_EQ(engine::HttpClient::Current()->inFlight(), 0u);
}

// The engine's shutdown drops a pending request: its task is never resumed, and its
// frame is ended with the other tasks.
TEST(HttpClientShutdownTest, PendingRequestsAreDroppedAtShutdown) {
  engine::Log::SetEchoToStandardError(false);
  test::LoadShippedSettings();
  test::TestBackend backend;
  backend.Script("*", Scripted::Hang());
  bool resumed = false;
  bool frameEnded = false;
  {
    engine::Engine engine;
    // Its destructor runs when the coroutine frame is destroyed, which tells an ended frame apart
    // from one that was resumed.
    struct Flag {
      bool* flag;
      ~Flag() { *flag = true; }
    };
    // The values are passed as parameters because a coroutine copies those into its frame, while
    // captures would stay in the lambda object. The two flags are references to variables that
    // outlive the engine.
    auto waiter = [](std::string url, bool& resumedFlag, bool& endedFlag) -> engine::Task<> {
      Flag ended{&endedFlag};
      engine::HttpRequest request;
      request.url = std::move(url);
      co_await engine::HttpClient::Send(std::move(request));
      resumedFlag = true;
    };
    engine::AppSettings().Set("trustedCaFile", test::Certificates().caFile);
    waiter(backend.baseUrl() + "/hang", resumed, frameEnded).Forget();
    // Waits until the backend has the request, so that the engine is destroyed during a real
    // exchange and not before it began.
    test::RunUntil(engine, [&] { return backend.requestCount() == 1; }, 5.0);
    EXPECT_EQ(engine::HttpClient::Current()->inFlight(), 1u);
  }
  EXPECT_FALSE(resumed);
  EXPECT_TRUE(frameEnded);
  EXPECT_EQ(engine::HttpClient::Current(), nullptr);
  // Undoes the certificate setting made above, which no fixture would restore here.
  test::LoadShippedSettings();
}

}  // namespace
