/*
 * Builds .3ds byte fixtures by filling lib3ds structures in memory, saving them with
 * lib3ds_file_save into a temporary folder and reading the bytes back. Each builder makes a
 * Lib3dsFile, adds materials, meshes, cameras, lights, keyframer nodes or scene settings through
 * the helpers below, then hands the file to savedByLib3ds, which frees it and removes the folder
 * whether or not the save worked. validFixtures names four builders; fanFile and namedMeshFile
 * take a parameter instead. Failures throw std::runtime_error.
 */
#include "tools/fuzz/lib3ds_files.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <lib3ds/camera.h>
#include <lib3ds/light.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

TempFolder::TempFolder()
{
    // mkdtemp replaces the six X's in place with a unique suffix and creates the folder;
    // std::string::data() is writable for that.
    std::string pattern = (std::filesystem::temp_directory_path() / "tovarune-check3ds-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temp folder from " + pattern);
    path = pattern;
}

TempFolder::~TempFolder()
{
    // The error_code form keeps the destructor from throwing; a failed removal is ignored.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

Bytes readBytes(const std::filesystem::path& path)
{
    // Read whole and in binary, so no byte is translated.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    // The stream is checked after the write, so a failed open and a failed write both throw.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

Bytes savedByLib3ds(Lib3dsFile* file)
{
    // The folder lives until this function returns, after the bytes are read back.
    TempFolder folder;
    const std::filesystem::path path = folder.path / "fixture.3ds";
    const bool saved = lib3ds_file_save(file, path.c_str());
    // Freed before the result is checked, so the file is freed on both paths; the caller gives up
    // `file`.
    lib3ds_file_free(file);
    if (!saved)
        throw std::runtime_error("lib3ds_file_save failed");
    return readBytes(path);
}

namespace {

// Lib3dsVector is a float array, so the write goes straight to the caller's vector.
void setVector(Lib3dsVector v, float x, float y, float z)
{
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

// strcpy copies into fixed-size name fields, so names must fit them.
Lib3dsMaterial* newMaterial(const char* name, const char* texture)
{
    Lib3dsMaterial* material = lib3ds_material_new();
    std::strcpy(material->name, name);
    std::strcpy(material->texture1_map.name, texture);
    // Gives the first texture map a strength, a scale and a rotation as well as its name.
    material->texture1_map.percent = 0.75f;
    material->texture1_map.scale[0] = 2;
    material->texture1_map.rotation = 0.5f;
    return material;
}

void addFace(Lib3dsMesh* mesh, int index, int a, int b, int c, const char* material, unsigned smoothing)
{
    // `index` must lie within the face list already made by lib3ds_mesh_new_face_list; point
    // indices are narrowed to Lib3dsWord.
    Lib3dsFace& face = mesh->faceL[index];
    face.points[0] = static_cast<Lib3dsWord>(a);
    face.points[1] = static_cast<Lib3dsWord>(b);
    face.points[2] = static_cast<Lib3dsWord>(c);
    face.flags = 7;
    face.smoothing = smoothing;
    std::strcpy(face.material, material);
}

// An octahedron's upper half: six points, four faces.
Lib3dsMesh* newPawnMesh()
{
    Lib3dsMesh* mesh = lib3ds_mesh_new("Pawn");
    // Point, flag and texel lists are all sized for the same six points.
    lib3ds_mesh_new_point_list(mesh, 6);
    lib3ds_mesh_new_flag_list(mesh, 6);
    lib3ds_mesh_new_texel_list(mesh, 6);
    const float corners[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < 6; ++i) {
        setVector(mesh->pointL[i].pos, corners[i][0], corners[i][1], corners[i][2]);
        mesh->flagL[i] = static_cast<Lib3dsWord>(i);
        // Maps x and y from -1..1 into 0..1: the point {1, 0, 0} gets texel (1, 0.5).
        mesh->texelL[i][0] = corners[i][0] * 0.5f + 0.5f;
        mesh->texelL[i][1] = corners[i][1] * 0.5f + 0.5f;
    }
    lib3ds_mesh_new_face_list(mesh, 4);
    // All four faces meet at point 4, (0, 0, 1); they mix two materials and smoothing groups 1, 2
    // and 0.
    addFace(mesh, 0, 0, 2, 4, "Ivory", 1);
    addFace(mesh, 1, 2, 1, 4, "Ivory", 1);
    addFace(mesh, 2, 1, 3, 4, "Ebony", 2);
    addFace(mesh, 3, 3, 0, 4, "Ivory", 0);
    mesh->color = 3;
    mesh->map_data.maptype = LIB3DS_MAP_PLANAR;
    mesh->map_data.scale = 1;
    std::strcpy(mesh->box_map.front, "front.png");
    std::strcpy(mesh->box_map.top, "top.png");
    return mesh;
}

Lib3dsMesh* newTriangleMesh(const char* name)
{
    // One triangle with no material name, and no flag or texel list.
    Lib3dsMesh* mesh = lib3ds_mesh_new(name);
    lib3ds_mesh_new_point_list(mesh, 3);
    setVector(mesh->pointL[0].pos, 0, 0, 0);
    setVector(mesh->pointL[1].pos, 1, 0, 0);
    setVector(mesh->pointL[2].pos, 0, 1, 0);
    lib3ds_mesh_new_face_list(mesh, 1);
    addFace(mesh, 0, 0, 1, 2, "", 1);
    return mesh;
}

void setSpline(Lib3dsTcb& tcb, int frame, Lib3dsWord flags)
{
    // Every key gets the same tension, continuity, bias and ease values; `flags` chooses which are
    // marked as used.
    tcb.frame = frame;
    tcb.flags = flags;
    tcb.tens = 0.25f;
    tcb.cont = -0.5f;
    tcb.bias = 0.125f;
    tcb.ease_to = 0.75f;
    tcb.ease_from = 0.5f;
}

// All five TCB flags at once.
constexpr Lib3dsWord kAllSplineFlags =
    LIB3DS_USE_TENSION | LIB3DS_USE_CONTINUITY | LIB3DS_USE_BIAS | LIB3DS_USE_EASE_TO | LIB3DS_USE_EASE_FROM;

void addVectorKey(Lib3dsLin3Track& track, int frame, Lib3dsWord flags, float x, float y, float z)
{
    Lib3dsLin3Key* key = lib3ds_lin3_key_new();
    setSpline(key->tcb, frame, flags);
    setVector(key->value, x, y, z);
    lib3ds_lin3_track_insert(&track, key);
}

void addFloatKey(Lib3dsLin1Track& track, int frame, Lib3dsWord flags, float value)
{
    Lib3dsLin1Key* key = lib3ds_lin1_key_new();
    setSpline(key->tcb, frame, flags);
    key->value = value;
    lib3ds_lin1_track_insert(&track, key);
}

void addRotationKey(Lib3dsQuatTrack& track, int frame, Lib3dsWord flags, float angle)
{
    Lib3dsQuatKey* key = lib3ds_quat_key_new();
    setSpline(key->tcb, frame, flags);
    setVector(key->axis, 0, 0, 1);
    key->angle = angle;
    lib3ds_quat_track_insert(&track, key);
}

// A hide key carries only its frame; its state comes from the order of the keys.
void addHideKey(Lib3dsBoolTrack& track, int frame)
{
    Lib3dsBoolKey* key = lib3ds_bool_key_new();
    setSpline(key->tcb, frame, LIB3DS_USE_TENSION);
    lib3ds_bool_track_insert(&track, key);
}

// Names must fit the node's name field; roots take LIB3DS_NO_PARENT, and parents are inserted
// before their children here.
Lib3dsNode* insertNode(Lib3dsFile* file, Lib3dsNode* node, const char* name, int id, int parent)
{
    std::strcpy(node->name, name);
    node->node_id = static_cast<Lib3dsWord>(id);
    node->parent_id = static_cast<Lib3dsWord>(parent);
    lib3ds_file_insert_node(file, node);
    return node;
}

void addObjectNodes(Lib3dsFile* file)
{
    // The root Pawn node has three position keys with differing flag sets, two rotation keys, a
    // scale key and two hide keys.
    Lib3dsNode* pawn = insertNode(file, lib3ds_node_new_object(), "Pawn", 0, LIB3DS_NO_PARENT);
    Lib3dsObjectData& object = pawn->data.object;
    setVector(object.pivot, 0, 0, 1);
    setVector(object.bbox_min, -1, -1, 0);
    setVector(object.bbox_max, 1, 1, 1);
    object.morph_smooth = 0.5f;
    object.pos_track.flags = LIB3DS_SMOOTH;
    addVectorKey(object.pos_track, 0, 0, 0, 0, 0);
    addVectorKey(object.pos_track, 50, kAllSplineFlags, 1, 2, 0);
    addVectorKey(object.pos_track, 100, LIB3DS_USE_BIAS | LIB3DS_USE_EASE_FROM, 2, 2, 0);
    addRotationKey(object.rot_track, 0, 0, 0);
    addRotationKey(object.rot_track, 100, LIB3DS_USE_CONTINUITY, 1.5f);
    addVectorKey(object.scl_track, 0, 0, 1, 1, 1);
    addHideKey(object.hide_track, 20);
    addHideKey(object.hide_track, 40);

    // A child of the Pawn node, id 0, with an instance name set.
    Lib3dsNode* top = insertNode(file, lib3ds_node_new_object(), "PawnTop", 1, 0);
    std::strcpy(top->data.object.instance, "TopCopy");
    addVectorKey(top->data.object.pos_track, 0, LIB3DS_USE_EASE_TO, 0, 0, 1);
}

void addCameraAndLightNodes(Lib3dsFile* file)
{
    Lib3dsNode* camera = insertNode(file, lib3ds_node_new_camera(), "Cam", 2, LIB3DS_NO_PARENT);
    addVectorKey(camera->data.camera.pos_track, 0, 0, 0, -5, 2);
    addFloatKey(camera->data.camera.fov_track, 0, kAllSplineFlags, 45);
    addFloatKey(camera->data.camera.fov_track, 30, 0, 60);
    addFloatKey(camera->data.camera.roll_track, 0, 0, 0);
    // The target node shares the camera's name, "Cam", as the spot node below shares the light's.
    Lib3dsNode* target = insertNode(file, lib3ds_node_new_target(), "Cam", 3, LIB3DS_NO_PARENT);
    addVectorKey(target->data.target.pos_track, 0, 0, 0, 0, 0);

    // A light node with a spot node of the same name is written as a spotlight node.
    Lib3dsNode* lamp = insertNode(file, lib3ds_node_new_light(), "Lamp", 4, LIB3DS_NO_PARENT);
    addVectorKey(lamp->data.light.pos_track, 0, 0, 3, 3, 3);
    addVectorKey(lamp->data.light.col_track, 0, 0, 1, 1, 0.5f);
    addFloatKey(lamp->data.light.hotspot_track, 0, 0, 20);
    addFloatKey(lamp->data.light.falloff_track, 0, 0, 30);
    addFloatKey(lamp->data.light.roll_track, 0, LIB3DS_USE_TENSION, 0);
    Lib3dsNode* spot = insertNode(file, lib3ds_node_new_spot(), "Lamp", 5, LIB3DS_NO_PARENT);
    addVectorKey(spot->data.spot.pos_track, 0, 0, 0, 0, 0);
    // Bulb has no spot node, so it stays a plain light node.
    Lib3dsNode* bulb = insertNode(file, lib3ds_node_new_light(), "Bulb", 6, LIB3DS_NO_PARENT);
    addVectorKey(bulb->data.light.pos_track, 0, 0, -3, 3, 3);

    Lib3dsNode* ambient = insertNode(file, lib3ds_node_new_ambient(), "$AMBIENT$", 7, LIB3DS_NO_PARENT);
    addVectorKey(ambient->data.ambient.col_track, 0, LIB3DS_USE_CONTINUITY, 0.2f, 0.2f, 0.2f);
}

Lib3dsCamera* newCamera()
{
    Lib3dsCamera* camera = lib3ds_camera_new("Cam");
    setVector(camera->position, 0, -5, 2);
    camera->fov = 60;
    camera->see_cone = LIB3DS_TRUE;
    camera->near_range = 0.5f;
    camera->far_range = 50;
    // Both object flags are set together on the camera.
    camera->object_flags = LIB3DS_OBJECT_HIDDEN | LIB3DS_OBJECT_FROZEN;
    return camera;
}

Lib3dsLight* newSpotlight()
{
    // Switches on nearly every spotlight option so each gets a value in the saved file.
    Lib3dsLight* light = lib3ds_light_new("Lamp");
    setVector(light->position, 3, 3, 3);
    setVector(light->color, 1, 1, 0.5f);
    light->outer_range = 10;
    light->inner_range = 2;
    light->multiplier = 1.5f;
    light->attenuation = 1;
    light->spot_light = LIB3DS_TRUE;
    setVector(light->spot, 0, 0, 0);
    light->hot_spot = 20;
    light->fall_off = 30;
    light->roll = 0.25f;
    light->shadowed = LIB3DS_TRUE;
    light->shadow_bias = 1;
    light->shadow_size = 256;
    light->see_cone = LIB3DS_TRUE;
    light->rectangular_spot = LIB3DS_TRUE;
    light->spot_aspect = 1.5f;
    // lib3ds sizes the projector chunk for four bytes of name, whatever the name.
    light->use_projector = LIB3DS_TRUE;
    // "prj" and its terminating NUL fill exactly four bytes.
    std::strcpy(light->projector, "prj");
    light->spot_overshoot = 1;
    light->ray_bias = 0.5f;
    light->ray_shadows = LIB3DS_TRUE;
    return light;
}

void setSceneSettings(Lib3dsFile* file)
{
    // Sets the master scale, construction plane and ambient colour, then background, atmosphere
    // and shadow settings, each switched on.
    file->master_scale = 2;
    setVector(file->construction_plane, 1, 2, 3);
    setVector(file->ambient, 0.1f, 0.2f, 0.3f);
    Lib3dsBackground& background = file->background;
    std::strcpy(background.bitmap.name, "sky.png");
    background.bitmap.use = LIB3DS_TRUE;
    setVector(background.solid.col, 0.5f, 0.5f, 0.5f);
    background.solid.use = LIB3DS_TRUE;
    background.gradient.percent = 0.5f;
    setVector(background.gradient.top, 1, 0, 0);
    setVector(background.gradient.middle, 0, 1, 0);
    setVector(background.gradient.bottom, 0, 0, 1);
    background.gradient.use = LIB3DS_TRUE;
    Lib3dsAtmosphere& atmosphere = file->atmosphere;
    atmosphere.fog.use = LIB3DS_TRUE;
    atmosphere.fog.fog_background = LIB3DS_TRUE;
    atmosphere.fog.far_plane = 100;
    setVector(atmosphere.fog.col, 0.9f, 0.9f, 0.9f);
    atmosphere.layer_fog.use = LIB3DS_TRUE;
    atmosphere.layer_fog.far_y = 10;
    atmosphere.dist_cue.use = LIB3DS_TRUE;
    atmosphere.dist_cue.cue_background = LIB3DS_TRUE;
    atmosphere.dist_cue.far_plane = 80;
    Lib3dsShadow& shadow = file->shadow;
    shadow.map_size = 512;
    shadow.lo_bias = 1;
    shadow.hi_bias = 2;
    shadow.samples = 4;
    shadow.range = 3;
    shadow.filter = 1.5f;
    shadow.ray_bias = 0.5f;
}

void setViewports(Lib3dsFile* file)
{
    // Sets the layout to two views; the loop below runs over layout.views, so it covers those.
    lib3ds_viewport_set_views(&file->viewport, 2);
    file->viewport.layout.style = LIB3DS_LAYOUT_TWO_PANE_VERT_SPLIT;
    for (Lib3dsDword i = 0; i < file->viewport.layout.views; ++i) {
        Lib3dsView& view = file->viewport.layout.viewL[i];
        view.type = LIB3DS_VIEW_TYPE_USER;
        view.zoom = 2;
        std::strcpy(view.camera, "Cam");
    }
    file->viewport.default_view.type = LIB3DS_VIEW_TYPE_USER;
    file->viewport.default_view.width = 10;
    // The keyframer viewport has one view, with a camera view as its default.
    lib3ds_viewport_set_views(&file->viewport_keyf, 1);
    file->viewport_keyf.default_view.type = LIB3DS_VIEW_TYPE_CAMERA;
    std::strcpy(file->viewport_keyf.default_view.camera, "Cam");
}

}  // namespace

Bytes meshFile()
{
    Lib3dsFile* file = lib3ds_file_new();
    // Two materials, Ivory and Ebony, which the pawn mesh's faces name.
    Lib3dsMaterial* ivory = newMaterial("Ivory", "ivory.png");
    std::strcpy(ivory->bump_map.name, "ivory_bump.png");
    std::strcpy(ivory->reflection_map.name, "room.png");
    ivory->two_sided = LIB3DS_TRUE;
    ivory->use_blur = LIB3DS_TRUE;
    ivory->self_illum = LIB3DS_TRUE;
    lib3ds_file_insert_material(file, ivory);
    Lib3dsMaterial* ebony = newMaterial("Ebony", "ebony.png");
    std::strcpy(ebony->texture1_mask.name, "mask.png");
    std::strcpy(ebony->specular_map.name, "shine.png");
    ebony->use_falloff = LIB3DS_TRUE;
    ebony->use_wire = LIB3DS_TRUE;
    lib3ds_file_insert_material(file, ebony);

    lib3ds_file_insert_mesh(file, newPawnMesh());
    // A mesh of three points and no faces.
    Lib3dsMesh* marker = lib3ds_mesh_new("Marker");
    lib3ds_mesh_new_point_list(marker, 3);
    lib3ds_file_insert_mesh(file, marker);
    return savedByLib3ds(file);
}

Bytes keyframerFile()
{
    Lib3dsFile* file = lib3ds_file_new();
    lib3ds_file_insert_mesh(file, newPawnMesh());
    lib3ds_file_insert_mesh(file, newTriangleMesh("PawnTop"));
    // The last keys in addObjectNodes sit at frame 100, within frames and segment_to.
    file->frames = 100;
    file->segment_to = 100;
    file->current_frame = 10;
    addObjectNodes(file);
    addCameraAndLightNodes(file);
    return savedByLib3ds(file);
}

Bytes sceneFile()
{
    Lib3dsFile* file = lib3ds_file_new();
    setSceneSettings(file);
    setViewports(file);
    lib3ds_file_insert_camera(file, newCamera());
    lib3ds_file_insert_light(file, newSpotlight());
    // A second light, switched off.
    Lib3dsLight* sun = lib3ds_light_new("Sun");
    sun->off = LIB3DS_TRUE;
    lib3ds_file_insert_light(file, sun);
    lib3ds_file_insert_mesh(file, newTriangleMesh("Board"));
    // An object node named after the Board mesh, with no keys.
    insertNode(file, lib3ds_node_new_object(), "Board", 0, LIB3DS_NO_PARENT);
    return savedByLib3ds(file);
}

Bytes emptyFile()
{
    // A file with nothing inserted.
    return savedByLib3ds(lib3ds_file_new());
}

Bytes fanFile(int fanFaces)
{
    Lib3dsFile* file = lib3ds_file_new();
    Lib3dsMesh* mesh = lib3ds_mesh_new("Fan");
    // fanFaces + 1 points: point 0 is the apex at (0, 0, 1), points 1..fanFaces lie on the unit
    // circle; 6.2831853 is 2π.
    lib3ds_mesh_new_point_list(mesh, static_cast<Lib3dsDword>(fanFaces + 1));
    for (int i = 0; i < fanFaces; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(fanFaces);
        setVector(mesh->pointL[i + 1].pos, std::cos(angle), std::sin(angle), 0);
    }
    setVector(mesh->pointL[0].pos, 0, 0, 1);
    lib3ds_mesh_new_face_list(mesh, static_cast<Lib3dsDword>(fanFaces));
    // Face i joins the apex, point i + 1 and the next point round: with 4 faces, (0,1,2), (0,2,3),
    // (0,3,4), (0,4,1).
    for (int i = 0; i < fanFaces; ++i)
        addFace(mesh, i, 0, i + 1, (i + 1) % fanFaces + 1, "", 1);
    lib3ds_file_insert_mesh(file, mesh);
    return savedByLib3ds(file);
}

Bytes namedMeshFile(const std::string& name)
{
    Lib3dsFile* file = lib3ds_file_new();
    // The name must fit the mesh's name field.
    lib3ds_file_insert_mesh(file, newTriangleMesh(name.c_str()));
    return savedByLib3ds(file);
}

const std::vector<NamedFixture>& validFixtures()
{
    // Built on the first call only.
    static const std::vector<NamedFixture> fixtures = {
        {"mesh", meshFile},
        {"keyframer", keyframerFile},
        {"scene", sceneFile},
        {"empty", emptyFile},
    };
    return fixtures;
}
