#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// What a look at a descriptor's input found.
enum class ReadOutcome { kData, kNothing, kEnded };

// Reads what is waiting on `fd` into `buffer` without ever blocking, and
// without setting O_NONBLOCK on a description the door may share with its
// parent. kEnded: end of input, a hang-up with nothing left to read, or an
// error. `count` is set for kData.
ReadOutcome ReadWaiting(int fd, char* buffer, std::size_t size, std::size_t& count);

// Writes all of `bytes`, looping on partial writes. On a descriptor that is
// full, waits for room, giving up when it takes no byte for `stall_ms`. Sockets
// are written with MSG_DONTWAIT so that a blocking socket obeys the same
// bound. False when the other end is gone, a write failed, or it stalled.
// A caller's line also gives up once a hang-up or termination signal has
// arrived (`caller_line`), even in a write that blocks.
bool WriteWhole(int fd, std::string_view bytes, int stall_ms, bool is_socket, bool caller_line = false);

// How long a write to the sysop's own terminal or standard streams may find
// no room before they count as gone.
inline constexpr int kSysopWriteStallMs = 5000;

// True when `fd` is an open socket.
bool IsSocket(int fd);

// True when both descriptors are open on one and the same file, device or
// socket.
bool SameFile(int a, int b);

}  // namespace platform
