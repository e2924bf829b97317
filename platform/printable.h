#pragma once

#include <span>
#include <string>
#include <string_view>

namespace platform {

// `text` with every control byte (0 to 31 and 127) turned into a blank.
// Names and texts that reach other callers, the lists and the bulletins
// (a caller's name from the drop file, a house name or graffiti typed in,
// whatever an old record holds) go through this, so none of them can carry
// a terminal sequence to another screen. Bytes 128 to 255 are the PC
// character set's and stay.
std::string WithoutControlBytes(std::string_view text);
// The same in place, for a line read into a buffer that is used again.
void BlankControlBytes(std::string& text);
void BlankControlBytes(std::span<char> text);
// `text` with its control bytes as blanks, written to `to` (text.size()
// bytes), in one pass.
void CopyBlankingControlBytes(char* to, std::string_view text);
// Lines read together (each ending in LF, the last maybe not), every
// control byte blanked in place but their line ends: each LF and a CR
// right before one (or at the end). Each line then holds what blanking it
// alone, its line end dropped, would leave.
void BlankControlBytesInLines(std::span<char> lines);

}  // namespace platform
