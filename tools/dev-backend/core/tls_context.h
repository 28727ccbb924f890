/*
 * Owns one OpenSSL server context, built by a factory and shared through shared_ptr.
 */
#pragma once
// The server side of TLS: a certificate chain and its private key.

#include <memory>
#include <string>

// Repeats OpenSSL's own typedef, so that includers need no OpenSSL headers.
typedef struct ssl_ctx_st SSL_CTX;

namespace devbackend {

class TlsContext {
 public:
  static std::shared_ptr<TlsContext> FromFiles(const std::string& certificateFile, const std::string& keyFile,
                                               std::string& error);
  static std::shared_ptr<TlsContext> FromPem(const std::string& certificatePem, const std::string& keyPem,
                                             std::string& error);
  ~TlsContext();
  TlsContext(const TlsContext&) = delete;
  TlsContext& operator=(const TlsContext&) = delete;

  // Still owned by this object: callers must not free it or outlive it.
  SSL_CTX* context() const { return context_; }

 private:
  explicit TlsContext(SSL_CTX* context) : context_(context) {}
  SSL_CTX* context_;
};

}  // namespace devbackend
