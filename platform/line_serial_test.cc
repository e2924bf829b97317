/*
 * Checks speed parsing and the modem status bits as plain functions, then runs a SerialLine on a
 * pseudo-terminal. The fixture holds both ends: tests play the modem through one and read the
 * device's settings through the other, while the line opens the same device by its path. The last
 * test covers opens that must fail.
 */
#include "platform/line_serial.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <csignal>
#include <vector>

#include "platform/failure.h"
#include "platform/hangup.h"
#include "platform/test_descriptors.h"

namespace platform {
namespace {

using testing::FdPair;

TEST(SerialSpeedTest, MapsSpeedTextsAndRefusesOthers) {
  // Rates between two port speeds go up, so 14400 expects B19200; 230400 lies above the table and
  // gets its top speed.
  const std::vector<std::pair<std::string, speed_t>> good = {
      {"300", B300},     {"1200", B1200},     {"2400", B2400},   {"9600 ", B9600},
      {" 19200", B19200}, {"38400", B38400}, {"57600", B57600}, {"115200", B115200},
      {"14400", B19200},  {"28800", B38400}, {"33600", B38400}, {"230400", B115200},
  };
  for (const auto& [text, speed] : good) EXPECT_EQ(SerialSpeed(text), speed) << text;
  // "96O0" holds a letter O, and "0" is all digits but no usable rate.
  for (std::string text : {"", "Local", "96O0", "2400x", "-300", "0"}) {
    try {
      SerialSpeed(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), error::kBadValue);
      EXPECT_EQ(failure.location(), 103);
    }
  }
}

TEST(ModemStatusTest, CarrierIsBitSevenOfTheStatusRegister) {
  // The edge lies between 127 and 128, where bit 7 first comes on.
  for (int value = 0; value < 256; ++value) EXPECT_EQ(CarrierInModemStatus(value), value >= 128) << value;
}

TEST(ModemStatusTest, ModemLinesLandOnTheirRegisterBits) {
  EXPECT_EQ(ModemStatusFromLines(0), 0);
  EXPECT_EQ(ModemStatusFromLines(TIOCM_CAR), 0x80);
  // 0x10, 0x20 and 0x40 add up to 0x70, which leaves the carrier bit clear.
  EXPECT_EQ(ModemStatusFromLines(TIOCM_CTS | TIOCM_DSR | TIOCM_RNG), 0x70);
  EXPECT_EQ(ModemStatusFromLines(TIOCM_DTR | TIOCM_RTS | TIOCM_CAR), 0x80);  // outputs are not status
  EXPECT_TRUE(CarrierInModemStatus(ModemStatusFromLines(TIOCM_CAR | TIOCM_DSR)));
  EXPECT_FALSE(CarrierInModemStatus(ModemStatusFromLines(TIOCM_DSR | TIOCM_CTS | TIOCM_RNG | TIOCM_DTR)));
}

// A pseudo-terminal stands in for the modem's device; the master side is
// the modem.
class SerialLineTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(MakePty(pty, &device)); }
  termios DeviceSettings() {
    termios t{};
    EXPECT_EQ(tcgetattr(pty.b, &t), 0);
    return t;
  }
  FdPair pty;
  std::string device;
};

TEST_F(SerialLineTest, SetsTheDeviceToRawEightNoneOneWithoutFlowControl) {
  SerialLine line(device, "2400 ");
  // Modes belong to the device, not to one descriptor, so the fixture's descriptor sees what the
  // line set through its own.
  termios t = DeviceSettings();
  EXPECT_EQ(cfgetospeed(&t), B2400);
  EXPECT_EQ(cfgetispeed(&t), B2400);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS | HUPCL), 0u);
  EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_GE(line.PollFd(), 0);
}

TEST_F(SerialLineTest, PassesEveryByteUnchangedBothWays) {
  SerialLine line(device, "19200");
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);

  line.Write(all);
  EXPECT_EQ(testing::ReadCount(pty.a, all.size()), all);

  testing::WriteAll(pty.a, all);
  std::string got;
  // The bytes may come in several pieces, so this waits again until all 256 are in or a wait
  // fails.
  while (got.size() < all.size() && testing::AwaitInput(line.PollFd())) {
    while (line.ByteWaiting()) got += static_cast<char>(line.ReadByte());
  }
  EXPECT_EQ(got, all);
  EXPECT_EQ(line.ReadByte(), -1);
}

TEST_F(SerialLineTest, CarrierCountsAsPresentWhenModemLinesCannotBeRead) {
  SerialLine line(device, "9600");
  EXPECT_TRUE(line.CarrierPresent());
  // From here on the line holds no descriptor, so the calls below have to open the device by path.
  line.Close();
  EXPECT_EQ(line.PollFd(), -1);
  line.RaiseDtr();
  EXPECT_TRUE(line.CarrierPresent());  // the closing carrier test
  EXPECT_EQ(DeviceSettings().c_cflag & HUPCL, 0u);
}

TEST_F(SerialLineTest, HangupSignalDropsTheCarrier) {
  SerialLine line(device, "9600");
  ClearHangup();
  // Raised only once the line exists, since its constructor installs the handlers; by default
  // SIGHUP would kill the test process.
  std::raise(SIGHUP);
  EXPECT_FALSE(line.CarrierPresent());
  // The line itself does not record the signal as a loss, so clearing it brings the carrier back.
  ClearHangup();
  EXPECT_TRUE(line.CarrierPresent());
}

TEST(SerialLineOpenTest, FailsForAMissingDeviceOrOneThatIsNoTerminal) {
  try {
    SerialLine line("/nonexistent/ttyS9", "2400");
    ADD_FAILURE() << "opened a missing device";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), ENOENT);
    EXPECT_EQ(failure.location(), 100);
  }
  try {
    // /dev/null opens without error, so the failure comes from the later step that reads its
    // terminal modes.
    SerialLine line("/dev/null", "2400");
    ADD_FAILURE() << "took /dev/null for a serial port";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), ENOTTY);
    EXPECT_EQ(failure.location(), 101);
  }
}

}  // namespace
}  // namespace platform
