#pragma once

#include <string_view>

#include "door/output.h"
#include "door/session.h"

namespace door {

// Sends the prompt in OutText, then reads a line of at most 254 characters
// into InText from the caller and the local keyboard, echoing it on both
// screens. Returns only after Enter; the time-outs and a lost carrier end
// the door instead.
void InputLine(Session& s);

// While an InputLine waits: sends its line again on both screens, every
// piece of the prompt in its colour, followed by what has been typed so far.
// Otherwise does nothing.
void ResendPrompt(Session& s);

// The centred "Please press (Enter) to continue?" pause.
void PauseForEnter(Session& s);

// Sends the pending question, then "(", the Enter symbol and ")".
void SendEnterDefault(Session& s);

// The common question with a default: the question in `color`, the Enter
// marker, then the default (with its "?") in `color` as the prompt of an
// InputLine. The typed line is in InText.
void AskWithDefault(Session& s, Color color, std::string_view question, std::string_view shown_default);

// InText becomes its first character, lower case, blanks removed.
void FirstAnswerLetter(Session& s);

// A byte from the caller's line as the key it stands for: a LF that does
// not follow a CR is Enter (some clients send LF alone); one right after a
// CR is the rest of that Enter and counts as no key (NUL).
char CallerKey(Session& s, int byte);

// The sysop's next key: one typed while output ran, else the console's.
std::string ReadConsoleKey(Session& s);

// Between two lines of output: serves the sysop keys typed meanwhile and
// keeps any other key for the next input.
void ServeSysopKeysBetweenLines(Session& s);

// Idles until the line or the keyboard may have input; never busy-waits.
void IdleBriefly(Session& s);

}  // namespace door
