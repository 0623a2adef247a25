/*
 * Resolves SAN text to one of a position's legal moves in two stages: parseSan reads the text into
 * a SanPattern of piece, optional origin file and rank, destination and promotion, and the pattern
 * is then matched against the legal moves. Castling notation is looked up by move kind, and a king
 * moving onto its own rook counts as castling before ordinary matching. No match, one match or
 * several give Illegal, Resolved or Ambiguous, and the failures carry a message.
 */
#include "chess/san.h"

#include "chess/castling.h"
#include "chess/move_generation.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tovarune::chess {

namespace {

enum class Castling { None, KingSide, QueenSide };

// What the notation says, before it is matched against the position.
struct SanPattern {
    Castling castling = Castling::None;
    PieceType piece = PieceType::Pawn;
    std::optional<int> fromFile;
    std::optional<int> fromRank;
    Square to = 0;
    PieceType promotion = PieceType::None;
};

std::optional<PieceType> pieceFromLetter(char letter)
{
    // The pawn is not among the types tried, so only the five piece letters can match.
    for (PieceType type : {PieceType::Knight, PieceType::Bishop, PieceType::Rook, PieceType::Queen, PieceType::King})
        if (pieceLetter(type) == letter)
            return type;
    return std::nullopt;
}

bool isFile(char c) { return c >= 'a' && c <= 'h'; }
bool isRank(char c) { return c >= '1' && c <= '8'; }

std::optional<SanPattern> parseSan(std::string_view text)
{
    // Check, mate and annotation marks are stripped from the end in any number and order, so
    // "e4!?" and "Qh5+" both keep only the move.
    while (!text.empty() && std::string_view("+#!?").find(text.back()) != std::string_view::npos)
        text.remove_suffix(1);

    SanPattern pattern;
    if (text == "O-O" || text == "0-0") {
        pattern.castling = Castling::KingSide;
        return pattern;
    }
    if (text == "O-O-O" || text == "0-0-0") {
        pattern.castling = Castling::QueenSide;
        return pattern;
    }

    // A trailing piece letter is a promotion, with or without '='. The length test keeps a
    // two-character text from being read this way, and "e8=Q" leaves promotion Queen and the text
    // "e8".
    if (text.size() >= 3 && std::string_view("QRBN").find(text.back()) != std::string_view::npos) {
        pattern.promotion = *pieceFromLetter(text.back());
        text.remove_suffix(1);
        if (text.back() == '=')
            text.remove_suffix(1);
    }
    if (text.size() < 2)
        return std::nullopt;
    // The destination is always the last two characters left: for "Nbd7" it is d7, which leaves
    // "Nb".
    const std::optional<Square> to = parseSquare(text.substr(text.size() - 2));
    if (!to)
        return std::nullopt;
    pattern.to = *to;
    text.remove_suffix(2);

    if (!text.empty()) {
        if (const std::optional<PieceType> piece = pieceFromLetter(text.front())) {
            pattern.piece = *piece;
            text.remove_prefix(1);
        }
    }
    // The capture mark is checked only for pawns below; on other pieces it has no effect.
    const bool captureMark = !text.empty() && text.back() == 'x';
    if (captureMark)
        text.remove_suffix(1);

    // What remains disambiguates the move: a full square, a file or a rank. In "Nbd7" the "b" sets
    // fromFile to 1.
    if (text.size() == 2 && isFile(text[0]) && isRank(text[1])) {
        pattern.fromFile = text[0] - 'a';
        pattern.fromRank = text[1] - '1';
    } else if (text.size() == 1 && isFile(text[0])) {
        pattern.fromFile = text[0] - 'a';
    } else if (text.size() == 1 && isRank(text[0])) {
        pattern.fromRank = text[0] - '1';
    } else if (!text.empty()) {
        return std::nullopt;
    }

    if (pattern.piece == PieceType::Pawn) {
        // A pawn is named by its file alone, and must be when it captures.
        if (pattern.fromRank || (captureMark && !pattern.fromFile))
            return std::nullopt;
    } else if (pattern.promotion != PieceType::None) {
        return std::nullopt;
    }
    return pattern;
}

bool matches(const Position& position, const Move& move, const SanPattern& pattern, bool ignorePromotion)
{
    // The piece type is read from the board at the move's origin, and castling moves are left to
    // resolveCastling and castlingWithRook.
    if (position.board[move.from].type != pattern.piece || move.to != pattern.to)
        return false;
    if (isCastling(move))
        return false;
    if (pattern.fromFile && fileOf(move.from) != *pattern.fromFile)
        return false;
    if (pattern.fromRank && rankOf(move.from) != *pattern.fromRank)
        return false;
    // A pawn named without a file moves straight ahead.
    if (pattern.piece == PieceType::Pawn && !pattern.fromFile && fileOf(move.from) != fileOf(move.to))
        return false;
    // With ignorePromotion the promotion piece is not compared, which lets describeNoMatch tell a
    // missing promotion from no move at all. Otherwise a pattern without a promotion only matches
    // moves without one.
    return ignorePromotion || move.promotion == pattern.promotion;
}

std::vector<Move> candidates(const Position& position, const std::vector<Move>& legal, const SanPattern& pattern,
                             bool ignorePromotion)
{
    std::vector<Move> found;
    for (const Move& move : legal)
        if (matches(position, move, pattern, ignorePromotion))
            found.push_back(move);
    return found;
}

SanResolution resolveCastling(const std::vector<Move>& legal, Castling castling)
{
    const MoveKind kind = castling == Castling::KingSide ? MoveKind::CastleKingSide : MoveKind::CastleQueenSide;
    for (const Move& move : legal)
        if (move.kind == kind)
            return {SanStatus::Resolved, move, {}};
    return {SanStatus::Illegal, {}, castling == Castling::KingSide ? "castling king side is not allowed here"
                                                                   : "castling queen side is not allowed here"};
}

// "Kxh1" or "Kh1", the king taking its own rook, is how some software
// writes castling in Chess960: the castling with that rook.
std::optional<Move> castlingWithRook(const Position& position, const std::vector<Move>& legal,
                                     const SanPattern& pattern)
{
    // Applies only when the destination holds a rook of the side to move. The castling move is
    // picked by the rook square that castlingSquares reports for it.
    if (pattern.piece != PieceType::King || position.board[pattern.to] != Piece{PieceType::Rook, position.sideToMove})
        return std::nullopt;
    for (const Move& move : legal)
        if (isCastling(move) && castlingSquares(position, move).rookFrom == pattern.to)
            return move;
    return std::nullopt;
}

std::string describeNoMatch(const Position& position, const std::vector<Move>& legal, const SanPattern& pattern)
{
    const std::string who = std::string(colorName(position.sideToMove)) + ' ' + std::string(pieceName(pattern.piece));
    const std::vector<Move> ignoringPromotion = candidates(position, legal, pattern, true);
    // When moves match with promotion ignored but the text gave none, the promotion was left out.
    // When the text gave a promotion and nothing matches even ignoring it, no piece of that side
    // can reach the square.
    if (!ignoringPromotion.empty() && pattern.promotion == PieceType::None)
        return "a " + who + " reaching " + squareName(pattern.to) + " must be promoted (add =Q, =R, =B or =N)";
    if (ignoringPromotion.empty() && pattern.promotion != PieceType::None)
        return "no " + who + " can be promoted on " + squareName(pattern.to);
    return "no " + who + " can move to " + squareName(pattern.to);
}

std::string describeAmbiguity(const std::vector<Move>& found, const SanPattern& pattern)
{
    std::vector<std::string> names;
    for (const Move& move : found)
        names.push_back(squareName(move.from));
    // Origins are sorted by name, so the message does not depend on move order. Three origins read
    // "a1, c1 and e1".
    std::sort(names.begin(), names.end());
    std::string squares;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            squares += i + 1 == names.size() ? " and " : ", ";
        squares += names[i];
    }
    return "the " + std::string(pieceName(pattern.piece)) + "s on " + squares +
           (found.size() == 2 ? " can both move to " : " can all move to ") + squareName(pattern.to);
}

}  // namespace

SanResolution resolveSan(const Position& position, std::string_view san)
{
    // Generates the legal moves itself; a caller with the list already can pass it to the other
    // overload.
    return resolveSan(position, san, legalMoves(position));
}

SanResolution resolveSan(const Position& position, std::string_view san, const std::vector<Move>& legal)
{
    const std::optional<SanPattern> pattern = parseSan(san);
    if (!pattern)
        return {SanStatus::Unreadable, {}, "not a move in algebraic notation"};
    if (pattern->castling != Castling::None)
        return resolveCastling(legal, pattern->castling);

    // Tried before ordinary matching, because matches rejects castling moves and "Kxh1" would
    // otherwise find nothing.
    if (const std::optional<Move> castling = castlingWithRook(position, legal, *pattern))
        return {SanStatus::Resolved, *castling, {}};
    const std::vector<Move> found = candidates(position, legal, *pattern, false);
    if (found.empty())
        return {SanStatus::Illegal, {}, describeNoMatch(position, legal, *pattern)};
    if (found.size() > 1)
        return {SanStatus::Ambiguous, {}, describeAmbiguity(found, *pattern)};
    return {SanStatus::Resolved, found.front(), {}};
}

}  // namespace tovarune::chess
