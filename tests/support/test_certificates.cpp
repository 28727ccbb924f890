/*
 * Builds a throwaway P-256 root and a server certificate signed by it with OpenSSL, all in memory,
 * and writes only the root's certificate to a PEM file in the temporary directory. Certificates()
 * triggers the work on its first call and afterwards returns the same object. MakeAll makes the
 * root first, because the server certificate takes its issuer name, key identifier and signature
 * from it. The root's private key exists only inside MakeAll and is freed when that returns, so
 * nothing more can be signed with it. A failed step that Require checks throws a runtime_error
 * naming the step.
 */
#include "tests/support/test_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unistd.h>

#include "engine/store/atomic_file.h"

namespace test {
namespace {

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
  void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Certificate = std::unique_ptr<X509, CertificateDeleter>;

void Require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("making the test certificates failed at ") + what);
}

// The context carries both certificates because the key identifiers are computed from them: "hash"
// reads the subject's own public key, and "keyid:always" copies the issuer's subject key
// identifier, which the issuer must therefore already have.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  Require(extension != nullptr, "an extension");
  // X509_add_ext appends a copy (-1 means at the end), so the extension made here is still owned
  // here and is freed next.
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

// A null issuer makes a self-signed certificate: the signer is then the certificate itself, and
// the caller passes the same key as subject and issuer key.
Certificate Make(const char* commonName, EVP_PKEY* subjectKey, X509* issuer, EVP_PKEY* issuerKey, long serial,
                 bool authority) {
  Certificate certificate(X509_new());
  // X.509 counts versions from zero, so 2 is version 3, the one that allows extensions.
  X509_set_version(certificate.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
  // Valid from an hour ago, so a clock slightly behind still accepts it, until seven days ahead.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 7L * 24 * 3600);
  X509_set_pubkey(certificate.get(), subjectKey);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  X509* signer = issuer ? issuer : certificate.get();
  X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer));
  if (authority) {
    AddExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(certificate.get(), signer, NID_subject_key_identifier, "hash");
  } else {
    AddExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(certificate.get(), signer, NID_key_usage, "critical,digitalSignature");
    AddExtension(certificate.get(), signer, NID_ext_key_usage, "serverAuth");
    AddExtension(certificate.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    AddExtension(certificate.get(), signer, NID_authority_key_identifier, "keyid:always");
  }
  // Signing comes last because the signature covers every field and extension set above. X509_sign
  // returns the signature's size, or 0 on failure.
  Require(X509_sign(certificate.get(), issuerKey, EVP_sha256()) > 0, "signing");
  return certificate;
}

std::string Pem(X509* certificate) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, certificate);
  char* data = nullptr;
  // The pointer refers to the BIO's own buffer, so the text is copied out before BIO_free.
  long size = BIO_get_mem_data(bio, &data);
  std::string text(data, static_cast<size_t>(size));
  BIO_free(bio);
  return text;
}

std::string Pem(EVP_PKEY* key) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
  char* data = nullptr;
  long size = BIO_get_mem_data(bio, &data);
  std::string text(data, static_cast<size_t>(size));
  BIO_free(bio);
  return text;
}

TestCertificates MakeAll() {
  Key caKey(EVP_EC_gen("P-256"));
  Key serverKey(EVP_EC_gen("P-256"));
  Require(caKey && serverKey, "key generation");
  Certificate ca = Make("Snake Arena Test CA", caKey.get(), nullptr, caKey.get(), 1, true);
  Certificate server = Make("127.0.0.1", serverKey.get(), ca.get(), caKey.get(), 2, false);
  TestCertificates made;
  // The process id in the name keeps test processes that run at the same time from overwriting
  // each other's file.
  made.caFile = (std::filesystem::temp_directory_path() / ("snake-test-ca-" + std::to_string(getpid()) + ".pem")).string();
  auto written = engine::WriteFileAtomically(made.caFile, Pem(ca.get()), 0644);
  Require(written.ok, "writing the CA file");
  made.serverCertificatePem = Pem(server.get());
  made.serverKeyPem = Pem(serverKey.get());
  return made;
}

}  // namespace

const TestCertificates& Certificates() {
  static const TestCertificates made = [] {
    TestCertificates m = MakeAll();
    // A handler for atexit cannot capture, so the path is a static. It is constructed before the
    // handler is registered, and is therefore destroyed only after the handler has run.
    static std::string file = m.caFile;
    std::atexit([] { std::remove(file.c_str()); });
    return m;
  }();
  return made;
}

}  // namespace test
