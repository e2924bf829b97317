#include "platform/line_buffered.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/line_stream.h"
#include "platform/test_descriptors.h"
#include "tests/fakes.h"

namespace platform {
namespace {

using testing_support::FakeLine;

struct Buffered {
  Buffered() {
    auto fake = std::make_unique<FakeLine>();
    inner = fake.get();
    line = std::make_unique<BufferedLine>(std::move(fake));
  }
  FakeLine* inner;
  std::unique_ptr<BufferedLine> line;
};

TEST(BufferedLineTest, PiecesGoOutTogetherOnFlushCloseAndWhenTheBufferFills) {
  Buffered b;
  b.line->Write("Searching");
  b.line->Write(" ...");
  EXPECT_EQ(b.inner->sent, "");
  EXPECT_EQ(b.line->Pending(), 13u);
  b.line->Flush();
  EXPECT_EQ(b.inner->sent, "Searching ...");
  EXPECT_EQ(b.inner->writes, 1);
  b.line->Flush();  // nothing waiting: no write
  EXPECT_EQ(b.inner->writes, 1);

  std::string big(BufferedLine::kFlushAt - 1, 'x');
  b.line->Write(big);
  EXPECT_EQ(b.inner->writes, 1);
  b.line->Write("yz");
  EXPECT_EQ(b.inner->writes, 2);
  EXPECT_EQ(b.inner->sent, "Searching ..." + big + "yz");

  b.line->Write("bye\r\n");
  b.line->Close();
  EXPECT_TRUE(b.inner->closed);
  EXPECT_EQ(b.inner->sent.substr(b.inner->sent.size() - 5), "bye\r\n");
  b.line->Write("late");
  b.line->Flush();
  EXPECT_EQ(b.inner->sent.substr(b.inner->sent.size() - 5), "bye\r\n");
}

TEST(BufferedLineTest, KeysTypedAheadAreAnsweredTogetherAndTheLastAnswerGoesOutBeforeTheHangUp) {
  namespace t = platform::testing;
  t::FdPair in, out;
  ASSERT_TRUE(t::MakePipe(in));
  ASSERT_TRUE(t::MakePipe(out));
  BufferedLine line(std::make_unique<StreamLine>(in.a, out.b, false));
  line.Write("More? ");
  t::WriteAll(in.b, "\r\r");
  in.CloseB();
  ASSERT_TRUE(t::AwaitInput(in.a));
  // The first look goes to the caller's side: the prompt goes out first.
  EXPECT_TRUE(line.ByteWaiting());
  EXPECT_EQ(t::ReadCount(out.a, 6), "More? ");
  EXPECT_EQ(line.ReadByte(), '\r');
  line.Write("page 2 More? ");
  // The second key was read ahead with the first: answered at once.
  EXPECT_TRUE(line.ByteWaiting());
  EXPECT_EQ(line.Pending(), 13u);
  EXPECT_EQ(line.ReadByte(), '\r');
  line.Write("page 3");
  EXPECT_TRUE(line.CarrierPresent());
  // Nothing is left: what was collected goes out before the look finds the
  // input ended.
  EXPECT_FALSE(line.ByteWaiting());
  EXPECT_EQ(t::ReadCount(out.a, 19), "page 2 More? page 3");
  EXPECT_FALSE(line.CarrierPresent());
}

// Writes into a text that outlives the line.
class WritesInto : public FakeLine {
 public:
  explicit WritesInto(std::string& out) : out_(out) {}
  void Write(std::string_view bytes) override { out_.append(bytes); }

 private:
  std::string& out_;
};

TEST(BufferedLineTest, WhatIsLeftGoesOutWhenTheLineIsDestroyed) {
  std::string out;
  {
    BufferedLine line(std::make_unique<WritesInto>(out));
    line.Write("last words");
    EXPECT_EQ(out, "");
  }
  EXPECT_EQ(out, "last words");
}

TEST(BufferedLineTest, CarrierIsAskedAgainOnlyAfterSendingOrLookingForAKey) {
  Buffered b;
  EXPECT_TRUE(b.line->CarrierPresent());
  b.inner->DropCarrier();
  b.line->Write("more");
  EXPECT_TRUE(b.line->CarrierPresent());  // nothing has gone out since the last look
  b.line->Flush();
  EXPECT_FALSE(b.line->CarrierPresent());

  Buffered keys;
  EXPECT_TRUE(keys.line->CarrierPresent());
  keys.inner->DropCarrier();
  EXPECT_FALSE(keys.line->ByteWaiting());
  EXPECT_FALSE(keys.line->CarrierPresent());
}

TEST(BufferedLineTest, LookingForAKeySendsWhatIsCollectedFirst) {
  Buffered b;
  b.inner->Type("ab");
  b.line->Write("prompt? ");
  ASSERT_TRUE(b.line->ByteWaiting());
  EXPECT_EQ(b.inner->sent, "prompt? ");
  EXPECT_EQ(b.line->ReadByte(), 'a');
  b.line->Write("a");
  EXPECT_EQ(b.line->ReadByte(), 'b');  // the byte is read; the echo waits
  EXPECT_EQ(b.inner->sent, "prompt? ");
  EXPECT_FALSE(b.line->ByteWaiting());
  EXPECT_EQ(b.inner->sent, "prompt? a");
  EXPECT_EQ(b.line->ReadByte(), -1);
}

// Bytes made in the room the line lends go out as written ones would: in
// order with what was written, the buffer grown for a room larger than it,
// sent at 16 KB; a closed line lends none.
TEST(BufferedLineTest, BytesMadeInItsRoomGoOutAsWrittenOnes) {
  Buffered b;
  b.line->Write("one ");
  char* at = b.line->Room(8);
  ASSERT_NE(at, nullptr);
  std::memcpy(at, "two xxxx", 8);
  b.line->Made(4);
  b.line->Write("three");
  EXPECT_EQ(b.inner->writes, 0);
  b.line->Flush();
  EXPECT_EQ(b.inner->sent, "one two three");

  std::string big(3 * BufferedLine::kFlushAt, 'y');
  at = b.line->Room(big.size());
  std::memcpy(at, big.data(), big.size());
  b.line->Made(big.size());
  EXPECT_EQ(b.inner->writes, 2);
  EXPECT_EQ(b.line->Pending(), 0u);
  EXPECT_EQ(b.inner->sent, "one two three" + big);

  b.line->Close();
  EXPECT_EQ(b.line->Room(8), nullptr);
}

}  // namespace
}  // namespace platform
