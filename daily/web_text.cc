/*
 * Escapes PC character set text byte by byte, each judged alone, for HTML or JSON. Empty input
 * gives an empty HTML text but a pair of quotes in JSON.
 */
#include "daily/web_text.h"

#include "platform/cp437.h"

namespace daily {
namespace {

bool IsControl(unsigned char byte) { return byte < 32 || byte == 127; }

}  // namespace

std::string HtmlText(std::string_view pc) {
  std::string html;
  html.reserve(pc.size());
  for (char c : pc) {
    // Where char is signed, a high byte would compare as negative and miss the test for 128 and
    // above; the cast prevents that.
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      case '\'': html += "&#39;"; break;
      default:
        if (byte >= 128 || IsControl(byte)) {
          html += platform::Cp437Utf8(byte);
        } else {
          html += c;
        }
    }
  }
  return html;
}

std::string JsonString(std::string_view pc) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string json = "\"";
  for (char c : pc) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 32) {
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 15];
    } else if (byte >= 128) {
      json += platform::Cp437Utf8(byte);
    } else {
      json += c;
    }
  }
  return json + "\"";
}

}  // namespace daily
