#pragma once

#include <string_view>

namespace platform {

// The PC character set as the sysop's terminal shows it: the UTF-8 text of
// the glyph of `byte`, the control bytes included (1 is a smiling face, 27
// an arrow); 0 is a blank.
std::string_view Cp437Utf8(unsigned char byte);

// The byte 128-255 whose glyph is `code_point`, or -1 when the PC set has
// none there. Lets keys typed on a UTF-8 terminal arrive as PC characters.
int Cp437FromUnicode(char32_t code_point);

}  // namespace platform
