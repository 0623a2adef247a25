#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <list>

struct Model;

using Matrix4 = std::array<float, 16>;  // column-major, as GL reads and returns it

inline constexpr Matrix4 IDENTITY_MATRIX = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Vector3 {
    float x = 0, y = 0, z = 0;
};

// Every drawable placed thing: the 32 chess pieces, the board and the sky box.
struct Piece {
    Model* model = nullptr;  // shared, not owned
    Vector3 position;
    float scale = 1.0f;
    int32_t row = 0;          // rank 1..8 of the square occupied or moved to
    signed char column = 0;   // file 'a'..'h' of that square
    Vector3 startPosition;
    Vector3 target;
    bool moving = false;
    bool inPlay = true;
    bool vanishing = false;
    // Model the piece turns into when it arrives (a promotion); null for none.
    Model* promotionModel = nullptr;

    explicit Piece(Model* m) : model(m) {}
};

struct OrbitCamera {
    float yaw = 0;
    float pitch = 30;
    float yawRate = 10;
    float distance = 25;
};

// Models a pawn may be promoted to, by colour, in the order of the letters "qrbn".
struct PromotionModels {
    std::array<Model*, 4> white{};
    std::array<Model*, 4> black{};
};

struct Scene {
    uint32_t shaderProgram = 0;
    Piece* board = nullptr;
    Piece* skyBox = nullptr;
    OrbitCamera* camera = nullptr;
    float framesPerSecond = 0;
    Matrix4 lightProjection = IDENTITY_MATRIX;
    Matrix4 lightView = IDENTITY_MATRIX;
    Matrix4 cameraProjection = IDENTITY_MATRIX;
    Matrix4 cameraView = IDENTITY_MATRIX;
    uint32_t shadowTexture = 0;
    uint32_t shadowFramebuffer = 0;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    std::list<Piece*> blackPieces;
    std::list<Piece*> whitePieces;
    bool fullScreen = false;
    FILE* moveScript = nullptr;
    Piece* mover = nullptr;
    Piece* capturedPiece = nullptr;
    PromotionModels promotionModels;
};
