#include "tools/dev-backend/core/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "tools/dev-backend/core/tls_context.h"

namespace devbackend {
namespace {

constexpr size_t kMaximumHeadBytes = 64 * 1024;

const char* ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

// One connection's byte stream, TLS or plain.
class Stream {
 public:
  Stream(int fd, SSL_CTX* tls) : fd_(fd) {
    if (!tls) return;
    ssl_ = SSL_new(tls);
    if (ssl_) SSL_set_fd(ssl_, fd);
  }
  ~Stream() {
    if (ssl_) SSL_free(ssl_);
    ERR_clear_error();
  }
  bool Handshake() {
    if (!ssl_) return true;
    return SSL_accept(ssl_) == 1;
  }
  // Bytes read, 0 at the end of the stream or on an error.
  size_t Read(char* buffer, size_t size) {
    if (ssl_) {
      int n = SSL_read(ssl_, buffer, static_cast<int>(size));
      return n > 0 ? static_cast<size_t>(n) : 0;
    }
    ssize_t n;
    do n = ::recv(fd_, buffer, size, 0);
    while (n < 0 && errno == EINTR);
    return n > 0 ? static_cast<size_t>(n) : 0;
  }
  bool WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n;
      if (ssl_) n = SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size()));
      else n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) {
        if (!ssl_ && n < 0 && errno == EINTR) continue;
        return false;
      }
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }
  void Finish() {
    if (ssl_) SSL_shutdown(ssl_);
  }

 private:
  int fd_;
  SSL* ssl_ = nullptr;
};

std::string ReplyBytes(const HttpReply& reply, bool keepOpen = false) {
  std::string bytes = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) + "\r\n";
  bytes += "Content-Type: application/json; charset=utf-8\r\n";
  bytes += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  for (const auto& [name, value] : reply.headers) bytes += name + ": " + value + "\r\n";
  bytes += keepOpen ? "\r\n" : "Connection: close\r\n\r\n";
  bytes += reply.body;
  return bytes;
}

enum class ReadResult { Complete, Malformed, TooLarge, Gone };

ReadResult ReadRequest(Stream& stream, size_t maximumBody, RawRequest& request) {
  std::string data;
  char buffer[16 * 1024];
  size_t headEnd;
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
    if (data.size() > kMaximumHeadBytes) return ReadResult::TooLarge;
    size_t n = stream.Read(buffer, sizeof buffer);
    if (n == 0) return ReadResult::Gone;
    data.append(buffer, n);
  }
  if (headEnd > kMaximumHeadBytes) return ReadResult::TooLarge;
  std::string error;
  if (!ParseRequestHead(std::string_view(data).substr(0, headEnd), request, error)) return ReadResult::Malformed;
  if (request.Header("Transfer-Encoding")) return ReadResult::Malformed;
  size_t length = 0;
  if (auto declared = request.Header("Content-Length")) {
    if (declared->empty() || declared->find_first_not_of("0123456789") != std::string::npos)
      return ReadResult::Malformed;
    errno = 0;
    unsigned long long value = std::strtoull(declared->c_str(), nullptr, 10);
    if (errno != 0) return ReadResult::TooLarge;
    if (value > maximumBody) return ReadResult::TooLarge;
    length = static_cast<size_t>(value);
  }
  request.body = data.substr(headEnd + 4);
  while (request.body.size() < length) {
    size_t n = stream.Read(buffer, std::min(sizeof buffer, length - request.body.size()));
    if (n == 0) return ReadResult::Gone;
    request.body.append(buffer, n);
  }
  if (request.body.size() > length) request.body.resize(length);
  return ReadResult::Complete;
}

}  // namespace

bool HttpServer::Start(const ServerOptions& options, std::string& error) {
  // A client that goes away mid-reply must not end the whole process.
  std::signal(SIGPIPE, SIG_IGN);
  options_ = options;
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) {
    error = std::string("cannot create a socket: ") + std::strerror(errno);
    return false;
  }
  int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only, by design
  address.sin_port = htons(static_cast<uint16_t>(options.port));
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 64) != 0) {
    error = "cannot listen on 127.0.0.1:" + std::to_string(options.port) + ": " + std::strerror(errno);
    ::close(listenFd_);
    listenFd_ = -1;
    return false;
  }
  socklen_t length = sizeof address;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  if (::pipe2(wakeFds_, O_CLOEXEC) != 0) {
    error = std::string("cannot create a pipe: ") + std::strerror(errno);
    ::close(listenFd_);
    listenFd_ = -1;
    return false;
  }
  stopping_ = false;
  acceptThread_ = std::thread([this] { AcceptLoop(); });
  return true;
}

void HttpServer::Stop() {
  if (listenFd_ < 0) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (Connection& c : connections_)
      if (c.fd >= 0) ::shutdown(c.fd, SHUT_RDWR);
  }
  stopped_.notify_all();
  char wake = 1;
  [[maybe_unused]] ssize_t written = ::write(wakeFds_[1], &wake, 1);
  if (acceptThread_.joinable()) acceptThread_.join();
  for (Connection& c : connections_)
    if (c.thread.joinable()) c.thread.join();
  connections_.clear();
  ::close(listenFd_);
  listenFd_ = -1;
  ::close(wakeFds_[0]);
  ::close(wakeFds_[1]);
}

void HttpServer::AcceptLoop() {
  int yes = 1;
  while (!stopping_) {
    pollfd waiting[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    if (::poll(waiting, 2, -1) <= 0 || waiting[1].revents) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    timeval idle{options_.idleSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &idle, sizeof idle);
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    std::lock_guard lock(mutex_);
    ReapFinished();
    if (stopping_) {
      ::close(fd);
      break;
    }
    Connection& connection = connections_.emplace_back();
    connection.fd = fd;
    connection.thread = std::thread([this, &connection] {
      Serve(connection);
      Close(connection);
    });
  }
}

void HttpServer::ReapFinished() {
  for (auto it = connections_.begin(); it != connections_.end();) {
    if (it->done) {
      it->thread.join();
      it = connections_.erase(it);
    } else {
      ++it;
    }
  }
}

void HttpServer::Close(Connection& connection) {
  std::lock_guard lock(mutex_);
  ::close(connection.fd);
  connection.fd = -1;
  connection.done = true;
}

bool HttpServer::Wait(double seconds) {
  std::unique_lock lock(mutex_);
  return !stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_.load(); });
}

void HttpServer::Serve(Connection& connection) {
  Stream stream(connection.fd, options_.tls ? options_.tls->context() : nullptr);
  if (!stream.Handshake()) return;
  for (;;) {
    RawRequest request;
    switch (ReadRequest(stream, options_.maximumBodyBytes, request)) {
      case ReadResult::Complete: break;
      case ReadResult::Gone: return;
      case ReadResult::Malformed:
        stream.WriteAll(ReplyBytes({400, R"({"errorCode":"BadRequest"})"}));
        stream.Finish();
        return;
      case ReadResult::TooLarge:
        stream.WriteAll(ReplyBytes({413, R"({"errorCode":"TooLarge"})"}));
        stream.Finish();
        return;
    }
    ServerAction action = handler_(request);
    if (action.delaySeconds > 0 && !Wait(action.delaySeconds)) return;
    switch (action.kind) {
      case ServerAction::Kind::Reply: {
        std::optional<std::string> asked = request.Header("Connection");
        bool keepOpen = options_.keepAlive && !stopping_ && !(asked && *asked == "close");
        if (!stream.WriteAll(ReplyBytes(action.reply, keepOpen)) || !keepOpen) break;
        continue;  // the next request on this connection
      }
      case ServerAction::Kind::Close:
        return;  // no reply, no TLS close: the connection just drops
      case ServerAction::Kind::Hang: {
        // Silent until the client gives up (or the server stops).
        char sink[4096];
        while (!stopping_) {
          pollfd waiting{connection.fd, POLLIN, 0};
          int ready = ::poll(&waiting, 1, 50);
          if (ready > 0 && ::recv(connection.fd, sink, sizeof sink, 0) <= 0) return;
        }
        return;
      }
    }
    stream.Finish();
    return;
  }
}

}  // namespace devbackend
