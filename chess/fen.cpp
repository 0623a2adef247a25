#include "chess/fen.h"

#include <cctype>
#include <charconv>
#include <string_view>
#include <vector>

namespace tovarune::chess {

namespace {

constexpr std::string_view pieceLetters = "pnbrqk";

std::vector<std::string_view> splitFields(std::string_view text)
{
    std::vector<std::string_view> fields;
    std::size_t start = text.find_first_not_of(' ');
    while (start != std::string_view::npos) {
        const std::size_t end = text.find(' ', start);
        fields.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            break;
        start = text.find_first_not_of(' ', end);
    }
    return fields;
}

std::optional<Piece> pieceFromLetter(char letter)
{
    const std::size_t index = pieceLetters.find(static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
    if (index == std::string_view::npos)
        return std::nullopt;
    const Color color = std::isupper(static_cast<unsigned char>(letter)) ? Color::White : Color::Black;
    return Piece{static_cast<PieceType>(index + 1), color};
}

bool readPlacement(std::string_view text, Position& position)
{
    int file = 0;
    int rank = 7;
    for (char c : text) {
        if (c == '/') {
            if (file != 8 || rank == 0)
                return false;
            file = 0;
            --rank;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            if (file > 8)
                return false;
        } else {
            const std::optional<Piece> piece = pieceFromLetter(c);
            if (!piece || file >= 8)
                return false;
            if (piece->type == PieceType::Pawn && (rank == 0 || rank == 7))
                return false;
            position.board[makeSquare(file++, rank)] = *piece;
        }
    }
    return file == 8 && rank == 0;
}

bool readCastling(std::string_view text, CastlingRights& rights)
{
    if (text == "-")
        return true;
    for (char c : text) {
        bool* right = c == 'K' ? &rights.whiteKingSide
                    : c == 'Q' ? &rights.whiteQueenSide
                    : c == 'k' ? &rights.blackKingSide
                    : c == 'q' ? &rights.blackQueenSide
                               : nullptr;
        if (right == nullptr || *right)
            return false;
        *right = true;
    }
    return !text.empty();
}

bool readCounter(std::string_view text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

int countKings(const Position& position, Color color)
{
    int kings = 0;
    for (const Piece& piece : position.board)
        kings += piece == Piece{PieceType::King, color};
    return kings;
}

}  // namespace

std::optional<Position> positionFromFen(std::string_view fen)
{
    const std::vector<std::string_view> fields = splitFields(fen);
    if (fields.size() != 4 && fields.size() != 6)
        return std::nullopt;
    Position position;
    if (!readPlacement(fields[0], position) || !readCastling(fields[2], position.castling))
        return std::nullopt;
    if (countKings(position, Color::White) != 1 || countKings(position, Color::Black) != 1)
        return std::nullopt;

    if (fields[1] == "w")
        position.sideToMove = Color::White;
    else if (fields[1] == "b")
        position.sideToMove = Color::Black;
    else
        return std::nullopt;

    if (fields[3] != "-") {
        position.enPassant = parseSquare(fields[3]);
        const int skippedRank = position.sideToMove == Color::White ? 5 : 2;
        if (!position.enPassant || rankOf(*position.enPassant) != skippedRank)
            return std::nullopt;
    }
    if (fields.size() == 6 &&
        (!readCounter(fields[4], position.halfmoveClock) || !readCounter(fields[5], position.fullmoveNumber) ||
         position.fullmoveNumber == 0))
        return std::nullopt;
    return position;
}

std::string fenOf(const Position& position)
{
    std::string fen;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const Piece piece = position.board[makeSquare(file, rank)];
            if (piece.type == PieceType::None) {
                ++empty;
                continue;
            }
            if (empty > 0)
                fen += static_cast<char>('0' + empty);
            empty = 0;
            const char letter = pieceLetters[static_cast<std::size_t>(piece.type) - 1];
            fen += piece.color == Color::White ? static_cast<char>(std::toupper(letter)) : letter;
        }
        if (empty > 0)
            fen += static_cast<char>('0' + empty);
        if (rank > 0)
            fen += '/';
    }
    fen += position.sideToMove == Color::White ? " w " : " b ";
    const CastlingRights& rights = position.castling;
    const std::size_t castlingStart = fen.size();
    if (rights.whiteKingSide)
        fen += 'K';
    if (rights.whiteQueenSide)
        fen += 'Q';
    if (rights.blackKingSide)
        fen += 'k';
    if (rights.blackQueenSide)
        fen += 'q';
    if (fen.size() == castlingStart)
        fen += '-';
    fen += ' ';
    fen += position.enPassant ? squareName(*position.enPassant) : "-";
    fen += ' ' + std::to_string(position.halfmoveClock) + ' ' + std::to_string(position.fullmoveNumber);
    return fen;
}

}  // namespace tovarune::chess
