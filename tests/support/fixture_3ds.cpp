/*
 * Builds test input files: writeFixture3ds turns a Fixture3ds into lib3ds materials, meshes and
 * nodes held by one Lib3dsFile and saves it with lib3ds, while writeFixturePng assembles a PNG
 * byte by byte (signature, IHDR, PLTE for palette images, one IDAT of stored deflate blocks,
 * IEND), each chunk framed by putChunk with its length and CRC.
 */
#include "tests/support/fixture_3ds.h"

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

bool writeFixture3ds(const Fixture3ds& fixture, const std::string& path)
{
    Lib3dsFile* file = lib3ds_file_new();
    for (const FixtureMaterial& m : fixture.materials) {
        Lib3dsMaterial* material = lib3ds_material_new();
        // Names, texture file names and face material names longer than 63 characters are cut to
        // 63.
        std::strncpy(material->name, m.name.c_str(), 63);
        std::strncpy(material->texture1_map.name, m.textureFile.c_str(), 63);
        lib3ds_file_insert_material(file, material);
    }
    for (const FixtureMesh& m : fixture.meshes) {
        Lib3dsMesh* mesh = lib3ds_mesh_new(m.name.c_str());
        // The point, texel and face lists are sized from the fixture's own vectors, so a mesh may
        // have no texels; face indices must be below the point count, as nothing here checks them.
        lib3ds_mesh_new_point_list(mesh, static_cast<Lib3dsDword>(m.points.size()));
        for (std::size_t i = 0; i < m.points.size(); ++i)
            std::memcpy(mesh->pointL[i].pos, m.points[i].data(), sizeof(float) * 3);
        lib3ds_mesh_new_texel_list(mesh, static_cast<Lib3dsDword>(m.texels.size()));
        for (std::size_t i = 0; i < m.texels.size(); ++i)
            std::memcpy(mesh->texelL[i], m.texels[i].data(), sizeof(float) * 2);
        lib3ds_mesh_new_face_list(mesh, static_cast<Lib3dsDword>(m.faces.size()));
        for (std::size_t i = 0; i < m.faces.size(); ++i) {
            for (int k = 0; k < 3; ++k)
                mesh->faceL[i].points[k] = m.faces[i][k];
            // Every face takes the mesh's one material name and smoothing group 1.
            std::strncpy(mesh->faceL[i].material, m.material.c_str(), 63);
            mesh->faceL[i].smoothing = 1;
        }
        lib3ds_file_insert_mesh(file, mesh);
    }
    for (const FixtureNode& n : fixture.nodes) {
        Lib3dsNode* node = lib3ds_node_new_object();
        std::strncpy(node->name, n.name.c_str(), 63);
        node->node_id = static_cast<Lib3dsWord>(n.id);
        // A negative parent becomes LIB3DS_NO_PARENT; ids are narrowed to Lib3dsWord as given.
        node->parent_id = n.parent < 0 ? LIB3DS_NO_PARENT : static_cast<Lib3dsWord>(n.parent);
        lib3ds_file_insert_node(file, node);
    }
    const bool saved = lib3ds_file_save(file, path.c_str()) == LIB3DS_TRUE;
    // The file is freed whether or not saving worked.
    lib3ds_file_free(file);
    return saved;
}

FixtureMesh squareMesh(const std::string& name, const std::string& material)
{
    // The fourth texel is (0.25, 0.75), not its corner's (0, 1), so texture coordinates there
    // differ from the position's x and y; both faces wind the same way round the square.
    return {name, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0.25f, 0.75f}},
            {{0, 1, 2}, {0, 2, 3}}, material};
}

namespace {

// The PNG chunk CRC, bit by bit: the mask 0u - (crc & 1u) is all ones only when the low bit is
// set, so the polynomial is XORed in just then; the value is inverted before and after.
uint32_t crc32(const unsigned char* data, std::size_t size, uint32_t crc = 0)
{
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(std::vector<unsigned char>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

void putChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data)
{
    // The length counts only the data, but the CRC covers the four type letters and the data,
    // which is why they are joined in typed first.
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    std::vector<unsigned char> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBigEndian(out, crc32(typed.data(), typed.size()));
}

// zlib stream of stored (uncompressed) deflate blocks.
std::vector<unsigned char> storedZlib(const std::vector<unsigned char>& raw)
{
    std::vector<unsigned char> out = {0x78, 0x01};
    std::size_t at = 0;
    do {
        // Blocks hold at most 65535 bytes: 70000 raw bytes give one block of 65535 not marked last
        // and one of 4465 marked last; empty input still gets one empty last block through the
        // do-while.
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        // Each stored block header is a byte with only the last-block bit, then the length and its
        // ones' complement, both little-endian.
        out.push_back(static_cast<unsigned char>(length));
        out.push_back(static_cast<unsigned char>(length >> 8));
        out.push_back(static_cast<unsigned char>(~length));
        out.push_back(static_cast<unsigned char>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + length));
        at += length;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes, stored big-endian, ends the zlib stream.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

bool writeFixturePng(const std::string& path, int width, int height, int channels,
                     const std::vector<std::array<unsigned char, 4>>& palette,
                     const std::vector<unsigned char>& pixelValues)
{
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    const unsigned char colourType = channels == 1 ? 3 : channels == 3 ? 2 : 6;
    header.insert(header.end(), {8, colourType, 0, 0, 0});
    putChunk(png, "IHDR", header);
    if (channels == 1) {
        std::vector<unsigned char> entries;
        for (const auto& colour : palette)
            entries.insert(entries.end(), colour.begin(), colour.begin() + 3);
        putChunk(png, "PLTE", entries);
    }
    std::vector<unsigned char> raw;
    for (int y = 0; y < height; ++y) {
        // Each row starts with filter byte 0 (none), so a 2x2 RGB image gives 2 x (1 + 6) = 14 raw
        // bytes; pixelValues must hold width x height x channels bytes.
        raw.push_back(0);
        const auto row = pixelValues.begin() + static_cast<long>(y) * width * channels;
        raw.insert(raw.end(), row, row + width * channels);
    }
    putChunk(png, "IDAT", storedZlib(raw));
    putChunk(png, "IEND", {});
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // The file is closed even after a short write; either failure gives false.
    return std::fclose(file) == 0 && written;
}
