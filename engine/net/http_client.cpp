#include "engine/net/http_client.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/net/request_address.h"
#include "engine/store/checked_file.h"
#include "engine/store/settings.h"
#include "engine/text/utf8.h"

namespace engine {

namespace detail {

struct HttpTransferState {
  HttpClient* client = nullptr;  // set while the transfer runs
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequest request;
  HttpResponse response;
  std::coroutine_handle<> waiter;
  bool finished = false;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // The exchange leaves null behind, so a second call does nothing. The easy handle goes first
  // because it still refers to the header list.
  void ReleaseHandles() {
    if (easy) curl_easy_cleanup(std::exchange(easy, nullptr));
    if (headers) curl_slist_free_all(std::exchange(headers, nullptr));
  }
  ~HttpTransferState() { ReleaseHandles(); }
};

// The sockets libcurl wants watched and when it wants to be called back, told
// through its socket and timer callbacks.
struct SocketWatch {
  using Clock = std::chrono::steady_clock;
  std::vector<pollfd> sockets;  // with the events libcurl waits for
  std::vector<pollfd> polled;   // this frame's copy: acting on one socket may change `sockets`
  bool timerArmed = false;
  Clock::time_point timerDue;

  static int OnSocket(CURL*, curl_socket_t fd, int what, void* user, void*) {
    auto& watch = *static_cast<SocketWatch*>(user);
    auto it = std::find_if(watch.sockets.begin(), watch.sockets.end(), [fd](const pollfd& p) { return p.fd == fd; });
    if (what == CURL_POLL_REMOVE) {
      if (it != watch.sockets.end()) watch.sockets.erase(it);
      return 0;
    }
    short events = static_cast<short>(((what & CURL_POLL_IN) ? POLLIN : 0) | ((what & CURL_POLL_OUT) ? POLLOUT : 0));
    if (it != watch.sockets.end()) it->events = events;
    else watch.sockets.push_back({fd, events, 0});
    return 0;
  }

  static int OnTimer(CURLM*, long milliseconds, void* user) {
    auto& watch = *static_cast<SocketWatch*>(user);
    watch.timerArmed = milliseconds >= 0;
    if (watch.timerArmed) watch.timerDue = Clock::now() + std::chrono::milliseconds(milliseconds);
    return 0;
  }
};

// The extra CA certificates of the "trustedCaFile" setting, parsed once.
struct TrustedCertificates {
  std::string file;   // the setting's value they were read for (at first none)
  std::string error;  // why that file cannot be used; empty when it can
  std::vector<X509*> certificates;

  void Clear() {
    for (X509* certificate : certificates) X509_free(certificate);
    certificates.clear();
    error.clear();
  }
  ~TrustedCertificates() { Clear(); }
};

}  // namespace detail

namespace {

using detail::HttpTransferState;

// Empty before the first Send and again after the engine's shutdown hook has run.
std::unique_ptr<HttpClient>& TheClient() {
  static std::unique_ptr<HttpClient> client;
  return client;
}

// Makes a state that is already finished, so co_await returns the error at once without
// suspending.
std::shared_ptr<HttpTransferState> Failed(std::string error) {
  auto state = std::make_shared<HttpTransferState>();
  state->finished = true;
  state->response.error = std::move(error);
  return state;
}

// libcurl calls this once for each piece of the body. The limit is checked before appending, so
// the stored body never exceeds it; tooLarge lets Finish tell this abort from other write errors.
size_t ReceiveBody(char* data, size_t size, size_t count, void* user) {
  auto& state = *static_cast<HttpTransferState*>(user);
  size_t bytes = size * count;
  if (state.response.body.size() + bytes > kMaximumReplyBytes) {
    state.tooLarge = true;
    return 0;  // makes the transfer fail
  }
  state.response.body.append(data, bytes);
  return bytes;
}

// Adds the extra trusted CA certificates to the connection's store, next to the
// system's (which libcurl has already loaded).
CURLcode AddTrustedCertificates(CURL*, void* sslContext, void* user) {
  const auto& trusted = *static_cast<const detail::TrustedCertificates*>(user);
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  // A certificate the store holds already is refused harmlessly.
  for (X509* certificate : trusted.certificates) X509_STORE_add_cert(store, certificate);
  ERR_clear_error();
  return trusted.certificates.empty() ? CURLE_SSL_CACERT_BADFILE : CURLE_OK;
}

std::vector<X509*> ParseCertificates(const std::string& pem) {
  std::vector<X509*> certificates;
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) certificates.push_back(certificate);
  BIO_free(bio);
  ERR_clear_error();
  return certificates;
}

// The certificate directory libcurl was built with, when the system has one.
const char* SystemCertificateDirectory() {
  // Worked out once; the static string keeps the returned pointer valid.
  static const std::string directory = [] {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    std::error_code ec;
    if (info && info->capath && std::filesystem::is_directory(info->capath, ec)) return std::string(info->capath);
    return std::string();
  }();
  return directory.empty() ? nullptr : directory.c_str();
}

std::string HeaderLine(const HttpHeader& header) {
  // "Name;" is libcurl's way of sending a header with an empty value ("Name:" would
  // remove the header instead).
  return header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
}

}  // namespace

HttpTransfer::~HttpTransfer() {
  // The state is null after a move, and its client is null once the transfer has finished or was
  // dropped; in both cases there is nothing to cancel.
  if (state_ && state_->client) state_->client->Cancel(*state_);
}

bool HttpTransfer::await_ready() const noexcept { return state_->finished; }

// Only stores the handle; Pump resumes it after the transfer has finished.
void HttpTransfer::await_suspend(std::coroutine_handle<> awaiting) noexcept { state_->waiter = awaiting; }

// Moves the reply out, so a transfer can be awaited only once.
HttpResponse HttpTransfer::await_resume() { return std::move(state_->response); }

HttpClient::HttpClient()
    : watch_(std::make_unique<detail::SocketWatch>()), trusted_(std::make_unique<detail::TrustedCertificates>()) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  auto* multi = curl_multi_init();
  multi_ = multi;
  curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &detail::SocketWatch::OnSocket);
  curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, watch_.get());
  curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &detail::SocketWatch::OnTimer);
  curl_multi_setopt(multi, CURLMOPT_TIMERDATA, watch_.get());
}

bool HttpClient::LoadTrustedCertificates(std::string& error) {
  detail::TrustedCertificates& trusted = *trusted_;
  std::string file = AppSettings().GetString("trustedCaFile");
  if (file != trusted.file) {
    trusted.Clear();
    trusted.file = file;
    std::string pem;
    std::string readError;
    if (file.empty()) {
      // Only the system's certificates.
    } else if (!ReadWholeFile(file, pem, &readError, FileCap::kCertificates)) {
      trusted.error = "the trusted CA file cannot be read: " + readError;
    } else {
      trusted.certificates = ParseCertificates(pem);
      if (trusted.certificates.empty()) trusted.error = "the trusted CA file '" + file + "' holds no PEM certificate";
    }
  }
  error = trusted.error;
  return error.empty();
}

HttpClient::~HttpClient() {
  // The easy handles must leave the multi handle before it is cleaned up.
  DropAll();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient* HttpClient::Current() { return TheClient().get(); }

HttpTransfer HttpClient::Send(HttpRequest request) {
  if (!Engine::Exists()) return HttpTransfer(Failed("no engine is running"));
  auto& client = TheClient();
  if (!client) {
    client.reset(new HttpClient());
    Engine& engine = Engine::Current();
    int hook = engine.AddPhaseHook(FramePhase::Input, [] {
      if (auto& c = TheClient()) c->Pump();
    });
    // The phase hook goes before the client. Resetting the client drops its pending transfers, and
    // a later Send builds a new client with new hooks.
    engine.AddShutdownHook([&engine, hook] {
      engine.RemovePhaseHook(hook);
      TheClient().reset();
    });
  }
  return client->Start(std::move(request));
}

HttpTransfer HttpClient::Start(HttpRequest request) {
  AddressCheck address = CheckRequestAddress(request.url);
  if (!address.allowed) return HttpTransfer(Failed(address.error));
  for (const HttpHeader& header : request.headers) {
    if (header.name.empty() || HasControlCharacter(header.name) || HasControlCharacter(header.value))
      return HttpTransfer(Failed("the header \"" + (HasControlCharacter(header.name) ? std::string("?") : header.name) +
                                 "\" is empty or holds a control character; nothing was sent"));
  }
  bool withBody = request.method == "POST" || request.method == "PUT";
  if (!withBody && request.method != "GET") return HttpTransfer(Failed("unsupported method " + request.method));

  std::string caError;
  if (!LoadTrustedCertificates(caError)) return HttpTransfer(Failed(caError));

  auto state = std::make_shared<HttpTransferState>();
  state->request = std::move(request);
  const HttpRequest& r = state->request;
  CURL* easy = curl_easy_init();
  if (!easy) return HttpTransfer(Failed("cannot create a transfer"));
  state->easy = easy;
  for (const HttpHeader& header : r.headers) state->headers = curl_slist_append(state->headers, HeaderLine(header).c_str());
  // No "Expect: 100-continue" round trip before larger bodies.
  state->headers = curl_slist_append(state->headers, "Expect:");

  curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, address.https ? "https" : "http");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // A connection of its own, closed after the reply: never one that the server may
  // have closed meanwhile, which libcurl would answer by sending the request again.
  curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(std::max(1, r.timeoutSeconds)));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, state->headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, ReceiveBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, state.get());
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaximumReplyBytes));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state->errorText);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, state.get());
  if (!address.https) curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");  // loopback never goes through a proxy
  if (withBody) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
    if (r.method == "PUT") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  if (const char* directory = SystemCertificateDirectory()) {
    // The system's hashed certificate directory is read lazily, one certificate per
    // look-up; loading the whole bundle file instead would stall the main loop for
    // tens of milliseconds at every new connection.
    curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(easy, CURLOPT_CAPATH, directory);
  }
  if (!trusted_->certificates.empty()) {
    // The shared certificate cache would keep the extra CA after the setting changed.
    curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, AddTrustedCertificates);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, trusted_.get());
  }
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK)
    return HttpTransfer(Failed("cannot start the transfer"));
  state->client = this;
  transfers_.push_back(state);
  return HttpTransfer(state);
}

void HttpClient::Pump() {
  if (transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  detail::SocketWatch& watch = *watch_;
  int running = 0;
  if (!watch.sockets.empty()) {
    watch.polled = watch.sockets;
    if (::poll(watch.polled.data(), watch.polled.size(), 0) > 0) {
      for (const pollfd& socket : watch.polled) {
        if (!socket.revents) continue;
        int events = 0;
        if (socket.revents & (POLLIN | POLLHUP)) events |= CURL_CSELECT_IN;
        if (socket.revents & POLLOUT) events |= CURL_CSELECT_OUT;
        if (socket.revents & (POLLERR | POLLNVAL)) events |= CURL_CSELECT_ERR;
        curl_multi_socket_action(multi, socket.fd, events, &running);
      }
    }
  }
  if (watch.timerArmed && detail::SocketWatch::Clock::now() >= watch.timerDue) {
    watch.timerArmed = false;
    curl_multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &running);
  }
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    HttpTransferState* state = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &state);
    if (state) Finish(*state, message->data.result);
  }
  // Resume only after libcurl is done with its list: a resumed task may start or
  // cancel other transfers.
  std::vector<std::shared_ptr<HttpTransferState>> done;
  done.swap(finished_);
  for (auto& state : done)
    if (auto waiter = std::exchange(state->waiter, {})) waiter.resume();
}

// Records the outcome, then detaches the transfer and moves it to finished_ for Pump to resume.
// The status and error must be read before the handles are released.
void HttpClient::Finish(HttpTransferState& state, int result) {
  auto code = static_cast<CURLcode>(result);
  HttpResponse& response = state.response;
  curl_easy_getinfo(state.easy, CURLINFO_RESPONSE_CODE, &response.status);
  // Any status counts as completed: a 404 with its page arrives here as CURLE_OK.
  if (code == CURLE_OK) {
    response.completed = true;
  } else if (state.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    response.error = "the reply is larger than 16 MiB";
  } else {
    response.error = state.errorText[0] ? state.errorText : curl_easy_strerror(code);
  }
  // A failed transfer may have received part of a body, which is not passed on.
  if (!response.completed) response.body.clear();
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), state.easy);
  state.ReleaseHandles();
  state.client = nullptr;
  state.finished = true;
  auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& s) { return s.get() == &state; });
  if (it != transfers_.end()) {
    finished_.push_back(std::move(*it));
    transfers_.erase(it);
  }
}

// Called from the awaitable's destructor, whose own reference keeps the state alive while the list
// entry is erased. The waiter is cleared because its coroutine frame may be going away.
void HttpClient::Cancel(HttpTransferState& state) {
  if (state.easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), state.easy);
  state.ReleaseHandles();
  state.client = nullptr;
  state.waiter = {};
  std::erase_if(transfers_, [&](const auto& s) { return s.get() == &state; });
}

void HttpClient::DropAll() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& state : transfers_) {
    if (state->easy) curl_multi_remove_handle(multi, state->easy);
    state->ReleaseHandles();
    // With no client set, an awaitable destroyed later does not call back into a client that is
    // gone.
    state->client = nullptr;
    state->waiter = {};
  }
  transfers_.clear();
  for (auto& state : finished_) state->waiter = {};
  finished_.clear();
}

}  // namespace engine
