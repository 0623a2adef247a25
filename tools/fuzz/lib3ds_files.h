#pragma once

// Files lib3ds writes, built through its own API: the .3ds fuzzer's starting
// corpus and the checker tests' fixtures, with the file helpers they need.

#include <filesystem>
#include <string>
#include <vector>

#include <lib3ds/file.h>

using Bytes = std::vector<unsigned char>;

// A folder of its own under the system temp folder, removed with everything in it.
struct TempFolder {
    std::filesystem::path path;

    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

Bytes readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const Bytes& bytes);

// Saves with lib3ds_file_save and returns the file's bytes; frees the file.
Bytes savedByLib3ds(Lib3dsFile* file);

// Files lib3ds writes, each built through its own API.
// Two meshes (points, point flags, texture coordinates and mapping, faces in
// two material groups, smoothing groups, a box map) and two materials with
// texture maps.
Bytes meshFile();
// Object, camera, target, light, spotlight and ambient nodes, one object a
// child of another, with every track lib3ds writes and keys using all five
// spline parameters.
Bytes keyframerFile();
// A camera, a spotlight, and every scene setting lib3ds writes: ambient
// light, construction plane, backgrounds, fog, distance cue, shadows and
// viewports.
Bytes sceneFile();
// No objects at all.
Bytes emptyFile();
// One mesh whose first point is shared by `fanFaces` smoothed faces.
Bytes fanFile(int fanFaces);
// One mesh named `name`, with a point array and one face.
Bytes namedMeshFile(const std::string& name);

struct NamedFixture {
    const char* name;
    Bytes (*make)();
};

// The fixtures above that take no arguments.
const std::vector<NamedFixture>& validFixtures();
