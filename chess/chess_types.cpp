/*
 * Converts squares, piece types and colours to and from the text used in move notation and
 * messages.
 */
#include "chess/chess_types.h"

namespace tovarune::chess {

std::string squareName(Square square)
{
    // Square 28 has file 4 and rank 3, giving 'e' and '4'.
    return {static_cast<char>('a' + fileOf(square)), static_cast<char>('1' + rankOf(square))};
}

std::optional<Square> parseSquare(std::string_view text)
{
    // Uppercase files, ranks outside 1 to 8, and any other length are refused: "E4", "e9" and
    // "e10" all give nullopt.
    if (text.size() != 2 || text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8')
        return std::nullopt;
    // "b3" gives makeSquare(1, 2) = 17.
    return makeSquare(text[0] - 'a', text[1] - '1');
}

char pieceLetter(PieceType type)
{
    switch (type) {
    case PieceType::Knight: return 'N';
    case PieceType::Bishop: return 'B';
    case PieceType::Rook: return 'R';
    case PieceType::Queen: return 'Q';
    case PieceType::King: return 'K';
    case PieceType::Pawn:
    case PieceType::None: break;
    }
    // A pawn and None both give '\0'.
    return '\0';
}

std::string_view pieceName(PieceType type)
{
    switch (type) {
    case PieceType::Pawn: return "pawn";
    case PieceType::Knight: return "knight";
    case PieceType::Bishop: return "bishop";
    case PieceType::Rook: return "rook";
    case PieceType::Queen: return "queen";
    case PieceType::King: return "king";
    case PieceType::None: break;
    }
    return "nothing";
}

std::string_view colorName(Color color)
{
    return color == Color::White ? "white" : "black";
}

}  // namespace tovarune::chess
