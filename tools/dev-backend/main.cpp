// dev-backend: the game's REST API on 127.0.0.1 for local play, over TLS with a
// certificate from a local CA (scripts/run makes both on first use), kept in SQLite
// under its own data directory. The pass phrase and salt of the coin payload come
// from the same settings file and environment variables as the game's.

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/atomic_file.h"
#include "engine/store/settings.h"
#include "tools/dev-backend/core/backend_service.h"
#include "tools/dev-backend/core/backend_store.h"
#include "tools/dev-backend/core/http_server.h"
#include "tools/dev-backend/core/tls_context.h"

namespace {

// Set by the signal handler and polled by the loop at the end of main.
std::atomic<bool> g_quit{false};

void OnSignal(int) { g_quit = true; }

constexpr const char* kUsage =
    "usage: dev-backend --data-dir DIR (--cert FILE --key FILE | --plain) [options]\n"
    "  --port N            port on 127.0.0.1 (default 8443; 0 picks a free one)\n"
    "  --port-file FILE    write the port in use to FILE once listening\n"
    "  --settings FILE     settings with coinPassPhrase and coinSalt (default assets/settings.json)\n"
    "  --version-code N    newest version code the version query announces (default: the settings' versionCode)\n"
    "  --force-update N    lowest version code that may go on without updating (default 0)\n";

// An empty string means the option was not given. versionCode is optional instead, because 0 is a
// value the user may pass.
struct Options {
  std::string dataDirectory, certificate, key, portFile, settings;
  int port = 8443;
  bool plain = false;
  std::optional<int> versionCode;
  int forceUpdate = 0;
};

// Accepts a whole decimal number from 0 to 1000000000 and leaves value alone otherwise. "80x"
// fails because parsing stops at the x; a number too large for long is clamped by strtol and fails
// the upper bound, which also keeps the cast to int in range.
bool ParseInt(const char* text, int& value) {
  char* end = nullptr;
  long parsed = std::strtol(text, &end, 10);
  if (!*text || *end || parsed < 0 || parsed > 1000000000) return false;
  value = static_cast<int>(parsed);
  return true;
}

// Creates each missing directory of `path` for the owner only (it will hold device
// ids); directories that exist are left as they are.
bool MakePrivateDirectories(const std::string& path, std::string& error) {
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    std::string prefix = path.substr(0, end);
    if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot create the directory '" + prefix + "': " + std::strerror(errno);
      return false;
    }
    if (end == std::string::npos) break;
  }
  struct stat status{};
  if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    error = "'" + path + "' is not a directory";
    return false;
  }
  return true;
}

// The result is error.empty(), so error must be empty on entry.
bool Parse(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    if (name == "--plain") {
      options.plain = true;
      continue;
    }
    // Every option but --plain takes the next argument, so even an unknown name in last place is
    // reported as needing a value.
    if (i + 1 >= argc) {
      error = name + " needs a value";
      return false;
    }
    const char* value = argv[++i];
    int number = 0;
    if (name == "--data-dir") options.dataDirectory = value;
    else if (name == "--cert") options.certificate = value;
    else if (name == "--key") options.key = value;
    else if (name == "--port-file") options.portFile = value;
    else if (name == "--settings") options.settings = value;
    else if ((name == "--port" || name == "--version-code" || name == "--force-update") && ParseInt(value, number)) {
      if (name == "--port") options.port = number;
      else if (name == "--version-code") options.versionCode = number;
      else options.forceUpdate = number;
    } else {
      error = "unknown option or bad value: " + name + " " + value;
      return false;
    }
  }
  if (options.dataDirectory.empty()) error = "--data-dir is required";
  else if (!options.plain && (options.certificate.empty() || options.key.empty()))
    error = "--cert and --key are required (or --plain)";
  return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!Parse(argc, argv, options, error)) {
    std::fprintf(stderr, "dev-backend: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  engine::Settings settings;
  std::string settingsPath = options.settings.empty() ? std::string(SNAKE_SOURCE_DIR) + "/assets/settings.json"
                                                      : options.settings;
  if (!settings.Load(settingsPath, error)) {
    std::fprintf(stderr, "dev-backend: %s\n", error.c_str());
    return 2;
  }
  devbackend::BackendConfig config;
  config.secrets = {settings.GetString("coinPassPhrase"), settings.GetString("coinSalt")};
  if (config.secrets.passPhrase.empty() || config.secrets.salt.empty()) {
    std::fprintf(stderr, "dev-backend: %s has no coinPassPhrase or coinSalt\n", settingsPath.c_str());
    return 2;
  }
  config.version.versionCode = options.versionCode.value_or(settings.GetInt("versionCode", 1));
  config.version.forceUpdate = options.forceUpdate;

  if (!MakePrivateDirectories(options.dataDirectory, error)) {
    std::fprintf(stderr, "dev-backend: %s\n", error.c_str());
    return 1;
  }
  devbackend::BackendStore store(options.dataDirectory + "/backend.sqlite");
  if (!store.ok()) {
    std::fprintf(stderr, "dev-backend: %s\n", store.error().c_str());
    return 1;
  }
  devbackend::BackendService service(store, config);

  devbackend::ServerOptions serverOptions;
  serverOptions.port = options.port;
  if (!options.plain) {
    serverOptions.tls = devbackend::TlsContext::FromFiles(options.certificate, options.key, error);
    if (!serverOptions.tls) {
      std::fprintf(stderr, "dev-backend: %s\n", error.c_str());
      return 1;
    }
  }
  devbackend::HttpServer server([&service](const devbackend::RawRequest& request) {
    devbackend::ServerAction action;
    action.reply = service.Handle(request);
    // Method, path and status only: headers and bodies carry tokens and payloads.
    std::printf("%s %s -> %d\n", devbackend::EscapedForLog(request.method).c_str(),
                devbackend::EscapedForLog(request.Path()).c_str(), action.reply.status);
    std::fflush(stdout);
    return action;
  });
  if (!server.Start(serverOptions, error)) {
    std::fprintf(stderr, "dev-backend: %s\n", error.c_str());
    return 1;
  }
  if (!options.portFile.empty()) {
    auto written = engine::WriteFileAtomically(options.portFile, std::to_string(server.port()) + "\n", 0600);
    if (!written.ok) {
      std::fprintf(stderr, "dev-backend: cannot write the port file: %s\n", written.error.c_str());
      return 1;
    }
  }
  std::printf("dev-backend listening on %s://127.0.0.1:%d\n", options.plain ? "http" : "https", server.port());
  std::fflush(stdout);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!g_quit) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Stop();
  return 0;
}
