#pragma once

#include <string>
#include <string_view>

namespace daily {

// Texts from the game's files are in the PC character set and come from
// players: these make them safe to put into a web page or a JSON document.

// `pc` as HTML text: & < > " ' as character references, bytes above 127 as
// the UTF-8 of their PC glyph, and control bytes as their glyph too, so that
// an ESC or a NUL shows as a character and never reaches the browser.
std::string HtmlText(std::string_view pc);

// `pc` as a JSON string with its quotes (RFC 8259): " and \ escaped, control
// bytes as \u00XX, bytes above 127 as the UTF-8 of their PC glyph.
std::string JsonString(std::string_view pc);

}  // namespace daily
