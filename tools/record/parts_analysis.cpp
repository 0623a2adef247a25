#include "tools/record/parts_analysis.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/engine/analysis_text.h"
#include "tools/game/analysis_record.h"

namespace engine = tovarune::engine;

namespace {

constexpr char ANALYSIS_FILE[] = "TOVARUNE_RECORD_ANALYSIS";

}  // namespace

HandedAnalysis readHandedAnalysis(GameInput& game)
{
    const char* path = std::getenv(ANALYSIS_FILE);
    // The recorder that started this part went without an analysis.
    if (path == nullptr || *path == '\0' || !game.record)
        return {};
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::optional<engine::GameAnalysis> analysis =
        file ? engine::parseAnalysisText(text.str(), game.start, game.moves) : std::nullopt;
    if (!analysis)
        return {std::nullopt, "cannot read the analysis the recorder handed over in " + std::string(path)};
    addAnalysis(*game.record, *analysis);
    return {std::move(analysis), {}};
}

PartsAnalysis handAnalysisToParts(const std::optional<engine::GameAnalysis>& analysis,
                                  const std::filesystem::path& file)
{
    if (!analysis)
        return {std::string(ANALYSIS_FILE) + "=", {}};
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << engine::analysisText(*analysis);
    out.close();
    if (!out)
        return {{}, "cannot write " + file.string() + " for the recording's parts"};
    return {std::string(ANALYSIS_FILE) + "=" + file.string(), {}};
}
