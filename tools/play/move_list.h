#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/presentation/game_timeline.h"
#include "tools/overlay/text_panel.h"

// The player's panel along the window's right edge: the status on top, then
// the moves in two columns ("1.  e4  e5"), the move in play marked and kept
// in view. The 3D view keeps the window left of it.

struct MoveListRow {
    int number = 1;
    std::optional<std::size_t> white, black;  // indices into the timeline's moves
};

// One row for each move number, White's move and Black's beside it.
std::vector<MoveListRow> moveListRows(const GameTimeline& timeline);

struct PlayerPanelLayout {
    WindowRect rect;
    int textSize = 12;
    int pitch = 16;  // from one row's top to the next
    int padding = 6;
    int numberWidth = 0;
    int columnWidth = 0;      // of White's and of Black's column each
    std::size_t listRows = 0;  // rows of moves it holds; none with the list hidden
};

// Status rows above the moves.
inline constexpr std::size_t PANEL_STATUS_ROWS = 3;

// The panel for a window; with the list hidden, only the status, in the
// top-right corner.
PlayerPanelLayout playerPanelLayout(int windowWidth, int windowHeight, bool listShown);

// The width the 3D view keeps at the window's left.
int boardViewWidth(const PlayerPanelLayout& layout, int windowWidth, bool listShown);

// The first row shown: the row of the move in play a third of the way down,
// the list kept full at the end.
std::size_t firstRowShown(const std::vector<MoveListRow>& rows, std::optional<std::size_t> move,
                          std::size_t listRows);

// The move whose entry a window point (top-left origin) falls on.
std::optional<std::size_t> moveAtPoint(const PlayerPanelLayout& layout, const std::vector<MoveListRow>& rows,
                                       std::size_t firstRow, int x, int y);

// A move as the list writes it: "Nxb5!!", followed by " \u2026" when
// `commentMarks` and the move has a comment to show.
std::string moveListText(const GameMove& move, bool commentMarks);

// The panel as drawn: the status lines, the rows from `firstRow`, `move`'s
// entry marked, the commented moves too when `commentMarks`.
TextPanel playerPanel(const PlayerPanelLayout& layout, const std::vector<std::string>& status,
                      const std::vector<MoveListRow>& rows, std::size_t firstRow, std::optional<std::size_t> move,
                      const GameTimeline& timeline, bool commentMarks = false);
