#pragma once

#include "assets/model.h"

// Reads a .3ds file and uploads one vertex buffer per object node's mesh.
// Never returns on failure: the message is printed and the process ends.
Model* loadModel(const char* path);

// Uploads the meshes of one node subtree, children first; -1 when the
// upload of this node's own mesh failed.
int buildNodeMeshes(Model& model, Lib3dsNode* node);
