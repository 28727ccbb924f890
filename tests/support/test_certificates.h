#pragma once
// A throwaway certificate authority and a server certificate it signed for
// 127.0.0.1 and localhost, made once per test process. Trusting caFile() (the
// "trustedCaFile" setting) is what lets the client accept the test backend.

#include <string>

namespace test {

struct TestCertificates {
  std::string caFile;  // PEM of the CA certificate, in a file
  std::string serverCertificatePem;
  std::string serverKeyPem;
};

const TestCertificates& Certificates();

}  // namespace test
