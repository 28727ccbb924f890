// The local backend's HTTP server on the wire: what it refuses before any handler.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tools/dev-backend/core/http_server.h"

namespace {

// Sends `bytes` on a plain connection and answers everything the server sent back.
std::string Exchange(int port, const std::string& bytes) {
  // Each call opens its own connection, because the server closes it after one reply.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    // A marker that no HTTP reply can equal; the last check of the test compares against it.
    return "no connection";
  }
  ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  ::shutdown(fd, SHUT_WR);
  // The reply may arrive in several parts, so they are collected until recv returns 0 when the
  // server closes, or a negative value on an error.
  std::string reply;
  char buffer[4096];
  ssize_t n;
  while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) reply.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return reply;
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
