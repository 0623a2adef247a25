#pragma once

#include "chess/annotation.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovarune::chess {

// A command in a comment that could not be read and was left out.
enum class CommandFlaw : std::uint8_t { Mark, Clock, Evaluation, Unclosed };

struct CommentReading {
    Annotation annotation;           // all but the glyphs, which are not in comments
    std::vector<CommandFlaw> flaws;  // each kind once, in the order met
};

// Reads the comments written after one move, in order: their text, joined,
// and the commands study boards and servers embed in it: [%cal Gb1c3,Re7e5]
// arrows, [%csl Rd4] squares, [%clk 0:03:12] the clock, [%eval 0.35] or
// [%eval #-3] the engine's judgement. A later clock or evaluation replaces an
// earlier one; a later arrow between the same squares, or a square marked
// again, gives the earlier mark its colour. Other [%...] commands are taken
// out unread. Whitespace and control characters come out as one space
// between words.
CommentReading readComments(const std::vector<std::string>& comments);

// "an arrow or square mark", for a warning.
std::string_view flawText(CommandFlaw flaw);

}  // namespace tovarune::chess
