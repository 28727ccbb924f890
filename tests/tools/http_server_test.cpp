// The local backend's HTTP server on the wire: what it refuses before any handler.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/tools/loopback_client.h"
#include "tools/dev-backend/core/http_server.h"

namespace {

using test::Exchange;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

devbackend::ServerAction Echo(const devbackend::RawRequest& request) {
  devbackend::ServerAction action;
  action.reply = {200, "{\"path\":\"" + std::string(request.Path()) + "\"}"};
  return action;
}

TEST(HttpServerTest, RefusesMalformedAndOversizedRequests) {
  // Counts the requests that get as far as the handler, to show that the refusals happen before
  // it.
  int handled = 0;
  devbackend::HttpServer server([&](const devbackend::RawRequest& request) {
    ++handled;
    devbackend::ServerAction action;
    // Echoes the path and body, so the reply itself shows that the query was cut off and that
    // exactly the two announced bytes were read.
    action.reply = {200, "{\"path\":\"" + std::string(request.Path()) + "\",\"body\":\"" + request.body + "\"}"};
    return action;
  });
  devbackend::ServerOptions options;
  // A small limit, so that the declared length of 1025 below is just one byte over it.
  options.maximumBodyBytes = 1024;
  std::string error;
  ASSERT_TRUE(server.Start(options, error)) << error;
  int port = server.port();

  std::string ok = Exchange(port, "POST /a?b=1 HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\nhi");
  EXPECT_TRUE(ok.starts_with("HTTP/1.1 200 OK\r\n")) << ok;
  EXPECT_TRUE(ok.ends_with("{\"path\":\"/a\",\"body\":\"hi\"}")) << ok;
  EXPECT_NE(ok.find("Connection: close"), std::string::npos);

  struct Case {
    const char* name;
    std::string request;
    const char* status;
  };
  // The oversized body is only announced and never sent, so the 413 has to come from the
  // Content-Length header. The oversized head, in contrast, really sends 70000 characters.
  const Case cases[] = {
      {"no request line", "hello\r\n\r\n", "HTTP/1.1 400"},
      {"a target without a slash", "GET a HTTP/1.1\r\n\r\n", "HTTP/1.1 400"},
      {"a header without a colon", "GET / HTTP/1.1\r\nbroken\r\n\r\n", "HTTP/1.1 400"},
      {"chunked", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "HTTP/1.1 400"},
      {"a bad length", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", "HTTP/1.1 400"},
      {"too long a body", "POST / HTTP/1.1\r\nContent-Length: 1025\r\n\r\n", "HTTP/1.1 413"},
      {"too long a head", "GET / HTTP/1.1\r\nX: " + std::string(70000, 'a') + "\r\n\r\n", "HTTP/1.1 413"},
  };
  for (const Case& c : cases) EXPECT_TRUE(Exchange(port, c.request).starts_with(c.status)) << c.name;
  // Only the well-formed first request was handled; none of the refused ones raised the count.
  EXPECT_EQ(handled, 1);
  server.Stop();
  // Once stopped, the server no longer accepts connections on the port it had.
  EXPECT_EQ(Exchange(port, "GET / HTTP/1.1\r\n\r\n"), "no connection");
}

}  // namespace

namespace {

TEST(HttpServerTest, ARequestHasOneDeadlineForItsWholeHeadAndBody) {
  devbackend::HttpServer server(Echo);
  devbackend::ServerOptions options;
  options.requestSeconds = 0.5;
  std::string error;
  ASSERT_TRUE(server.Start(options, error)) << error;
  // One byte every 100 ms would keep a per-read time-out waiting for ever.
  std::string head = "GET /slow HTTP/1.1\r\nHost: x\r\nX-Padding: " + std::string(30, 'a') + "\r\n\r\n";
  int fd = test::Connect(server.port());
  ASSERT_GE(fd, 0);
  Clock::time_point start = Clock::now();
  bool dropped = false;
  for (char c : head) {
    if (::send(fd, &c, 1, MSG_NOSIGNAL) != 1 || test::ClosedByPeer(fd)) {
      dropped = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  double seconds = SecondsSince(start);
  ::close(fd);
  EXPECT_TRUE(dropped);
  EXPECT_GE(seconds, 0.4);
  EXPECT_LT(seconds, 5.0);
}

TEST(HttpServerTest, UnderASlowClientFloodANormalRequestIsStillAnswered) {
  devbackend::HttpServer server(Echo);
  devbackend::ServerOptions options;
  options.maximumConnections = 8;
  options.requestSeconds = 60;  // the deadline is not what saves the day here
  std::string error;
  ASSERT_TRUE(server.Start(options, error)) << error;
  std::vector<int> flood;
  for (int i = 0; i < 40; ++i) {
    int fd = test::Connect(server.port());
    if (fd < 0) continue;
    ::send(fd, "GET / HTTP/1.1\r\n", 16, MSG_NOSIGNAL);  // and never the rest
    flood.push_back(fd);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Clock::time_point start = Clock::now();
  std::string reply = Exchange(server.port(), "GET /normal HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_LT(SecondsSince(start), 1.0);
  EXPECT_TRUE(reply.ends_with("{\"path\":\"/normal\"}")) << reply;
  for (int fd : flood) ::close(fd);
}

TEST(HttpServerTest, WhenEverySlotIsBeingAnsweredANewConnectionIsClosedAtOnce) {
  std::atomic<int> hanging = 0;
  devbackend::HttpServer server([&](const devbackend::RawRequest& request) {
    devbackend::ServerAction action = Echo(request);
    if (request.Path() == "/hang") {
      action.kind = devbackend::ServerAction::Kind::Hang;
      ++hanging;
    }
    return action;
  });
  devbackend::ServerOptions options;
  options.maximumConnections = 2;
  std::string error;
  ASSERT_TRUE(server.Start(options, error)) << error;
  int first = test::Connect(server.port()), second = test::Connect(server.port());
  const std::string hang = "GET /hang HTTP/1.1\r\n\r\n";
  for (int fd : {first, second}) ::send(fd, hang.data(), hang.size(), MSG_NOSIGNAL);
  for (Clock::time_point start = Clock::now(); hanging < 2 && SecondsSince(start) < 5;)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(hanging, 2);

  Clock::time_point start = Clock::now();
  EXPECT_EQ(Exchange(server.port(), "GET /refused HTTP/1.1\r\n\r\n"), "");
  EXPECT_LT(SecondsSince(start), 1.0);
  ::close(first);  // a slot frees once its worker sees the client go
  bool answered = false;
  for (Clock::time_point wait = Clock::now(); !answered && SecondsSince(wait) < 5;) {
    answered = Exchange(server.port(), "GET /again HTTP/1.1\r\n\r\n").starts_with("HTTP/1.1 200");
    if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(answered);
  ::close(second);
}

}  // namespace
