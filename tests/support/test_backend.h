#pragma once
// The backend's API in process, on 127.0.0.1 (TLS with the test CA by default), with
// an in-memory store. It records every raw request as it arrived (method, target,
// headers in the order sent, body bytes) and can be scripted per endpoint path to
// answer a status and body (with or without its length), an empty body, after a
// delay, not at all (a silent hang), or by closing the connection. It closes each
// connection after its reply, unless told to keep connections alive for further
// requests, as most servers do.
//
//   test::TestBackend backend;
//   backend.Script("/Profile/IncreaseCoin", test::Scripted::Close(), 1);

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dev-backend/core/backend_service.h"
#include "tools/dev-backend/core/backend_store.h"
#include "tools/dev-backend/core/http_server.h"

namespace test {

using RecordedRequest = devbackend::RawRequest;

struct Scripted {
  enum class Kind { Service, Reply, Hang, Close };
  Kind kind = Kind::Service;
  double delaySeconds = 0.0;
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers = {};
  bool withoutLength = false;

  static Scripted Reply(int status, std::string body) { return {Kind::Reply, 0.0, status, std::move(body)}; }
  static Scripted EmptyBody(int status = 200) { return {Kind::Reply, 0.0, status, {}}; }
  // The backend's own answer, `seconds` late.
  static Scripted Delay(double seconds) { return {Kind::Service, seconds, 200, {}}; }
  static Scripted Redirect(std::string location) {
    return {Kind::Reply, 0.0, 302, "{}", {{"Location", std::move(location)}}};
  }
  static Scripted Hang() { return {Kind::Hang, 0.0, 0, {}}; }
  static Scripted Close() { return {Kind::Close, 0.0, 0, {}}; }
  // Sent without a Content-Length: the body ends where the connection does.
  Scripted WithoutLength() const {
    Scripted unannounced = *this;
    unannounced.withoutLength = true;
    return unannounced;
  }
  Scripted After(double seconds) const {
    Scripted later = *this;
    later.delaySeconds = seconds;
    return later;
  }
};

class TestBackend {
 public:
  explicit TestBackend(bool tls = true);
  ~TestBackend();
  TestBackend(const TestBackend&) = delete;
  TestBackend& operator=(const TestBackend&) = delete;

  // "https://127.0.0.1:PORT" (or http:// without TLS), without a trailing slash.
  std::string baseUrl() const;
  int port() const { return port_; }

  // The next `times` requests to `path` (the target before '?'; "*" for every path)
  // are answered so; -1: every one until ClearScripts. An exact path wins over "*".
  void Script(std::string path, Scripted answer, int times = -1);
  void ClearScripts();

  std::vector<RecordedRequest> requests() const;
  std::vector<RecordedRequest> RequestsTo(std::string_view path) const;
  size_t requestCount() const;
  void ClearRequests();

  // Stops listening (connections are refused) and listens again on the same port.
  void Stop();
  void Start();
  // Restarts the server keeping each connection open after a reply (or not).
  void SetKeepAlive(bool keepAlive);

  devbackend::BackendService& service() { return service_; }
  devbackend::BackendStore& store() { return store_; }

 private:
  devbackend::ServerAction Answer(const devbackend::RawRequest& request);

  struct Entry {
    std::string path;
    Scripted answer;
    int times;
  };
  bool tls_;
  bool keepAlive_ = false;
  int port_ = 0;
  devbackend::BackendStore store_;
  devbackend::BackendService service_;
  std::unique_ptr<devbackend::HttpServer> server_;
  mutable std::mutex mutex_;
  std::vector<Entry> scripts_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace test
