#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "scene/scene.h"

// The starting position on stand-in models: the replay only moves pieces
// about, so it runs without GL. Owns the pieces and the script stream.
struct HeadlessReplay {
    Scene scene;

    explicit HeadlessReplay(FILE* script);
    explicit HeadlessReplay(const std::string& scriptText);
    ~HeadlessReplay();
    HeadlessReplay(const HeadlessReplay&) = delete;
    HeadlessReplay& operator=(const HeadlessReplay&) = delete;
};

// The model file a stand-in model stands for, such as "models/w_queen.3ds";
// nothing for any other model.
std::optional<std::string> standInModelPath(const Model* model);

// The number of update ticks after which a move script's replay has
// finished at a steady rate, or nothing when it has not within maxTicks.
std::optional<int64_t> replayLengthInTicks(const std::string& scriptText, float ticksPerSecond, int64_t maxTicks);
