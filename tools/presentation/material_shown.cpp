/*
 * Counts the pieces each side still has standing and turns the difference into what each side has
 * taken and a point balance. A piece's kind is found by matching its model against the side's
 * promotion models, and pawns are inferred from the rest. materialShown compares both sides kind
 * by kind, and balanceText and takenSymbols word its result.
 */
#include "tools/presentation/material_shown.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Points per kind, indexed by PieceKind from pawn up to queen.
constexpr std::array<int, 5> POINTS = {1, 3, 3, 5, 9};

// The scene's promotion models run queen, rook, bishop, knight.
constexpr std::array<PieceKind, 4> PROMOTION_KINDS = {PieceKind::Queen, PieceKind::Rook, PieceKind::Bishop,
                                                      PieceKind::Knight};

// Each side's symbols, by PieceKind.
constexpr std::array<const char*, 5> WHITE_SYMBOLS = {"\u2659", "\u2658", "\u2657", "\u2656", "\u2655"};
constexpr std::array<const char*, 5> BLACK_SYMBOLS = {"\u265F", "\u265E", "\u265D", "\u265C", "\u265B"};

}  // namespace

MaterialCounts materialOnBoard(const Scene& scene, bool white)
{
    const auto& models = white ? scene.promotionModels.white : scene.promotionModels.black;
    MaterialCounts counts{};
    int others = 0;  // pawns and the king: the models nothing promotes to
    for (const Piece* piece : white ? scene.whitePieces : scene.blackPieces) {
        // A piece out of play, or still vanishing after its capture, is no longer on the board.
        if (!piece->inPlay || piece->vanishing)
            continue;
        // A model's position in the side's list picks its kind through PROMOTION_KINDS: the second
        // model is a rook, counted at index 3.
        const auto found = std::find(models.begin(), models.end(), piece->model);
        if (found != models.end())
            ++counts[static_cast<std::size_t>(PROMOTION_KINDS[static_cast<std::size_t>(found - models.begin())])];
        else
            ++others;
    }
    // The king is never taken: of the rest, all but one are pawns.
    counts[static_cast<std::size_t>(PieceKind::Pawn)] = std::max(0, others - 1);
    return counts;
}

MaterialShown materialShown(const Scene& scene)
{
    const MaterialCounts white = materialOnBoard(scene, true);
    const MaterialCounts black = materialOnBoard(scene, false);
    MaterialShown shown;
    for (std::size_t kind = 0; kind < white.size(); ++kind) {
        // White with one queen and Black with none gives whiteTook one queen and adds 9 to
        // balance; a level kind writes 0 into blackTook.
        const int more = white[kind] - black[kind];
        (more > 0 ? shown.whiteTook : shown.blackTook)[kind] = std::abs(more);
        shown.balance += more * POINTS[kind];
    }
    return shown;
}

std::string balanceText(int balance, bool white)
{
    const int ahead = white ? balance : -balance;
    // Only the side ahead gets text: a balance of -4 gives "+4" for Black and nothing for White.
    return ahead > 0 ? "+" + std::to_string(ahead) : std::string();
}

std::string takenSymbols(const MaterialCounts& taken, bool takenFromBlack)
{
    const auto& symbols = takenFromBlack ? BLACK_SYMBOLS : WHITE_SYMBOLS;
    std::string text;
    // Counts down from queen to pawn so the most valuable come first; each kind shows at most 16
    // symbols.
    for (std::size_t kind = taken.size(); kind-- > 0;)
        for (int i = 0; i < std::min(taken[kind], 16); ++i)
            text += symbols[kind];
    return text;
}
