/*
 * Reads the PGN, converts its first game, and lays that game's script, formatted back to text, out
 * as a timeline at the paced tick rate with the game's record.
 */
#include "tests/support/paced_timeline.h"

#include <vector>

#include "chess/game_conversion.h"
#include "chess/move_script.h"
#include "chess/pgn_reader.h"
#include "tools/presentation/presentation_clock.h"
#include "tools/game/game_record_of.h"

namespace chess = tovarune::chess;

GameTimeline pacedTimelineOf(const std::string& pgn)
{
    // at throws when the text holds no game.
    const std::vector<chess::PgnGame> games = chess::readPgn(pgn);
    const chess::Conversion conversion = chess::convertGame(games.at(0), 1);
    const GameRecord record = gameRecordOf(games[0], *conversion.game);
    return buildTimeline(chess::formatScript(conversion.game->script), static_cast<float>(PACED_TICK_RATE), &record,
                         1000000);
}
