#pragma once

#include <initializer_list>
#include <string_view>

#include "door/output.h"
#include "door/session.h"

namespace commerce {

// A piece of a line and the colour it is sent in.
struct Piece {
  door::Color color;
  std::string_view text;
};

// Sends the pieces one after another, without a line end.
inline void SendPieces(door::Session& s, std::initializer_list<Piece> pieces) {
  for (const Piece& piece : pieces) door::SendText(s, piece.color, piece.text);
}

}  // namespace commerce
