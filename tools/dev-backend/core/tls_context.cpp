/*
 * Builds OpenSSL server contexts from PEM files or from PEM text in memory. Both factories load a
 * certificate and key, check that they belong together, and pass the context to a TlsContext,
 * which frees it on destruction. On failure they free it themselves, set the error and return
 * null.
 */
#include "tools/dev-backend/core/tls_context.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

namespace devbackend {
namespace {

std::string LibraryError() {
  // Reports the oldest queued error and drops the rest, so that a later failure on this thread
  // does not report a stale one.
  char buffer[256] = {};
  ERR_error_string_n(ERR_get_error(), buffer, sizeof buffer);
  ERR_clear_error();
  return buffer;
}

SSL_CTX* NewServerContext() {
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  if (context) SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
  return context;
}

}  // namespace

std::shared_ptr<TlsContext> TlsContext::FromFiles(const std::string& certificateFile, const std::string& keyFile,
                                                  std::string& error) {
  SSL_CTX* context = NewServerContext();
  // The chain stops at the first failure, so no call gets a null context; SSL_CTX_free below
  // accepts null.
  if (!context || SSL_CTX_use_certificate_chain_file(context, certificateFile.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(context, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_check_private_key(context) != 1) {
    error = "cannot load the certificate '" + certificateFile + "' and key '" + keyFile + "': " + LibraryError();
    SSL_CTX_free(context);
    return nullptr;
  }
  return std::shared_ptr<TlsContext>(new TlsContext(context));
}

std::shared_ptr<TlsContext> TlsContext::FromPem(const std::string& certificatePem, const std::string& keyPem,
                                                std::string& error) {
  SSL_CTX* context = NewServerContext();
  // These BIOs read the caller's strings in place, without a copy, and are freed before the
  // function returns.
  BIO* certificateBio = BIO_new_mem_buf(certificatePem.data(), static_cast<int>(certificatePem.size()));
  BIO* keyBio = BIO_new_mem_buf(keyPem.data(), static_cast<int>(keyPem.size()));
  X509* certificate = PEM_read_bio_X509(certificateBio, nullptr, nullptr, nullptr);
  EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
  bool ok = context && certificate && key && SSL_CTX_use_certificate(context, certificate) == 1 &&
            SSL_CTX_use_PrivateKey(context, key) == 1 && SSL_CTX_check_private_key(context) == 1;
  if (!ok) error = "cannot use the certificate and key: " + LibraryError();
  // The context holds its own references to the certificate and key, so these are released on
  // success too.
  X509_free(certificate);
  EVP_PKEY_free(key);
  BIO_free(certificateBio);
  BIO_free(keyBio);
  if (!ok) {
    SSL_CTX_free(context);
    return nullptr;
  }
  return std::shared_ptr<TlsContext>(new TlsContext(context));
}

TlsContext::~TlsContext() { SSL_CTX_free(context_); }

}  // namespace devbackend
