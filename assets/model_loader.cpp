/*
 * Loads a .3ds file that has already passed a structure check, then uploads one OpenGL vertex
 * buffer for each mesh that an object node refers to. The Model is registered in a process-wide
 * list before its meshes are built, and that list is never freed. When the file has no node tree,
 * one root object node per mesh is inserted first, so every mesh is still reached. Each uploaded
 * mesh appends a texture, buffer and face-count triple to model.meshes. Images go through the
 * shared TextureCache.
 */
#include "assets/model_loader.h"

#include <GL/glew.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include "assets/load_reasons.h"
#include "assets/mesh_array.h"
#include "assets/mesh_texture.h"
#include "assets/read_3ds.h"
#include "assets/texture_loader.h"

namespace {

// Each new node copies its mesh's name, so meshOfNode finds the mesh by name; LIB3DS_NO_PARENT
// makes it a root node.
void addNodePerMesh(Lib3dsFile* file)
{
    for (Lib3dsMesh* mesh = file->meshes; mesh != nullptr; mesh = mesh->next) {
        Lib3dsNode* node = lib3ds_node_new_object();
        std::strcpy(node->name, mesh->name);
        node->parent_id = LIB3DS_NO_PARENT;
        lib3ds_file_insert_node(file, node);
    }
}

// The node's morph name is tried first, then the node's own name; null when neither names a mesh.
Lib3dsMesh* meshOfNode(Lib3dsFile* file, Lib3dsNode* node)
{
    Lib3dsMesh* mesh = lib3ds_file_mesh_by_name(file, node->data.object.morph);
    return mesh != nullptr ? mesh : lib3ds_file_mesh_by_name(file, node->name);
}

// Never destroyed, so the models stay reachable until the very end of the
// process, after every static destructor.
std::vector<Model*>& heldModels()
{
    static auto* const models = new std::vector<Model*>;
    return *models;
}

}  // namespace

const std::vector<Model*>& loadedModels()
{
    return heldModels();
}

// Children are uploaded before the node itself. A child's result does not change the value this
// node returns.
int buildNodeMeshes(Model& model, Lib3dsNode* node, TextureCache& textures)
{
    for (Lib3dsNode* child = node->childs; child != nullptr; child = child->next)
        buildNodeMeshes(model, child, textures);
    // Only object nodes not named "$$$DUMMY" are uploaded; every other node returns 0 and appends
    // nothing.
    if (node->type != LIB3DS_OBJECT_NODE || std::strcmp(node->name, "$$$DUMMY") == 0)
        return 0;

    Lib3dsMesh* mesh = meshOfNode(model.file, node);
    if (mesh == nullptr || mesh->faces == 0 || mesh->faceL == nullptr)
        return 0;
    const MeshArray array = buildMeshArray(*mesh);
    // A mesh whose array ends up with no faces is skipped too, so no empty buffer is created.
    if (array.faces == 0)
        return 0;
    const char* textureName = meshTextureName(model.file, *mesh);
    // The texture is 0 when the mesh names no image or the image fails to load; loadTexture prints
    // its own message.
    const uint32_t texture = textureName != nullptr ? loadTexture(textureName, textures) : 0;

    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The size is the float count in bytes: with the layout in model.h, a 2-face mesh gives 2 x 3
    // x 9 = 54 floats, or 216 bytes.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(array.vertices.size() * sizeof(float)),
                 array.vertices.data(), GL_STATIC_DRAW);
    const GLenum error = glGetError();
    // Only these two error codes count as a failed upload. In that case nothing is appended, so
    // model.meshes stays a whole number of triples.
    if (error == GL_OUT_OF_MEMORY || error == GL_INVALID_VALUE)
        return -1;
    // The order texture, buffer, face count matches the MeshList triples.
    model.meshes.insert(model.meshes.end(), {texture, buffer, static_cast<uint32_t>(array.faces)});
    return 0;
}

Model* loadModel(const char* path, TextureCache& textures)
{
    auto* model = new Model;
    // lib3ds crashes or hangs on some malformed files: only bytes whose
    // structure has been checked reach it.
    std::string reason;
    model->file = loadChecked3dsFile(path, reason);
    if (model->file == nullptr) {
        reportLoadReason(path, reason);
        std::printf("quorvex: Error: Loading 3DS modelf %s failed.\n", path);
        std::exit(1);
    }
    // The model is registered before its meshes are built, so loadedModels lists models in loading
    // order.
    heldModels().push_back(model);
    if (model->file->nodes == nullptr)
        addNodePerMesh(model->file);
    // Only top-level nodes are walked here; buildNodeMeshes descends into their children.
    for (Lib3dsNode* node = model->file->nodes; node != nullptr; node = node->next)
        buildNodeMeshes(*model, node, textures);
    return model;
}
