#pragma once
// The HTTP client: libcurl's multi interface, looked at once per frame by the
// engine's input phase, so transfers run without a thread of our own and an
// awaiting task resumes on the main loop. libcurl is driven only when one of its
// sockets is ready or its timer is due; a frame with nothing to do costs one poll.
// Every request validates the server certificate; the "trustedCaFile" setting names
// an extra CA (PEM) to trust besides the system's, read when the setting is first
// seen or changes. Redirects are never followed; plain http is refused except on
// loopback.
//
// A request goes out at most once: each has a connection of its own, closed after
// its reply, so libcurl never sends it again on a fresh connection after a kept-alive
// one turned out closed (a spend or a gain would count twice).
//
//   engine::HttpResponse reply = co_await engine::HttpClient::Send(request);
//
// At engine shutdown every pending request is dropped: its awaiting task is never
// resumed, and its frame is ended with the other tasks.

#include <coroutine>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http_request.h"

namespace engine {

class Engine;

namespace detail {
struct HttpTransferState;
struct SocketWatch;
struct TrustedCertificates;
}

// The awaitable result of Send. Destroying it before the reply has come (its task
// frame ended) cancels the transfer.
class [[nodiscard]] HttpTransfer {
 public:
  explicit HttpTransfer(std::shared_ptr<detail::HttpTransferState> state) : state_(std::move(state)) {}
  HttpTransfer(HttpTransfer&&) noexcept = default;
  HttpTransfer& operator=(HttpTransfer&&) = delete;
  HttpTransfer(const HttpTransfer&) = delete;
  ~HttpTransfer();

  bool await_ready() const noexcept;
  void await_suspend(std::coroutine_handle<> awaiting) noexcept;
  HttpResponse await_resume();

 private:
  std::shared_ptr<detail::HttpTransferState> state_;
};

class HttpClient {
 public:
  // Starts the transfer at once, on the client of the running engine (made on first
  // use). A request that cannot be sent (no engine, a refused address, a header
  // holding a control character, an unreadable CA file) completes at once with
  // `completed` false and nothing goes out.
  static HttpTransfer Send(HttpRequest request);
  // The running engine's client, or none before the first request.
  static HttpClient* Current();

  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Moves on the transfers whose sockets are ready or whose timer is due, and resumes
  // the tasks whose reply is complete.
  void Pump();
  size_t inFlight() const { return transfers_.size(); }

 private:
  HttpClient();
  HttpTransfer Start(HttpRequest request);
  void Finish(detail::HttpTransferState& state, int result);
  void DropAll();
  void Cancel(detail::HttpTransferState& state);
  // Reads and parses the CA file named by the "trustedCaFile" setting, unless it is
  // the one already loaded; false (with `error`) when it cannot be used.
  bool LoadTrustedCertificates(std::string& error);
  friend class HttpTransfer;

  void* multi_ = nullptr;
  std::unique_ptr<detail::SocketWatch> watch_;
  std::unique_ptr<detail::TrustedCertificates> trusted_;
  std::vector<std::shared_ptr<detail::HttpTransferState>> transfers_;
  std::vector<std::shared_ptr<detail::HttpTransferState>> finished_;
};

}  // namespace engine
