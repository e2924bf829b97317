/*
 * Checks the detected kind against a table of paths and contents, printing the pair that failed.
 */
#include "door/drop_kind.h"

#include <gtest/gtest.h>

#include "tests/door_harness.h"

namespace door {
namespace {

TEST(DropKindTest, ByNameInAnyCaseElseByContent) {
  const std::string pcboard = testing_support::DropFileFields{}.Bytes();
  struct Case {
    std::string path, bytes;
    DropKind kind;
  };
  // A known name wins even over contents of another kind, as with door32.sys holding a PCBOARD.SYS
  // record. The name has to match whole: door32.sys.bak does not, and its empty contents give no
  // lines, so it falls to the last kind.
  const Case cases[] = {
      {"/bbs/node1/DOOR32.SYS", "", DropKind::kDoor32},
      {"door32.sys", pcboard, DropKind::kDoor32},
      {"/bbs/node1/Door.Sys", "", DropKind::kDoorSys},
      {"pcboard.SYS", "COM1:\r\n2400\r\n", DropKind::kPcBoard},
      {"/bbs/node1/drop", "COM1:\r\n2400\r\n8\r\n", DropKind::kDoorSys},
      {"dropfile", "com0\n0\n", DropKind::kDoorSys},
      {"node1.drop", "2\r\n7\r\n38400\r\n", DropKind::kDoor32},
      {"node1.drop", "1\n/dev/ttyS0\n", DropKind::kDoor32},
      {"node1.drop", pcboard, DropKind::kPcBoard},
      {"node1.drop", "COM1:", DropKind::kPcBoard},  // one line says too little
      {"door32.sys.bak", "", DropKind::kPcBoard},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectDropKind(c.path, c.bytes), c.kind) << c.path << " " << c.bytes;
}

}  // namespace
}  // namespace door
