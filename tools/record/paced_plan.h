#pragma once

#include <string_view>

#include "tools/presentation/game_timeline.h"
#include "tools/presentation/presentation_clock.h"
#include "tools/record/job_plan.h"
#include "tools/record/record_options.h"

// Plans a recording that shows each move in the same time and then rests on
// the position it reached: a title card (from the first move shown, when
// `titleCard`), the position before that move at rest, the moves, and the
// final position held when the game is shown to its end. --start, --end and
// --still count seconds of this video; --from-move and --to-move choose the
// moves. With pace.readingRest the title card is held longer for its
// `introduction` to be read, as a commented move's rest is, and so is a
// clip's opening position for the comment of the move that reached it. An
// error and its exit status when there is nothing to record.
RecordJobCheck planPacedFrames(RecordJob job, const RecordOptions& options, const GameTimeline& timeline,
                               bool titleCard, const MovePace& pace, std::string_view introduction = {});
