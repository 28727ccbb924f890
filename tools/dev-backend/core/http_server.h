#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (never another interface), with TLS or plain.
// Each connection is served on its own thread and carries one request: the reply
// closes it (with `keepAlive`, the connection stays open for the client's next
// request, as most servers do). What to answer is up to the handler: a reply (after an optional
// delay), silence until the client gives up, or a closed connection.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/dev-backend/core/raw_request.h"

namespace devbackend {

class TlsContext;

struct HttpReply {
  int status = 200;
  std::string body;  // sent as application/json
  std::vector<std::pair<std::string, std::string>> headers = {};  // further headers
};

struct ServerAction {
  enum class Kind { Reply, Hang, Close };
  Kind kind = Kind::Reply;
  double delaySeconds = 0.0;  // before the reply or the close
  HttpReply reply;
};

using RequestHandler = std::function<ServerAction(const RawRequest&)>;

struct ServerOptions {
  int port = 0;                      // 0: any free port
  std::shared_ptr<TlsContext> tls;   // none: plain http
  size_t maximumBodyBytes = 16u << 20;
  int idleSeconds = 30;              // a client that sends nothing for this long is dropped
  bool keepAlive = false;            // serve further requests on a connection after a reply
};

class HttpServer {
 public:
  explicit HttpServer(RequestHandler handler) : handler_(std::move(handler)) {}
  ~HttpServer() { Stop(); }
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  bool Start(const ServerOptions& options, std::string& error);
  // Ends every connection (hanging and delayed ones too) and waits for their threads.
  void Stop();
  int port() const { return port_; }

 private:
  struct Connection {
    int fd = -1;
    std::thread thread;
    std::atomic<bool> done{false};
  };
  void AcceptLoop();
  void Serve(Connection& connection);
  void Close(Connection& connection);
  // Waits `seconds` or until the server stops; false when it stopped.
  bool Wait(double seconds);
  void ReapFinished();

  RequestHandler handler_;
  ServerOptions options_;
  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};  // written at Stop to wake the accept loop
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptThread_;
  std::mutex mutex_;
  std::condition_variable stopped_;
  std::list<Connection> connections_;
};

}  // namespace devbackend
