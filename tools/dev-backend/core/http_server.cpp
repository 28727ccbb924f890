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

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "tools/dev-backend/core/tls_context.h"

namespace devbackend {
namespace {

constexpr size_t kMaximumHeadBytes = 64 * 1024;
constexpr int kAcceptBackOffMilliseconds = 50;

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

using Clock = std::chrono::steady_clock;

// Waits until `fd` is ready for `events` (or hung up) or `deadline` has passed; false
// on the deadline.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd waiting{fd, events, 0};
    int ready = ::poll(&waiting, 1, static_cast<int>(std::min<decltype(left)>(left, INT_MAX)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// One connection's byte stream, TLS or plain, on a non-blocking socket: every call
// gives up at the stream's deadline.
class Stream {
 public:
  Stream(int fd, SSL_CTX* tls, Clock::time_point deadline) : fd_(fd), deadline_(deadline) {
    if (!tls) return;
    ssl_ = SSL_new(tls);
    if (ssl_) SSL_set_fd(ssl_, fd);
  }
  ~Stream() {
    if (ssl_) SSL_free(ssl_);
    ERR_clear_error();
  }
  void SetDeadline(Clock::time_point deadline) { deadline_ = deadline; }
  bool Handshake() {
    if (!ssl_) return true;
    for (;;) {
      ERR_clear_error();
      int result = SSL_accept(ssl_);
      if (result == 1) return true;
      if (!WaitForTls(result)) return false;
    }
  }
  // Bytes read, 0 at the end of the stream, on an error or at the deadline.
  size_t Read(char* buffer, size_t size) {
    size = std::min<size_t>(size, INT_MAX);
    for (;;) {
      if (ssl_) {
        ERR_clear_error();
        int n = SSL_read(ssl_, buffer, static_cast<int>(size));
        if (n > 0) return static_cast<size_t>(n);
        if (!WaitForTls(n)) return 0;
        continue;
      }
      ssize_t n = ::recv(fd_, buffer, size, 0);
      if (n >= 0) return static_cast<size_t>(n);
      if (errno == EINTR) continue;
      if ((errno != EAGAIN && errno != EWOULDBLOCK) || !WaitFor(fd_, POLLIN, deadline_)) return 0;
    }
  }
  bool WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      size_t size = std::min<size_t>(bytes.size(), INT_MAX);
      if (ssl_) {
        ERR_clear_error();
        int n = SSL_write(ssl_, bytes.data(), static_cast<int>(size));
        if (n > 0) bytes.remove_prefix(static_cast<size_t>(n));
        else if (!WaitForTls(n)) return false;
        continue;
      }
      ssize_t n = ::send(fd_, bytes.data(), size, MSG_NOSIGNAL);
      if (n > 0) bytes.remove_prefix(static_cast<size_t>(n));
      else if (n < 0 && errno == EINTR) continue;
      else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || !WaitFor(fd_, POLLOUT, deadline_)) return false;
    }
    return true;
  }
  void Finish() {
    if (ssl_) SSL_shutdown(ssl_);  // one try: the close notify, without waiting for the peer's
  }

 private:
  // After a TLS call returned `result`: waits for what it needs; false when it failed.
  bool WaitForTls(int result) {
    switch (SSL_get_error(ssl_, result)) {
      case SSL_ERROR_WANT_READ: return WaitFor(fd_, POLLIN, deadline_);
      case SSL_ERROR_WANT_WRITE: return WaitFor(fd_, POLLOUT, deadline_);
      default: return false;
    }
  }

  int fd_;
  Clock::time_point deadline_;
  SSL* ssl_ = nullptr;
};

// The head and then the body as it is, without copying it behind the head. Without
// `keepOpen` the connection closes after it.
bool SendReply(Stream& stream, const HttpReply& reply, bool keepOpen) {
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) + "\r\n";
  head += "Content-Type: application/json; charset=utf-8\r\n";
  if (!reply.withoutLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
  head += keepOpen ? "\r\n" : "Connection: close\r\n\r\n";
  return stream.WriteAll(head) && stream.WriteAll(reply.body);
}

// Serve answers Malformed with 400 and TooLarge with 413, and sends nothing for Gone.
enum class ReadResult { Complete, Malformed, TooLarge, Gone };

// Reads the head and the body straight into the buffer that becomes the body: the
// bytes are not copied again on the way.
ReadResult ReadRequest(Stream& stream, size_t maximumBody, RawRequest& request) {
  constexpr size_t kChunk = 16 * 1024;
  std::string data;
  size_t headEnd, scanned = 0;
  while ((headEnd = data.find("\r\n\r\n", scanned)) == std::string::npos) {
    if (data.size() > kMaximumHeadBytes) return ReadResult::TooLarge;
    scanned = data.size() < 3 ? 0 : data.size() - 3;
    size_t had = data.size();
    data.resize(had + kChunk);
    size_t n = stream.Read(data.data() + had, kChunk);
    data.resize(had + n);
    if (n == 0) return ReadResult::Gone;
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
  data.erase(0, headEnd + 4);
  size_t have = std::min(data.size(), length);
  data.resize(length);
  while (have < length) {
    size_t n = stream.Read(data.data() + have, length - have);
    if (n == 0) return ReadResult::Gone;
    have += n;
  }
  request.body = std::move(data);
  return ReadResult::Complete;
}

}  // namespace

bool HttpServer::Start(const ServerOptions& options, std::string& error) {
  // A client that goes away mid-reply must not end the whole process.
  std::signal(SIGPIPE, SIG_IGN);
  options_ = options;
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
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
  // Makes a second Stop, or one without a successful Start, do nothing.
  if (listenFd_ < 0) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Shutting down wakes threads blocked on their sockets, while closing is left to Close. The
    // lock keeps a descriptor from being closed, and its number reused, between the test and the
    // call.
    for (Connection& c : connections_)
      if (c.fd >= 0) ::shutdown(c.fd, SHUT_RDWR);
  }
  stopped_.notify_all();
  char wake = 1;
  // Wakes the poll in AcceptLoop, which has no timeout. The byte is never read, so the pipe stays
  // readable until the loop has ended.
  [[maybe_unused]] ssize_t written = ::write(wakeFds_[1], &wake, 1);
  if (acceptThread_.joinable()) acceptThread_.join();
  // The accept thread is gone by now, so nothing else changes the list. The mutex must not be held
  // here, because the threads need it in Close to finish.
  for (Connection& c : connections_)
    if (c.thread.joinable()) c.thread.join();
  connections_.clear();
  ::close(listenFd_);
  listenFd_ = -1;
  ::close(wakeFds_[0]);
  ::close(wakeFds_[1]);
}

void HttpServer::AcceptLoop() {
  bool backingOff = false;
  Clock::time_point lastReport{};
  while (!stopping_) {
    if (backingOff) {
      // The connection still queued keeps the listening socket readable, so only the
      // wake-up is watched for a while.
      pollfd wake{wakeFds_[0], POLLIN, 0};
      ::poll(&wake, 1, kAcceptBackOffMilliseconds);
      backingOff = false;
      continue;
    }
    pollfd waiting[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    if (::poll(waiting, 2, -1) <= 0 || waiting[1].revents) continue;
    if (AcceptOne()) continue;
    backingOff = true;
    if (Clock::now() - lastReport > std::chrono::seconds(5)) {
      lastReport = Clock::now();
      std::fprintf(stderr, "dev-backend: cannot accept a connection (%s); backing off\n", std::strerror(errno));
    }
  }
}

bool HttpServer::AcceptOne() {
  int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (fd >= 0) {
    Admit(fd);
    return true;
  }
  // Anything else is a lack of descriptors or memory: the next try comes after a pause.
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED || errno == EPROTO;
}

void HttpServer::Admit(int fd) {
  int yes = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  std::lock_guard lock(mutex_);
  ReapFinished();
  if (stopping_ || (LiveConnections() >= options_.maximumConnections && !DropOldestReading())) {
    ::close(fd);  // every slot is being answered: refused at once
    return;
  }
  Connection& connection = connections_.emplace_back();
  connection.fd = fd;
  try {
    connection.thread = std::thread([this, &connection] {
      Serve(connection);
      Close(connection);
    });
  } catch (const std::system_error& e) {
    std::fprintf(stderr, "dev-backend: cannot start a worker (%s); the connection is closed\n", e.what());
    ::close(fd);
    connections_.pop_back();
  }
}

// The caller holds mutex_. Joining cannot deadlock, since done is set under that mutex in Close
// and the thread does not take it again.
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

size_t HttpServer::LiveConnections() const {
  size_t live = 0;
  for (const Connection& c : connections_) live += !c.done && !c.dropped;
  return live;
}

bool HttpServer::DropOldestReading() {
  for (Connection& c : connections_) {  // in the order they came
    if (c.done || c.dropped || !c.reading || c.fd < 0) continue;
    ::shutdown(c.fd, SHUT_RDWR);  // its worker wakes, reads the end and leaves
    c.dropped = true;
    return true;
  }
  return false;
}

// Runs after Serve has returned, so the Stream is destroyed before its descriptor is closed.
void HttpServer::Close(Connection& connection) {
  std::lock_guard lock(mutex_);
  ::close(connection.fd);
  connection.fd = -1;
  connection.done = true;
}

// True when the full time has passed, false when the server is stopping. The predicate also
// catches a stop that came before the wait began.
bool HttpServer::Wait(double seconds) {
  std::unique_lock lock(mutex_);
  return !stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_.load(); });
}

void HttpServer::Serve(Connection& connection) {
  auto requestTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options_.requestSeconds));
  Stream stream(connection.fd, options_.tls ? options_.tls->context() : nullptr, Clock::now() + requestTime);
  if (!stream.Handshake()) return;
  // The reply gets its own time to leave, from when it is ready.
  auto reply = [&](const HttpReply& answer, bool keepOpen) {
    stream.SetDeadline(Clock::now() + requestTime);
    bool sent = SendReply(stream, answer, keepOpen);
    if (!keepOpen) stream.Finish();
    return sent;
  };
  for (bool first = true;; first = false) {
    if (!first) {
      // A kept-alive connection waits for its next request as a new one does.
      std::lock_guard lock(mutex_);
      if (connection.dropped || stopping_) return;
      connection.reading = true;
      stream.SetDeadline(Clock::now() + requestTime);
    }
    RawRequest request;
    ReadResult read = ReadRequest(stream, options_.maximumBodyBytes, request);
    {
      std::lock_guard lock(mutex_);
      if (connection.dropped) return;
      connection.reading = false;
    }
    switch (read) {
      case ReadResult::Complete: break;
      case ReadResult::Gone: return;
      case ReadResult::Malformed:
        reply({400, R"({"errorCode":"BadRequest"})"}, false);
        return;
      case ReadResult::TooLarge:
        reply({413, R"({"errorCode":"TooLarge"})"}, false);
        return;
    }
    ServerAction action = handler_(request);
    if (action.delaySeconds > 0 && !Wait(action.delaySeconds)) return;
    switch (action.kind) {
      case ServerAction::Kind::Reply: {
        std::optional<std::string> asked = request.Header("Connection");
        bool keepOpen = options_.keepAlive && !stopping_ && !(asked && *asked == "close");
        if (reply(action.reply, keepOpen) && keepOpen) continue;  // the next request on this connection
        return;
      }
      case ServerAction::Kind::Close:
        return;  // no reply, no TLS close: the connection just drops
      case ServerAction::Kind::Hang: {
        // Silent until the client gives up (or the server stops).
        char sink[4096];
        while (!stopping_) {
          pollfd waiting{connection.fd, POLLIN, 0};
          if (::poll(&waiting, 1, 50) <= 0) continue;
          ssize_t n = ::recv(connection.fd, sink, sizeof sink, 0);
          if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return;
        }
        return;
      }
    }
    return;
  }
}

}  // namespace devbackend
