#include "tools/engine/analysed_pgn.h"

#include <vector>

namespace tovarune::engine {

namespace {

constexpr std::size_t LINE_WIDTH = 79;

std::string_view glyphOf(Judgement judgement)
{
    switch (judgement) {
    case Judgement::Inaccuracy: return "$6";
    case Judgement::Mistake: return "$2";
    case Judgement::Blunder: return "$4";
    case Judgement::Good: break;
    }
    return {};
}

std::string tagLine(const chess::TagPair& tag)
{
    std::string value;
    for (const char c : tag.value) {
        if (c == '"' || c == '\\')
            value += '\\';
        value += c;
    }
    return "[" + tag.name + " \"" + value + "\"]\n";
}

// Movetext in lines of at most LINE_WIDTH characters, broken between words.
struct Movetext {
    std::string text;
    std::size_t lineLength = 0;
};

void addWord(Movetext& movetext, const std::string& word)
{
    if (movetext.lineLength > 0 && movetext.lineLength + 1 + word.size() > LINE_WIDTH) {
        movetext.text += '\n';
        movetext.lineLength = 0;
    } else if (movetext.lineLength > 0) {
        movetext.text += ' ';
        ++movetext.lineLength;
    }
    movetext.text += word;
    movetext.lineLength += word.size();
}

std::string squaresOf(const chess::Move& move)
{
    return chess::squareName(move.from) + chess::squareName(move.to);
}

}  // namespace

std::string analysedPgn(const chess::PgnGame& game, const chess::ConvertedGame& converted,
                        const GameAnalysis& analysis)
{
    std::string text;
    for (const chess::TagPair& tag : game.tags)
        text += tagLine(tag);
    text += '\n';
    Movetext movetext;
    bool commentBefore = false;
    for (std::size_t k = 0; k < converted.moves.size(); ++k) {
        const chess::ConvertedMove& move = converted.moves[k];
        if (move.side == chess::Color::White)
            addWord(movetext, std::to_string(move.number) + ".");
        else if (k == 0 || commentBefore)
            addWord(movetext, std::to_string(move.number) + "...");
        addWord(movetext, move.san);
        const MoveVerdict verdict = k < analysis.moves.size() ? analysis.moves[k] : MoveVerdict{};
        if (verdict.judgement != Judgement::Good)
            addWord(movetext, std::string(glyphOf(verdict.judgement)));
        commentBefore = false;
        if (k + 1 < analysis.positions.size() && analysis.positions[k + 1].evaluation) {
            // A command in brackets stays on one line, so readers that look
            // for "[%eval " find it; words of the text may be broken apart.
            std::vector<std::string> words = {"{[%eval " + evalText(*analysis.positions[k + 1].evaluation) + "]"};
            if (verdict.better)
                words.insert(words.end(), {"[%cal G" + squaresOf(*verdict.better) + "]", verdict.betterSan, "was",
                                           "best."});
            words.back() += '}';
            for (const std::string& word : words)
                addWord(movetext, word);
            commentBefore = true;
        }
    }
    addWord(movetext, game.result.empty() ? "*" : game.result);
    return text + movetext.text + "\n";
}

}  // namespace tovarune::engine
