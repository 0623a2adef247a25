#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovarune::chess {

enum class Color : std::uint8_t { White, Black };
enum class PieceType : std::uint8_t { None, Pawn, Knight, Bishop, Rook, Queen, King };

// An empty square holds PieceType::None with the colour left at White, so
// that equal boards compare equal.
struct Piece {
    PieceType type = PieceType::None;
    Color color = Color::White;
    friend bool operator==(const Piece&, const Piece&) = default;
};

// Squares are numbered a1 = 0, b1 = 1, ..., h1 = 7, a2 = 8, ..., h8 = 63.
using Square = int;

constexpr Square makeSquare(int file, int rank) { return rank * 8 + file; }
constexpr int fileOf(Square square) { return square % 8; }
constexpr int rankOf(Square square) { return square / 8; }
constexpr bool onBoard(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }
constexpr Color opponent(Color color) { return color == Color::White ? Color::Black : Color::White; }

// "e4" for square 28.
std::string squareName(Square square);
// The square named by exactly two characters, file 'a'..'h' then rank '1'..'8'.
std::optional<Square> parseSquare(std::string_view text);

// Uppercase letter of a piece type as written in move text ('N' for a knight);
// a pawn has none and gives '\0'.
char pieceLetter(PieceType type);
// "knight", "pawn", ...: for messages.
std::string_view pieceName(PieceType type);
std::string_view colorName(Color color);

enum class MoveKind : std::uint8_t { Normal, DoublePush, EnPassant, CastleKingSide, CastleQueenSide };

// A castling move is stored as the king's move; the rook's follows from it.
struct Move {
    Square from = 0;
    Square to = 0;
    PieceType promotion = PieceType::None;
    MoveKind kind = MoveKind::Normal;
    friend bool operator==(const Move&, const Move&) = default;
};

}  // namespace tovarune::chess
