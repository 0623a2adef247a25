// libFuzzer entry point for the .3ds checker. Every input it accepts is read
// by lib3ds and gets its normals from lib3ds, as the program does with a
// model, so a crash, hang or sanitizer report here is a file the checker
// should have refused.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include "assets/check_3ds.h"
#include "assets/read_3ds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (!check3dsBytes(data, size).ok)
        return 0;
    // The checker promises lib3ds can read what it accepts.
    Lib3dsFile* file = read3dsBytes(data, size);
    if (file == nullptr)
        std::abort();
    for (Lib3dsMesh* mesh = file->meshes; mesh != nullptr; mesh = mesh->next) {
        std::vector<float> normals(9 * static_cast<size_t>(mesh->faces) + 9);
        lib3ds_mesh_calculate_normals(mesh, reinterpret_cast<Lib3dsVector*>(normals.data()));
    }
    lib3ds_file_free(file);
    return 0;
}
