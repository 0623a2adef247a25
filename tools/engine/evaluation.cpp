/*
 * Converts evaluations from White's side between the game's annotations, UCI scores and [%eval]
 * text. It then turns an evaluation into a side's win chance, whose drop over a move judgementOf
 * grades, and whose grade judgementNag turns into a PGN glyph. evalText and parseEvalText are each
 * other's reverse.
 */
#include "tools/engine/evaluation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tovarune::engine {

namespace {

constexpr int CENTIPAWN_CAP = 1000;

}  // namespace

Evaluation fromAnnotation(const chess::Evaluation& given)
{
    if (given.kind == chess::Evaluation::Kind::Mate)
        return {true, given.mateIn};
    // An absurd figure (1e300 pawns) stays within what an int holds.
    const double centipawns = std::clamp(given.pawns * 100, -1e6, 1e6);
    // std::lround rounds to the nearest centipawn: 1.234 pawns is 123.4, which gives 123.
    return {false, static_cast<int>(std::lround(centipawns))};
}

std::vector<std::optional<Evaluation>> evaluationsGiven(const std::vector<chess::ConvertedMove>& moves)
{
    // Move k's annotation belongs to the position after it, index k+1, so index 0 stays empty.
    std::vector<std::optional<Evaluation>> given(moves.size() + 1);
    for (std::size_t move = 0; move < moves.size(); ++move)
        if (const auto& evaluation = moves[move].annotation.evaluation;
            evaluation && !(evaluation->kind == chess::Evaluation::Kind::Mate && evaluation->mateIn == 0))
            given[move + 1] = fromAnnotation(*evaluation);
    return given;
}

Evaluation fromSideToMove(bool mate, int value, chess::Color sideToMove)
{
    // "mate 0" would say the side to move is mated already; it counts as
    // being mated at once.
    if (mate && value == 0)
        value = -1;
    // A score of 50 with Black to move is -50 for White.
    return {mate, sideToMove == chess::Color::White ? value : -value};
}

double winChance(const Evaluation& evaluation, chess::Color side)
{
    const int sign = side == chess::Color::White ? 1 : -1;
    if (evaluation.mate)
        return evaluation.value * sign > 0 ? 100.0 : 0.0;
    const int centipawns = std::clamp(evaluation.value * sign, -CENTIPAWN_CAP, CENTIPAWN_CAP);
    // The expression 2/(1+e^-x)-1 is odd in x, so both sides' chances add to 100. 0 centipawns
    // gives 50, and the 1000 cap gives about 97.5, -1000 about 2.5.
    return 50.0 + 50.0 * (2.0 / (1.0 + std::exp(-0.00368208 * centipawns)) - 1.0);
}

Judgement judgementOf(double drop)
{
    // Bounds are inclusive: a drop of exactly 20 is a mistake.
    if (drop >= 30)
        return Judgement::Blunder;
    if (drop >= 20)
        return Judgement::Mistake;
    if (drop >= 10)
        return Judgement::Inaccuracy;
    return Judgement::Good;
}

int judgementNag(Judgement judgement)
{
    switch (judgement) {
    case Judgement::Inaccuracy: return 6;
    case Judgement::Mistake: return 2;
    case Judgement::Blunder: return 4;
    case Judgement::Good: break;
    }
    return 0;
}

std::string evalText(const Evaluation& evaluation)
{
    if (evaluation.mate)
        return "#" + std::to_string(evaluation.value);
    char text[32];
    // The sign is written apart because -5/100 is 0, which would lose it; -5 gives "-0.05", -120
    // gives "-1.20".
    std::snprintf(text, sizeof text, "%s%d.%02d", evaluation.value < 0 ? "-" : "", std::abs(evaluation.value) / 100,
                  std::abs(evaluation.value) % 100);
    return text;
}

std::optional<Evaluation> parseEvalText(std::string_view text)
{
    if (text.starts_with('#')) {
        int moves = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data() + 1, end, moves);
        // Rejects "#", "#0" and anything after the digits; "#-3" is accepted.
        if (error != std::errc() || stop != end || moves == 0 || text.size() < 2 || text[1] == '+')
            return std::nullopt;
        return Evaluation{true, moves};
    }
    const bool negative = text.starts_with('-');
    const std::string_view digits = text.substr(negative ? 1 : 0);
    const std::size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    // One to six whole digits keep pawns*100 within an int. A point must have one or two digits
    // after it, so "1." and ".5" fail, and so does a lone "-".
    if (whole.empty() || whole.size() > 6 || fraction.size() > 2 || (point != std::string_view::npos && fraction.empty()) ||
        !std::all_of(whole.begin(), whole.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        !std::all_of(fraction.begin(), fraction.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int pawns = 0;
    std::from_chars(whole.data(), whole.data() + whole.size(), pawns);
    int hundredths = 0;
    if (!fraction.empty())
        std::from_chars(fraction.data(), fraction.data() + fraction.size(), hundredths);
    // A single digit is tenths: "1.5" is 150 centipawns.
    if (fraction.size() == 1)
        hundredths *= 10;
    const int centipawns = pawns * 100 + hundredths;
    return Evaluation{false, negative ? -centipawns : centipawns};
}

}  // namespace tovarune::engine
