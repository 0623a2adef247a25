#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scene/board_square.h"

// What is known about the game behind a move script when it came from a
// PGN game: who played, where, the moves as a chess player writes them and
// how the game ended. Plain data; the converter fills it in.

struct GameMove {
    std::string san;  // "Rd8#", as the move is written in standard notation
    int number = 1;   // the move number, "17" in "17. Rd8#"
    bool white = true;
    int entries = 1;  // script lines that play it: two for castling and en passant
    BoardSquare from;
    BoardSquare to;
    std::optional<BoardSquare> checkedKing;  // the king this move gives check to
};

struct GameRecord {
    std::string white;
    std::string black;
    std::string event;
    std::string date;
    std::string result;  // "1-0", "0-1", "1/2-1/2" or "*"
    std::string ending;  // "checkmate", "stalemate" or empty
    std::vector<GameMove> moves;
};

// The script plays these as two entries each: castling the king's then the
// rook's, en passant the taken pawn's step back onto the square it skipped,
// then the capture there.
bool isCastling(const GameMove& move);
bool isEnPassant(const GameMove& move);

// "17. Rd8#" for White's moves, "16... Qe6" for Black's.
std::string moveCaption(const GameMove& move);
