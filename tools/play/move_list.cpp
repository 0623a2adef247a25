/*
 * Lays out and fills the player's right-hand panel. moveListRows pairs the timeline's moves into
 * numbered rows, playerPanelLayout sizes the panel from the window, and firstRowShown picks the
 * scroll position. playerPanel turns all of this into positioned texts and marks. moveAtPoint maps
 * a click back to a move index from the same layout, rows and first row, so both must be called
 * with matching values.
 */
#include "tools/play/move_list.h"

#include <algorithm>

#include "tools/presentation/move_comment.h"

std::vector<MoveListRow> moveListRows(const GameTimeline& timeline)
{
    std::vector<MoveListRow> rows;
    for (std::size_t i = 0; i < timeline.moves.size(); ++i) {
        // Example: 1.e4 opens row 1 with white 0, 1...e5 fills that row's black with 1, and 2.Nf3
        // opens row 2. A game that starts with Black's move gets a row with no White entry, and a
        // second move by one side under one number starts a new row.
        const GameMove& move = timeline.moves[i].move;
        // A new row for a new number, or for a White move where the row has one.
        if (rows.empty() || rows.back().number != move.number || (move.white && rows.back().white) ||
            (!move.white && rows.back().black))
            rows.push_back({move.number, std::nullopt, std::nullopt});
        (move.white ? rows.back().white : rows.back().black) = i;
    }
    return rows;
}

PlayerPanelLayout playerPanelLayout(int windowWidth, int windowHeight, bool listShown)
{
    // Example: a 1600 by 1000 window gives text 24, pitch 31 and padding 12, a 400-wide panel at x
    // 1200, and columns of 152; the status is 117 high, leaving 28 rows of moves.
    PlayerPanelLayout layout;
    // Text 2.4 % of the window's height, rows 1.3 of that apart.
    layout.textSize = std::max(10, windowHeight * 24 / 1000);
    layout.pitch = layout.textSize * 13 / 10;
    layout.padding = layout.textSize / 2;
    const int width = std::max(1, std::min(windowWidth, std::max(windowWidth / 4, layout.textSize * 12)));
    layout.numberWidth = layout.textSize * 3;
    layout.columnWidth = std::max(0, (width - 2 * layout.padding - layout.numberWidth) / 2);
    const int statusHeight = 2 * layout.padding + static_cast<int>(PANEL_STATUS_ROWS) * layout.pitch;
    if (listShown)
        layout.listRows = static_cast<std::size_t>(std::max(0, (windowHeight - statusHeight) / layout.pitch));
    layout.rect = {windowWidth - width, 0, width, listShown ? std::max(windowHeight, 0) : statusHeight};
    return layout;
}

int boardViewWidth(const PlayerPanelLayout& layout, int windowWidth, bool listShown)
{
    // With the list shown, the panel runs the window's full height, so the view stops at its left
    // edge; the hidden list's status box covers only a corner, and the view keeps the full width.
    return listShown ? std::max(1, layout.rect.x) : windowWidth;
}

namespace {

std::optional<std::size_t> rowOf(const std::vector<MoveListRow>& rows, std::size_t move)
{
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row].white == move || rows[row].black == move)
            return row;
    return std::nullopt;
}

// The top of the nth row of moves shown.
int listRowTop(const PlayerPanelLayout& layout, std::size_t shown)
{
    return layout.rect.y + layout.padding + static_cast<int>(PANEL_STATUS_ROWS + shown) * layout.pitch;
}

int whiteColumnX(const PlayerPanelLayout& layout)
{
    return layout.rect.x + layout.padding + layout.numberWidth;
}

int blackColumnX(const PlayerPanelLayout& layout)
{
    return whiteColumnX(layout) + layout.columnWidth;
}

int baselineIn(const PlayerPanelLayout& layout, int top)
{
    return top + (layout.pitch + layout.textSize * 7 / 10) / 2;
}

}  // namespace

std::size_t firstRowShown(const std::vector<MoveListRow>& rows, std::optional<std::size_t> move,
                          std::size_t listRows)
{
    if (rows.size() <= listRows)
        return 0;
    const std::size_t anchor = move ? rowOf(rows, *move).value_or(0) : 0;
    // Example: with 50 rows, 30 shown and the move in row 40, the anchor gives 40 - 10 = 30,
    // capped at 50 - 30 = 20 so the last row stays at the bottom. A move found in no row anchors
    // at the top.
    return std::min(anchor - std::min(anchor, listRows / 3), rows.size() - listRows);
}

std::optional<std::size_t> moveAtPoint(const PlayerPanelLayout& layout, const std::vector<MoveListRow>& rows,
                                       std::size_t firstRow, int x, int y)
{
    const WindowRect& r = layout.rect;
    if (x < r.x || x >= r.x + r.width || y < listRowTop(layout, 0))
        return std::nullopt;
    // y is at or below the list's top here, so the division never goes negative.
    const auto shown = static_cast<std::size_t>((y - listRowTop(layout, 0)) / layout.pitch);
    if (shown >= layout.listRows || firstRow + shown >= rows.size())
        return std::nullopt;
    const MoveListRow& row = rows[firstRow + shown];
    if (x >= blackColumnX(layout))
        return row.black;
    // A point left of Black's column, including the number, picks White's entry, or Black's when
    // the row has no White entry.
    return row.white ? row.white : row.black;
}

std::string moveListText(const GameMove& move, bool commentMarks)
{
    return moveText(move) + (commentMarks && hasShownText(move.comment) ? " \u2026" : "");
}

TextPanel playerPanel(const PlayerPanelLayout& layout, const std::vector<std::string>& status,
                      const std::vector<MoveListRow>& rows, std::size_t firstRow, std::optional<std::size_t> move,
                      const GameTimeline& timeline, bool commentMarks)
{
    TextPanel panel;
    panel.rect = layout.rect;
    panel.textSize = layout.textSize;
    const int left = layout.rect.x + layout.padding;
    const int textWidth = layout.rect.width - 2 * layout.padding;
    for (std::size_t line = 0; line < std::min(status.size(), PANEL_STATUS_ROWS); ++line) {
        const int top = layout.rect.y + layout.padding + static_cast<int>(line) * layout.pitch;
        panel.texts.push_back({left, baselineIn(layout, top), textWidth, status[line]});
    }
    const std::size_t last = std::min(rows.size(), firstRow + layout.listRows);
    for (std::size_t i = firstRow; i < last; ++i) {
        const MoveListRow& row = rows[i];
        const int top = listRowTop(layout, i - firstRow);
        const int baseline = baselineIn(layout, top);
        panel.texts.push_back({left, baseline, layout.numberWidth, std::to_string(row.number) + "."});
        for (const auto& [entry, x] : {std::pair{row.white, whiteColumnX(layout)}, std::pair{row.black, blackColumnX(layout)}}) {
            if (!entry)
                continue;
            panel.texts.push_back({x, baseline, layout.columnWidth - layout.padding,
                                   moveListText(timeline.moves[*entry].move, commentMarks)});
            // entry is always set here, so the comparison holds only when move names this same
            // index.
            if (entry == move)
                panel.marks.push_back({x - layout.padding / 2, top, layout.columnWidth, layout.pitch});
        }
    }
    return panel;
}
