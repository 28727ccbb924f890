#pragma once
// Plain TCP on 127.0.0.1, byte by byte: what a client of the local backend can send.

#include <string>

namespace test {

// A connected socket, or -1.
int Connect(int port);
// Sends `bytes` on a new connection, ends the sending side and answers everything
// that came back until the server closed; "no connection" when none was made.
std::string Exchange(int port, const std::string& bytes);
// True when the peer has closed or reset `fd` (without waiting).
bool ClosedByPeer(int fd);

}  // namespace test
