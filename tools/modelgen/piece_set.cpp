/*
 * Assembles the twelve piece models and the two wood textures. Each table entry pairs a piece
 * builder with the file ids for both colours. piece_model builds a fresh mesh for each colour,
 * names it after the kind, gives it ivory or ebony, and turns Black's pieces half round.
 */
#include "tools/modelgen/piece_set.h"

#include "tools/modelgen/pieces.h"
#include "tools/modelgen/wood.h"

#include "scene/model_files.h"

namespace modelgen {

namespace {

struct Kind {
    const char* name;
    Mesh (*build)();
    ModelFile black, white;
};

const Kind kinds[] = {
    {"pawn", build_pawn, BLACK_PAWN_MODEL, WHITE_PAWN_MODEL},
    {"castle", build_rook, BLACK_ROOK_MODEL, WHITE_ROOK_MODEL},
    {"knight", build_knight, BLACK_KNIGHT_MODEL, WHITE_KNIGHT_MODEL},
    {"bishop", build_bishop, BLACK_BISHOP_MODEL, WHITE_BISHOP_MODEL},
    {"king", build_king, BLACK_KING_MODEL, WHITE_KING_MODEL},
    {"queen", build_queen, BLACK_QUEEN_MODEL, WHITE_QUEEN_MODEL},
};

const Material ivory{"ivory", "ivory.png", {1.0, 1.0, 1.0}, {0.45, 0.45, 0.42}, 0.5};
const Material ebony{"ebony", "ebony.png", {1.0, 1.0, 1.0}, {0.40, 0.40, 0.40}, 0.5};

Model piece_model(const Kind& kind, bool white)
{
    Mesh mesh = kind.build();
    mesh.name = kind.name;
    mesh.material = white ? ivory.name : ebony.name;
    // Pieces are modelled as White's, looking along +x; the half turn makes Black's look along -x,
    // towards White.
    if (!white)
        rotate_half_turn(mesh);
    Model model;
    model.file_name = modelFileName(white ? kind.white : kind.black);
    model.materials.push_back(white ? ivory : ebony);
    model.meshes.push_back(std::move(mesh));
    return model;
}

}  // namespace

std::vector<Model> piece_models()
{
    std::vector<Model> models;
    // Output runs in table order, with each kind's Black model just before its White one.
    for (const Kind& kind : kinds) {
        models.push_back(piece_model(kind, false));
        models.push_back(piece_model(kind, true));
    }
    return models;
}

// A square image of side size, painted by the shared wood generator in ivory's light tones.
Image ivory_texture(int size)
{
    return wood_texture(size, size,
                        {{0.97, 0.92, 0.81}, {0.84, 0.74, 0.58}, 5.0, 0.30, 0.30, 0.30, 5});
}

Image ebony_texture(int size)
{
    return wood_texture(size, size,
                        {{0.27, 0.18, 0.13}, {0.10, 0.07, 0.05}, 6.0, 0.40, 0.45, 0.30, 7});
}

}  // namespace modelgen
