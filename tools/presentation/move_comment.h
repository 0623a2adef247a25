#pragma once

#include <cstdint>
#include <string_view>

#include "tools/presentation/game_timeline.h"

// A game's comments as a video shows them: a move's comment while the
// position it reached rests, long enough to be read. Plain logic; drawing is
// elsewhere.

// Whether the text has anything to show: a character other than spaces and
// control characters (C0, DEL, and C1 in its UTF-8 form).
bool hasShownText(std::string_view text);

// The characters a reader goes through: every character but control
// characters, a run of spaces and control characters counted as one space.
std::size_t readCharacters(std::string_view text);

inline constexpr double READING_CHARACTERS_PER_SECOND = 15;
inline constexpr double MAX_READING_SECONDS = 8;

// The rest added after a position so its comment can be read: its
// characters at READING_CHARACTERS_PER_SECOND, at most
// MAX_READING_SECONDS; none for a text with nothing to show.
double readingSeconds(std::string_view text);

// The comment shown at a tick: the move in play's, from the tick the move
// stands at rest (moveSettledTick: its pieces have arrived, what it took has
// gone) until the next move starts; empty when there is none or it has
// nothing to show.
std::string_view commentAtTick(const GameTimeline& timeline, int64_t tick);
