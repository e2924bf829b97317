// The three drop files: PCBOARD.SYS's record and the names taken from it,
// DOOR32.SYS and DOOR.SYS as lines, and the choice between them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "door/door32_sys.h"
#include "door/door_sys.h"
#include "door/drop_caller.h"
#include "door/drop_exchange.h"
#include "door/drop_file.h"
#include "door/drop_kind.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  door::DetectDropKind("DROP", bytes);
  door::DropCaller caller;
  std::string problem;
  door::ReadDoor32(bytes, caller, problem);
  door::DropCaller other;
  door::ReadDoorSys(bytes, other, problem);
  if (size >= door::DropFileInfo::kSize) {
    door::DropFileInfo record(bytes.substr(0, door::DropFileInfo::kSize));
    door::DroppedCall call;
    door::DeriveNames(record, call);
    for (unsigned char c : call.name)
      if (c < 32 || c == 127) __builtin_trap();  // a control byte reached a name
    door::DeriveBaudText(record.Field(door::field::kPortSpeed), record.Field(door::field::kConnectSpeed));
  }
  return 0;
}
