#pragma once

#include <string>
#include <string_view>

namespace platform {

// The PC character set as the sysop's terminal shows it: the UTF-8 text of
// the glyph of `byte`, the control bytes included (1 is a smiling face, 27
// an arrow); 0 is a blank.
std::string_view Cp437Utf8(unsigned char byte);

// The byte 128-255 whose glyph is `code_point`, or -1 when the PC set has
// none there. Lets keys typed on a UTF-8 terminal arrive as PC characters.
int Cp437FromUnicode(char32_t code_point);

// `text` with each UTF-8 character above 127 turned into its PC byte ('?'
// where the PC set has none); bytes that are no UTF-8 are kept as they are.
std::string Cp437FromUtf8(std::string_view text);

}  // namespace platform
