#include "tests/support/test_backend.h"

#include <stdexcept>

#include "engine/store/settings.h"
#include "tests/support/test_certificates.h"
#include "tools/dev-backend/core/tls_context.h"

namespace test {
namespace {

// The backend takes the same secrets as the program under test, so the settings must be loaded
// before a TestBackend is built.
devbackend::BackendConfig ConfigFromSettings() {
  devbackend::BackendConfig config;
  config.secrets = {engine::AppSettings().GetString("coinPassPhrase"), engine::AppSettings().GetString("coinSalt")};
  return config;
}

}  // namespace

TestBackend::TestBackend(bool tls) : tls_(tls), store_(":memory:"), service_(store_, ConfigFromSettings()) {
  if (!store_.ok()) throw std::runtime_error(store_.error());
  Start();
}

TestBackend::~TestBackend() { Stop(); }

std::string TestBackend::baseUrl() const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

void TestBackend::Start() {
  if (server_) return;
  devbackend::ServerOptions options;
  options.port = port_;
  options.keepAlive = keepAlive_;
  std::string error;
  if (tls_) {
    const TestCertificates& certificates = Certificates();
    options.tls = devbackend::TlsContext::FromPem(certificates.serverCertificatePem, certificates.serverKeyPem, error);
    if (!options.tls) throw std::runtime_error(error);
  }
  auto server = std::make_unique<devbackend::HttpServer>([this](const devbackend::RawRequest& r) { return Answer(r); });
  if (!server->Start(options, error)) throw std::runtime_error("test backend: " + error);
  port_ = server->port();
  server_ = std::move(server);
}

void TestBackend::Stop() { server_.reset(); }

void TestBackend::SetKeepAlive(bool keepAlive) {
  keepAlive_ = keepAlive;
  Stop();
  Start();
}

// A positive `times` is used up by one per match, a negative one never runs out, and 0 never
// matches.
void TestBackend::Script(std::string path, Scripted answer, int times) {
  std::lock_guard lock(mutex_);
  scripts_.push_back({std::move(path), std::move(answer), times});
}

void TestBackend::ClearScripts() {
  std::lock_guard lock(mutex_);
  scripts_.clear();
}

// A copy is returned because the server may add requests while the caller is still reading.
std::vector<RecordedRequest> TestBackend::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<RecordedRequest> TestBackend::RequestsTo(std::string_view path) const {
  std::lock_guard lock(mutex_);
  std::vector<RecordedRequest> found;
  for (const RecordedRequest& r : requests_)
    if (r.Path() == path) found.push_back(r);
  return found;
}

size_t TestBackend::requestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

void TestBackend::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

devbackend::ServerAction TestBackend::Answer(const devbackend::RawRequest& request) {
  Scripted answer;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    auto pick = [&](std::string_view path) -> Entry* {
      for (Entry& e : scripts_)
        if (e.times != 0 && e.path == path) return &e;
      return nullptr;
    };
    Entry* entry = pick(request.Path());
    if (!entry) entry = pick("*");
    if (entry) {
      answer = entry->answer;
      if (entry->times > 0) --entry->times;
    }
  }
  devbackend::ServerAction action;
  action.delaySeconds = answer.delaySeconds;
  switch (answer.kind) {
    case Scripted::Kind::Service: action.reply = service_.Handle(request); break;
    case Scripted::Kind::Reply:
      action.reply = {answer.status, std::move(answer.body), std::move(answer.headers), answer.withoutLength};
      break;
    case Scripted::Kind::Hang: action.kind = devbackend::ServerAction::Kind::Hang; break;
    case Scripted::Kind::Close: action.kind = devbackend::ServerAction::Kind::Close; break;
  }
  return action;
}

}  // namespace test
