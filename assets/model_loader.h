#pragma once

#include <vector>

#include "assets/model.h"
#include "assets/texture_loader.h"

// Reads a .3ds file and uploads one vertex buffer per object node's mesh,
// taking the images its materials name through `textures`. Never returns on
// failure: the message is printed and the process ends.
Model* loadModel(const char* path, TextureCache& textures);

// Every model loaded, in loading order. The process holds its models until it
// ends, also one that no piece shows any more: a piece that is promoted
// leaves its own model behind, the only one of a king.
const std::vector<Model*>& loadedModels();

// Uploads the meshes of one node subtree, children first; -1 when the
// upload of this node's own mesh failed.
int buildNodeMeshes(Model& model, Lib3dsNode* node, TextureCache& textures);
