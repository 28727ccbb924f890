#include "engine/net/http_client.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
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
  std::string trustedCaPem;
  std::coroutine_handle<> waiter;
  bool finished = false;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  void ReleaseHandles() {
    if (easy) curl_easy_cleanup(std::exchange(easy, nullptr));
    if (headers) curl_slist_free_all(std::exchange(headers, nullptr));
  }
  ~HttpTransferState() { ReleaseHandles(); }
};

}  // namespace detail

namespace {

using detail::HttpTransferState;

std::unique_ptr<HttpClient>& TheClient() {
  static std::unique_ptr<HttpClient> client;
  return client;
}

std::shared_ptr<HttpTransferState> Failed(std::string error) {
  auto state = std::make_shared<HttpTransferState>();
  state->finished = true;
  state->response.error = std::move(error);
  return state;
}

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
  const std::string& pem = static_cast<HttpTransferState*>(user)->trustedCaPem;
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  int added = 0;
  while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
    X509_STORE_add_cert(store, certificate);  // a duplicate is refused harmlessly
    X509_free(certificate);
    ++added;
  }
  BIO_free(bio);
  ERR_clear_error();
  return added > 0 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

bool HoldsCertificate(const std::string& pem) {
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
  bool found = certificate != nullptr;
  X509_free(certificate);
  BIO_free(bio);
  ERR_clear_error();
  return found;
}

// The certificate directory libcurl was built with, when the system has one.
const char* SystemCertificateDirectory() {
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
  if (state_ && state_->client) state_->client->Cancel(*state_);
}

bool HttpTransfer::await_ready() const noexcept { return state_->finished; }

void HttpTransfer::await_suspend(std::coroutine_handle<> awaiting) noexcept { state_->waiter = awaiting; }

HttpResponse HttpTransfer::await_resume() { return std::move(state_->response); }

HttpClient::HttpClient() {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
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

  auto state = std::make_shared<HttpTransferState>();
  std::string caFile = AppSettings().GetString("trustedCaFile");
  if (!caFile.empty()) {
    std::string error;
    if (!ReadWholeFile(caFile, state->trustedCaPem, &error, FileCap::kCertificates))
      return HttpTransfer(Failed("the trusted CA file cannot be read: " + error));
    if (!HoldsCertificate(state->trustedCaPem))
      return HttpTransfer(Failed("the trusted CA file '" + caFile + "' holds no PEM certificate"));
  }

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
  if (!state->trustedCaPem.empty()) {
    // The shared certificate cache would carry the extra CA over to other requests.
    curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, AddTrustedCertificates);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, state.get());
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
  int running = 0;
  curl_multi_perform(multi, &running);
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

void HttpClient::Finish(HttpTransferState& state, int result) {
  auto code = static_cast<CURLcode>(result);
  HttpResponse& response = state.response;
  curl_easy_getinfo(state.easy, CURLINFO_RESPONSE_CODE, &response.status);
  if (code == CURLE_OK) {
    response.completed = true;
  } else if (state.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    response.error = "the reply is larger than 16 MiB";
  } else {
    response.error = state.errorText[0] ? state.errorText : curl_easy_strerror(code);
  }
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
    state->client = nullptr;
    state->waiter = {};
  }
  transfers_.clear();
  for (auto& state : finished_) state->waiter = {};
  finished_.clear();
}

}  // namespace engine
