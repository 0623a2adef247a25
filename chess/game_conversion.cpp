#include "chess/game_conversion.h"

#include "chess/apply_move.h"
#include "chess/attacks.h"
#include "chess/comment_commands.h"
#include "chess/fen.h"
#include "chess/move_generation.h"
#include "chess/position_check.h"
#include "chess/san.h"
#include "chess/san_writer.h"
#include "chess/setup_script.h"

#include <cctype>

#include <algorithm>

namespace tovarune::chess {

namespace {

// "move 12 (black)" for the ply-th move of a game from `start`, counted from 0.
std::string moveLabel(const Position& start, std::size_t ply)
{
    const std::size_t fromWhitesMove = ply + (start.sideToMove == Color::Black ? 1 : 0);
    return "move " + std::to_string(static_cast<std::size_t>(start.fullmoveNumber) + fromWhitesMove / 2) +
           (fromWhitesMove % 2 == 0 ? " (white)" : " (black)");
}

// The move as written, quoted; unprintable bytes are masked and a runaway
// token is cut short so the message stays one readable line.
std::string quoted(std::string_view san)
{
    constexpr std::size_t longest = 40;
    std::string text = "\"";
    for (char c : san.substr(0, longest))
        text += c >= ' ' && c <= '~' ? c : '?';
    if (san.size() > longest)
        text += "...";
    return text + '"';
}

// "Chess960", "chess 960", "Fischerandom", "Fischer Random" and the like.
bool isChess960(const PgnGame& game)
{
    std::string name;
    for (char c : tagValue(game, "Variant").value_or(""))
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name == "chess960" || name == "960" || name == "fischerandom" || name == "fischerrandom";
}

// The position the game starts from: its FEN tag's, checked, or the
// starting position; an error says why the tags give none.
std::string startingPosition(const PgnGame& game, bool chess960, Position& start)
{
    start = initialPosition();
    const std::optional<std::string> fen = tagValue(game, "FEN");
    if (!fen)
        return tagValue(game, "SetUp") == "1" ? "a SetUp tag without the FEN tag that gives the position" : "";
    const FenReading reading = readFen(*fen, chess960);
    if (!reading.position)
        return "bad FEN tag: " + reading.error;
    if (std::string problem = positionProblem(*reading.position, chess960); !problem.empty())
        return "the FEN tag's position cannot be played from: " + problem;
    start = *reading.position;
    return {};
}

std::string_view statusText(SanStatus status)
{
    switch (status) {
    case SanStatus::Unreadable: return "unreadable move";
    case SanStatus::Illegal: return "illegal move";
    case SanStatus::Ambiguous: return "ambiguous move";
    case SanStatus::Resolved: break;
    }
    return "move";
}

std::optional<Square> kingSquare(const Position& position, Color side)
{
    for (Square square = 0; square < 64; ++square)
        if (position.board[square] == Piece{PieceType::King, side})
            return square;
    return std::nullopt;
}

// Plays the move on the game's board and records it with what the replay
// tools show of it, so that no one has to play the game again. `legal` are
// the board's legal moves, before the move and after it: each position's
// are listed once, for reading its move, writing it and the ending.
void playMove(ConvertedGame& converted, std::vector<Move>& legal, const Move& move, Annotation annotation)
{
    Position& position = converted.finalPosition;
    const Position after = applyMove(position, move);
    std::vector<Move> replies = legalMoves(after);
    const std::vector<ScriptEntry> entries = scriptEntries(position, move);
    ConvertedMove played{move, writeSan(position, legal, move, after, replies), position.fullmoveNumber,
                         position.sideToMove, static_cast<int>(entries.size()), std::nullopt,
                         std::move(annotation)};
    converted.script.insert(converted.script.end(), entries.begin(), entries.end());
    if (inCheck(after, after.sideToMove))
        played.checkedKing = kingSquare(after, after.sideToMove);
    converted.moves.push_back(std::move(played));
    position = after;
    legal = std::move(replies);
}

// The comments' text and commands; a flaw not met before in this game is
// reported once, where it was first met.
Annotation readAnnotation(const std::vector<std::string>& comments, const std::string& where,
                          std::vector<CommandFlaw>& flawsMet, std::vector<std::string>& warnings)
{
    CommentReading reading = readComments(comments);
    for (const CommandFlaw flaw : reading.flaws)
        if (std::find(flawsMet.begin(), flawsMet.end(), flaw) == flawsMet.end()) {
            flawsMet.push_back(flaw);
            warnings.push_back(where + ": " + std::string(flawText(flaw)) + ", ignored");
        }
    return std::move(reading.annotation);
}

Ending endingOf(const Position& position, const std::vector<Move>& legal)
{
    if (!legal.empty())
        return Ending::None;
    return inCheck(position, position.sideToMove) ? Ending::Checkmate : Ending::Stalemate;
}

}  // namespace

Conversion convertGame(const PgnGame& game, int gameNumber)
{
    const std::string gameLabel = "game " + std::to_string(gameNumber);
    Position start;
    if (std::string error = startingPosition(game, isChess960(game), start); !error.empty())
        return {std::nullopt, gameLabel + ": " + error};
    SetupScript setup = setupScript(start);
    if (!setup.error.empty())
        return {std::nullopt, gameLabel + ": the FEN tag's position cannot be set up from the starting array: " +
                                  setup.error};

    ConvertedGame converted;
    converted.script = std::move(setup.entries);
    converted.setupEntries = converted.script.size();
    converted.start = start;
    converted.finalPosition = start;
    std::vector<Move> legal = legalMoves(converted.finalPosition);
    std::vector<CommandFlaw> flawsMet;
    converted.introduction =
        readAnnotation(game.introduction, gameLabel + ", before the first move", flawsMet, converted.warnings).comment;
    for (std::size_t ply = 0; ply < game.moves.size(); ++ply) {
        if (game.problem && game.problem->ply == ply)
            break;
        const std::string& san = game.moves[ply];
        const SanResolution resolution = resolveSan(converted.finalPosition, san, legal);
        if (resolution.status != SanStatus::Resolved)
            return {std::nullopt, gameLabel + ", " + moveLabel(start, ply) + " " + quoted(san) + ": " +
                                      std::string(statusText(resolution.status)) + ", " + resolution.reason};
        Annotation annotation;
        if (ply < game.notes.size()) {
            annotation = readAnnotation(game.notes[ply].comments, gameLabel + ", " + moveLabel(start, ply), flawsMet,
                                        converted.warnings);
            annotation.nags = game.notes[ply].nags;
        }
        playMove(converted, legal, resolution.move, std::move(annotation));
    }
    if (game.problem) {
        const std::string where =
            game.problem->ply == 0 ? "before the first move" : "after " + moveLabel(start, game.problem->ply - 1);
        return {std::nullopt, gameLabel + ", " + where + ": " + game.problem->message};
    }
    converted.ending = endingOf(converted.finalPosition, legal);
    return {std::move(converted), {}};
}

Placement finalPlacement(const ConvertedGame& game)
{
    return placementOf(game.finalPosition);
}

}  // namespace tovarune::chess
