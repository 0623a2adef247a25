#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scene/board_square.h"

// What is known about the game behind a move script when it came from a
// PGN game: who played, where, the moves as a chess player writes them and
// how the game ended. Plain data; the converter fills it in.

// The colours of a study's marks on the board.
enum class MarkColor : std::uint8_t { Green, Red, Yellow, Blue };

struct ArrowMark {
    MarkColor color = MarkColor::Green;
    BoardSquare from;
    BoardSquare to;
    friend bool operator==(const ArrowMark&, const ArrowMark&) = default;
};

struct SquareMark {
    MarkColor color = MarkColor::Green;
    BoardSquare square;
    friend bool operator==(const SquareMark&, const SquareMark&) = default;
};

// An engine's judgement from White's side: pawns ahead, or a mate in so many
// moves (negative when Black mates).
struct MoveEvaluation {
    bool mate = false;
    double pawns = 0;  // when not a mate
    int mateIn = 0;    // when a mate
    friend bool operator==(const MoveEvaluation&, const MoveEvaluation&) = default;
};

struct GameMove {
    std::string san;  // "Rd8#", as the move is written in standard notation
    int number = 1;   // the move number, "17" in "17. Rd8#"
    bool white = true;
    int entries = 1;  // script lines that play it: two or three for castling, two for en passant
    BoardSquare from;
    BoardSquare to;
    std::optional<BoardSquare> checkedKing;  // the king this move gives check to
    // What an annotated game says of the move.
    std::vector<int> nags;   // numeric annotation glyphs, "!!" as 3; captions show them
    std::string comment;     // the comments' text, one space between words
    std::vector<ArrowMark> arrows;
    std::vector<SquareMark> squares;
    std::optional<double> clockSeconds;  // the mover's clock after the move
    std::optional<MoveEvaluation> evaluation;
    // After a mistake or blunder an engine found: the move it would have
    // played instead, shown while the move rests.
    std::optional<ArrowMark> better;
};

struct GameRecord {
    std::string white;
    std::string black;
    std::string event;
    std::string date;    // as the tag has it, its unknown parts dropped: "1851.06.21", "1858"
    std::string result;  // "1-0", "0-1", "1/2-1/2" or "*"
    std::string ending;  // "checkmate", "stalemate" or empty
    std::vector<GameMove> moves;
    std::string introduction;  // the comment before the first move
    std::string opening;       // "C41 Philidor defence", or empty when not known
    std::optional<MoveEvaluation> startEvaluation = std::nullopt;  // of the position before the first move, when known
    std::size_t setupEntries = 0;  // the script's leading lines that set up a FEN position, before the moves
    std::string whiteElo{};        // the tags as given, empty when absent
    std::string blackElo{};
    std::string timeControl{};     // "180+2"
};

// The script plays these as two entries each: castling the king's then the
// rook's, en passant the taken pawn's step back onto the square it skipped,
// then the capture there.
bool isCastling(const GameMove& move);
bool isEnPassant(const GameMove& move);

// The move as the list of moves shows it: "Nxb5!!", "O-O-O! \u00b1".
std::string moveText(const GameMove& move);

// "17. Rd8#" for White's moves, "16... Qe6" for Black's, with the move's
// glyphs as their marks: "10. Nxb5!!", "12. O-O-O! ±".
std::string moveCaption(const GameMove& move);
