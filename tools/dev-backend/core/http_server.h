#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (never another interface), with TLS or plain.
// Each connection is served on its own thread and carries one request: the reply
// closes it (with `keepAlive`, the connection stays open for the client's next
// request, as most servers do). What to answer is up to the handler: a reply (after
// an optional delay), silence until the client gives up, or a closed connection.
//
// No client can take it down: connections are capped (when every slot is taken the
// one that has waited longest for its request, an idle kept-alive one included, is
// dropped to make room, and when all are being answered a new one is closed at
// once), a request has one deadline for its head and body together (the first also
// for the handshake), a failing accept (out of descriptors)
// backs off instead of spinning, and a worker that cannot be started only costs its
// connection.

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
  bool withoutLength = false;  // no Content-Length: the body ends where the connection does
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
  size_t maximumBodyBytes = 1u << 20;  // a larger body is answered 413
  double requestSeconds = 10.0;        // for the whole request to arrive, and again for the reply to leave
  size_t maximumConnections = 256;     // served at once, each on its own thread
  bool keepAlive = false;              // serve further requests on a connection after a reply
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
    // Under mutex_: its request has not all arrived yet; shut down to make room.
    bool reading = true;
    bool dropped = false;
  };
  void AcceptLoop();
  // Takes one connection off the queue; false when accept failed for want of
  // resources and the loop should back off.
  bool AcceptOne();
  void Admit(int fd);
  void Serve(Connection& connection);
  void Close(Connection& connection);
  // Waits `seconds` or until the server stops; false when it stopped.
  bool Wait(double seconds);
  // Under mutex_.
  void ReapFinished();
  size_t LiveConnections() const;
  bool DropOldestReading();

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
