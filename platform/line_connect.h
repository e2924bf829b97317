#pragma once

#include <string>

namespace platform {

// The door's own connection to a BBS that holds the caller on the other
// end. Each gives a connected stream socket, blocking, close-on-exec, or
// throws Failure with the reason.

// "HOST:PORT": a name or address ("[::1]" for IPv6), a port 1 to 65535.
int ConnectTcp(const std::string& host_port);
// The path of a listening Unix stream socket.
int ConnectUnix(const std::string& path);

// How long a connection may take to be accepted.
inline constexpr int kConnectTimeoutMs = 10000;

}  // namespace platform
