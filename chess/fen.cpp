/*
 * Reads Forsyth-Edwards Notation into a Position and writes a Position back as FEN. readFen splits
 * the text on spaces and reads the fields in this order: piece placement, the king count,
 * castling, side to move, en passant square and the move counters. Castling has to come after
 * placement because its letters are checked against the king's and rooks' files on the board. Each
 * helper returns an error phrase that is empty on success, and the first phrase that is not empty
 * ends the reading with no position. fenOf walks the board from rank 8 down to rank 1 and writes
 * the fields in the same order.
 */
#include "chess/fen.h"

#include "chess/castling.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <vector>

namespace tovarune::chess {

namespace {

// A letter's index here plus one is cast to PieceType, and fenOf subtracts one to go back, so this
// order has to match that enum counted from 1.
constexpr std::string_view pieceLetters = "pnbrqk";

// Only ' ' separates fields, and runs of spaces, including leading and trailing ones, give no
// empty fields. For example, "  a  b " gives {"a","b"}, and empty text gives none. A tab stays
// inside its field.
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
    // The cast to unsigned char keeps bytes above 127 inside tolower's defined range. For example,
    // 'N' has index 1, so it gives piece type 2 and is White because it is upper case.
    const std::size_t index = pieceLetters.find(static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
    if (index == std::string_view::npos)
        return std::nullopt;
    const Color color = std::isupper(static_cast<unsigned char>(letter)) ? Color::White : Color::Black;
    return Piece{static_cast<PieceType>(index + 1), color};
}

// Reading starts on a8 (file 0, rank 7) and writes pieces into the board as it goes. A '/' only
// steps down a rank after exactly 8 files have been filled, and never below rank 0. The last check
// requires the text to end on the eighth file of rank 0, so it holds exactly 8 ranks. A byte that
// is not a digit 1 to 8, a slash or a piece letter, such as '0' or '9', is rejected as a piece
// letter.
std::string readPlacement(std::string_view text, Position& position)
{
    const std::string malformed = "the piece placement is not 8 ranks of 8 squares";
    int file = 0;
    int rank = 7;
    for (char c : text) {
        if (c == '/') {
            if (file != 8 || rank == 0)
                return malformed;
            file = 0;
            --rank;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            if (file > 8)
                return malformed;
        } else {
            const std::optional<Piece> piece = pieceFromLetter(c);
            if (!piece)
                return std::string("'") + (c >= ' ' && c <= '~' ? c : '?') + "' is not a piece letter";
            // A ninth piece on a rank is refused here, before it would be written past the h-file.
            if (file >= 8)
                return malformed;
            if (piece->type == PieceType::Pawn && (rank == 0 || rank == 7))
                return std::string(colorName(piece->color)) + " pawn on " + squareName(makeSquare(file, rank)) +
                       ": a pawn cannot stand on the first or last rank";
            position.board[makeSquare(file++, rank)] = *piece;
        }
    }
    return file == 8 && rank == 0 ? std::string() : malformed;
}

int countKings(const Position& position, Color color)
{
    int kings = 0;
    for (const Piece& piece : position.board)
        kings += piece == Piece{PieceType::King, color};
    return kings;
}

// X-FEN's K or Q in Chess960: the rook farthest out on that side of the king.
std::optional<int> outermostRookFile(const Position& position, Color color, bool kingSide)
{
    // The scan runs from the board's edge toward the king, so the first rook it meets is the
    // outermost one. For example, with the king on e1, the king side checks h1, then g1, then f1.
    // It returns nothing when kingFileOnHomeRank gives no file.
    const std::optional<int> king = kingFileOnHomeRank(position, color);
    if (!king)
        return std::nullopt;
    const int rank = color == Color::White ? 0 : 7;
    const int step = kingSide ? -1 : 1;
    for (int file = kingSide ? 7 : 0; file != *king; file += step)
        if (position.board[makeSquare(file, rank)] == Piece{PieceType::Rook, color})
            return file;
    return std::nullopt;
}

// One castling letter: the right it gives (white king side, white queen
// side, black king side, black queen side) and its rook's file.
struct CastlingLetter {
    // Right 0 to 3 indexes the `given` array in readCastling. right % 2 is 0 for the king side and
    // 1 for the queen side.
    int right = 0;
    int rookFile = 0;
};

std::optional<CastlingLetter> readCastlingLetter(char c, const Position& position, bool chess960, std::string& error)
{
    const bool white = std::isupper(static_cast<unsigned char>(c)) != 0;
    const Color color = white ? Color::White : Color::Black;
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const int colorOffset = white ? 0 : 2;
    if (lower == 'k' || lower == 'q') {
        const bool kingSide = lower == 'k';
        // In standard chess, K and Q take the h- and a-files without looking at the board.
        std::optional<int> file = kingSide ? 7 : 0;
        if (chess960)
            file = outermostRookFile(position, color, kingSide);
        if (!file) {
            error = std::string("castling right ") + c + " without a " + std::string(colorName(color)) +
                    " rook on that side of its king";
            return std::nullopt;
        }
        return CastlingLetter{colorOffset + (kingSide ? 0 : 1), *file};
    }
    // K and Q have already been handled, so only a to h remain valid here. Whether a rook stands
    // on that file is not checked here.
    if (lower < 'a' || lower > 'h') {
        error = std::string("castling rights may only hold K, Q, k, q and file letters, not '") +
                (c >= ' ' && c <= '~' ? c : '?') + "'";
        return std::nullopt;
    }
    const std::optional<int> king = kingFileOnHomeRank(position, color);
    const int file = lower - 'a';
    if (!king || *king == file) {
        error = std::string("castling right ") + c + " without the " + std::string(colorName(color)) +
                " king on its first rank beside that file";
        return std::nullopt;
    }
    // The side is found by comparing the file with the king's file. For example, with the white
    // king on e1 (file 4), 'H' gives file 7 > 4, which is right 0 (white king side); 'a' gives
    // file 0 < 4, which is right 3 (black queen side).
    return CastlingLetter{colorOffset + (file > *king ? 0 : 1), file};
}

std::string readCastling(std::string_view text, const Position& position, bool chess960, CastlingRights& rights)
{
    if (text == "-")
        return {};
    if (text.empty())
        return "no castling rights field";
    // A letter may set each right only once, so "KK" is refused.
    bool* given[4] = {&rights.whiteKingSide, &rights.whiteQueenSide, &rights.blackKingSide, &rights.blackQueenSide};
    // CastlingRights holds one rook file for each side, shared by both colours. So "HAha" is read,
    // but "HBha" is refused, because B and a name different queen-side files.
    std::optional<int> files[2];
    for (char c : text) {
        std::string error;
        const std::optional<CastlingLetter> letter = readCastlingLetter(c, position, chess960, error);
        if (!letter)
            return error;
        if (*given[letter->right])
            return "castling rights give one right twice";
        *given[letter->right] = true;
        std::optional<int>& file = files[letter->right % 2];
        if (file && *file != letter->rookFile)
            return "castling rights name rooks on different files for the two sides";
        file = letter->rookFile;
    }
    // A side that no letter names keeps its standard rook file, 7 or 0.
    rights.kingSideRookFile = files[0].value_or(7);
    rights.queenSideRookFile = files[1].value_or(0);
    return {};
}

// A counter of at most `most`; an error message, empty on success.
std::string readCounter(std::string_view text, int most, std::string_view name, int& value)
{
    // Requiring digits only rejects signs and spaces before from_chars is called. An overflow from
    // from_chars is reported the same way as a value past `most`. For example, a halfmove clock of
    // "20001" is past MOST_HALFMOVES, which is 20000.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return "the move counters are not a count and a move number";
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value > most)
        return std::string(name) + " " + std::string(text) + " is past " + std::to_string(most) +
               ", more than any game reaches";
    return {};
}

std::string kingCountProblem(const Position& position)
{
    // White is checked first, so when both sides are wrong only White's count is reported, for
    // example "2 white kings (each side has exactly one)".
    for (Color color : {Color::White, Color::Black}) {
        const int kings = countKings(position, color);
        if (kings != 1)
            return (kings == 0 ? "no" : std::to_string(kings)) + " " + std::string(colorName(color)) +
                   (kings == 0 ? " king" : " kings") + " (each side has exactly one)";
    }
    return {};
}

}  // namespace

FenReading readFen(std::string_view fen, bool chess960)
{
    const std::vector<std::string_view> fields = splitFields(fen);
    if (fields.size() != 4 && fields.size() != 6)
        return {std::nullopt, "a FEN has 6 fields (or 4 without the move counters), not " +
                                  std::to_string(fields.size())};
    Position position;
    std::string error = readPlacement(fields[0], position);
    if (error.empty())
        error = kingCountProblem(position);
    if (error.empty())
        error = readCastling(fields[2], position, chess960, position.castling);
    if (!error.empty())
        return {std::nullopt, error};

    if (fields[1] == "w")
        position.sideToMove = Color::White;
    else if (fields[1] == "b")
        position.sideToMove = Color::Black;
    else
        return {std::nullopt, "the side to move is w or b"};

    if (fields[3] != "-") {
        position.enPassant = parseSquare(fields[3]);
        // The en passant square is the one the last double step skipped. With White to move, Black
        // just moved, so the square is on the sixth rank (index 5); with Black to move, it is on
        // the third rank (index 2). No pawn is required to stand beside it.
        const int skippedRank = position.sideToMove == Color::White ? 5 : 2;
        if (!position.enPassant || rankOf(*position.enPassant) != skippedRank)
            return {std::nullopt, std::string("the en passant square is not on the ") +
                                      (skippedRank == 5 ? "sixth" : "third") + " rank"};
    }
    // With only 4 fields, the counters keep the values a fresh Position holds.
    if (fields.size() == 6) {
        error = readCounter(fields[4], MOST_HALFMOVES, "the halfmove clock", position.halfmoveClock);
        if (error.empty())
            error = readCounter(fields[5], MOST_FULLMOVES, "the move number", position.fullmoveNumber);
        // A halfmove clock of 0 is allowed, but a move number of 0 is not.
        if (error.empty() && position.fullmoveNumber == 0)
            error = "the move counters are not a count and a move number";
        if (!error.empty())
            return {std::nullopt, error};
    }
    return {position, {}};
}

std::optional<Position> positionFromFen(std::string_view fen)
{
    // The FEN is read as standard chess, and the error phrase is dropped.
    return readFen(fen).position;
}

std::string fenOf(const Position& position)
{
    std::string fen;
    for (int rank = 7; rank >= 0; --rank) {
        // A run of empty squares is written as one digit before the next piece, or at the end of
        // the rank. For example, a lone white pawn on e4 gives "4P3".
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
    // If either rook file is off the a- and h-files, both sides are written as file letters. For
    // example, rook files 6 and 1 give "GBgb", with upper case for White and lower case for Black.
    const bool standardFiles = rights.kingSideRookFile == 7 && rights.queenSideRookFile == 0;
    const char kingSide = standardFiles ? 'K' : static_cast<char>('A' + rights.kingSideRookFile);
    const char queenSide = standardFiles ? 'Q' : static_cast<char>('A' + rights.queenSideRookFile);
    // If nothing was appended after this point, no right is held and '-' is written.
    const std::size_t castlingStart = fen.size();
    if (rights.whiteKingSide)
        fen += kingSide;
    if (rights.whiteQueenSide)
        fen += queenSide;
    if (rights.blackKingSide)
        fen += static_cast<char>(std::tolower(kingSide));
    if (rights.blackQueenSide)
        fen += static_cast<char>(std::tolower(queenSide));
    if (fen.size() == castlingStart)
        fen += '-';
    fen += ' ';
    fen += position.enPassant ? squareName(*position.enPassant) : "-";
    fen += ' ' + std::to_string(position.halfmoveClock) + ' ' + std::to_string(position.fullmoveNumber);
    return fen;
}

}  // namespace tovarune::chess
