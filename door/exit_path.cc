/*
 * Brings the call to its end after a quit, a lost carrier or an error. ReturnToBoard writes the
 * drop file back, says good-bye and hands over to CloseAndEnd, which logs, closes the line and
 * throws DoorExit. A failure on the way can send control through these functions a second time,
 * and the ErrorTrapped, ErrorLogged and ExitStarted flags in the session keep that from going
 * round without end.
 */
#include "door/exit_path.h"

#include "door/drop_exchange.h"
#include "door/error_log.h"
#include "door/numbers.h"
#include "door/output.h"
#include "door/program.h"
#include "door/sysop_notice.h"
#include "door/time_shown.h"
#include "platform/failure.h"
#include "platform/pc_colors.h"

namespace door {
namespace {

void SendErrorText(Session& s, const std::string& text) {
  if (s.caller.PortOpen) {
    SendLine(s, text);
  } else {
    s.console->Print(text + "\r\n");
  }
}

// A failure inside the exit path goes to the trap once; once the trap has
// fired, the exit path notes the failure and carries on to the end, so it
// can never loop.
template <typename Step>
void Attempt(Session& s, Step step) {
  try {
    step();
  } catch (const platform::Failure& failure) {
    // TrapError does not return: it runs ReturnToBoard again from here, and DoorExit leaves
    // through this handler. On that second run ErrorTrapped is set, so a repeated failure is just
    // told to the sysop.
    if (!s.error.ErrorTrapped) TrapError(s, failure.number(), failure.location(), failure.what());
    TellSysop(s, failure.what());
  }
}

void WriteBack(Session& s) {
  s.Drop.SetField(field::kDisplay, s.caller.DisplayOn ? "-1" : " 0");
  Attempt(s, [&] { WriteDropFile(s); });
}

void SendFarewell(Session& s) {
  if (s.call.SysopReturned) return;
  SendEmptyLine(s);
  std::string word = TimeOfDayWord(platform::TimeText(s.clock->Now()));
  std::string whole = "Have a good " + word + ", " + s.CallerFirstName + ". Returning to " + s.site.BoardName + "!";
  // `whole` serves only to measure the line. With JOHN, "afternoon" and "the BBS" it has 50
  // characters, which gives 15 blanks; from 79 characters on there are none.
  std::string blanks = whole.size() < 79 ? CenterBlanks(whole) : "";
  SendText(s, Color::kWhite, blanks + "Have a good " + word + ", ");
  SendText(s, Color::kRed, s.CallerFirstName);
  SendText(s, Color::kWhite, ". Returning to ");
  SendText(s, Color::kBlue, s.site.BoardName);
  SendLine(s, Color::kWhite, " ...");
}

}  // namespace

void TrapError(Session& s, int number, int location, const std::string& reason) {
  // Set before anything is sent or written, so that a failure further on finds the trap already
  // sprung.
  s.error.ErrorTrapped = true;
  s.error.ErrorNumber = number;
  s.error.ErrorLocation = location;
  s.error.ErrorReason = reason;
  if (!reason.empty()) TellSysop(s, reason);
  SendErrorText(s, "Tell the SysOp: " + std::string(ProgramTitle) + " error.");
  SendErrorText(s, "Number" + SignedText(number) + " occurred, line" + SignedText(location) + ".");
  ReturnToBoard(s);
}

void ReturnToBoard(Session& s) {
  s.call.Leaving = true;
  WriteBack(s);
  if (!s.call.ExitStarted) SendFarewell(s);
  CloseAndEnd(s);
}

void CloseAndEnd(Session& s) {
  // The log comes before the ExitStarted test because a failure during the closing returns here
  // through TrapError and still has to be logged. The line is closed by then, so that second pass
  // can end right after.
  if (s.error.ErrorTrapped && !s.error.ErrorLogged) {
    s.error.ErrorLogged = true;
    Attempt(s, [&] { LogError(s); });
  }
  if (s.call.ExitStarted) throw DoorExit{};
  bool remote = !s.caller.LocalMode && s.caller.line != nullptr;
  if (s.caller.PortOpen) {
    s.caller.line->Close();
    s.caller.PortOpen = false;
  }
  if (remote) {
    s.caller.line->RaiseDtr();
    if (!s.caller.line->CarrierPresent()) {
      s.console->SetColor(platform::kBrightRed, platform::kBlack);
      s.console->Print("\r\n");
      if (!s.call.SysopReturned) s.console->Print("Carrier dropped! Returning to " + s.site.BoardName + " ...\r\n");
      // Set before the steps below: if one of them is trapped, ReturnToBoard then skips the
      // farewell and CloseAndEnd stops after the log.
      s.call.ExitStarted = true;
      // A lost carrier can lead straight to CloseAndEnd, past the write-back in ReturnToBoard.
      WriteBack(s);
      Attempt(s, [&] { SaveArrivedPlayer(s); });
    }
  }
  s.call.ExitStarted = true;
  throw DoorExit{};
}

void SaveArrivedPlayer(Session& s) {
  if (s.call.PlayerArrived && !s.call.SysopReturned && s.SavePlayer) s.SavePlayer();
}

void SayGoodbye(Session& s) {
  s.call.Leaving = true;
  NewScreen(s);
  SendCentered(s, Color::kCyan, std::string(ProgramTitle) + " " + std::string(ProgramVersion));
  SendCentered(s, Color::kRed, "Multi-player Thievin' & Deceivin' Door");
  SendCentered(s, Color::kYellow, "Brought to you by  " + std::string(MakerName) + " Software");
  SendEmptyLine(s);
  SendEmptyLine(s);
  SendCentered(s, Color::kMagenta, "Be sure to play again soon, when you're feeling BAD ...");
  // Saved here because ReturnToBoard does not save while the carrier holds.
  if (s.SavePlayer) s.SavePlayer();
  SendEmptyLine(s);
  SendEmptyLine(s);
  SendEmptyLine(s);
  ReturnToBoard(s);
}

}  // namespace door
