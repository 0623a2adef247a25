/*
 * Fuzzes the 3DS checker with seeded random mutations of files lib3ds wrote. For each fixture,
 * plus a fan of 128 faces round one point, it finds the chunks once and then makes 300 mutants.
 * Each mutant gets one of five edits: overwritten bytes, a cut, a raised record count, a changed
 * chunk length or a moved face or material-group index. Rejected mutants must give a reason.
 * Accepted ones must give none, and are written to disk, loaded by lib3ds and have their normals
 * computed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include "assets/check_3ds.h"
#include "tests/check3ds/chunk_edit.h"
#include "tools/fuzz/lib3ds_files.h"

// Whatever the checker passes among mutations of files lib3ds wrote must load
// in lib3ds and get its normals from lib3ds, as the program does. Under the
// sanitizer build a load that reads or writes out of bounds stops the test.

namespace {

// A random value in [0, limit), or 0 for a limit of 0 so the modulo never divides by zero.
std::size_t below(std::mt19937& random, std::size_t limit)
{
    return limit == 0 ? 0 : random() % limit;
}

// Where a chunk keeps the count of the records that follow, if it has one.
std::optional<std::size_t> countAt(const Bytes& bytes, const FoundChunk& chunk)
{
    // These chunks start their data with a 16-bit count; the checker tests call them the point,
    // point flag, face and texture coordinate arrays.
    if (chunk.id == 0x4110 || chunk.id == 0x4111 || chunk.id == 0x4120 || chunk.id == 0x4140)
        return chunk.data();
    // Tracks keep their key count 10 bytes into their data.
    if (chunk.id >= 0xB020 && chunk.id <= 0xB029)
        return chunk.data() + 10;
    // A material group's count follows its zero-terminated name: for "Ivory" at data d, the
    // terminator is at d + 5 and the count at d + 6.
    if (chunk.id == 0x4130)
        return static_cast<std::size_t>(std::find(bytes.begin() + static_cast<std::ptrdiff_t>(chunk.data()),
                                                  bytes.end(), 0) -
                                        bytes.begin()) +
               1;
    return std::nullopt;
}

void flipBytes(Bytes& bytes, std::mt19937& random)
{
    // One to four bytes get random values; the positions may repeat.
    for (std::size_t flips = 1 + below(random, 4); flips > 0; --flips)
        bytes[below(random, bytes.size())] = static_cast<unsigned char>(random());
}

// Cuts the file and makes the top chunk end where the file now ends, so the
// cut reaches the chunks inside.
void cutFile(Bytes& bytes, std::mt19937& random)
{
    // Keeps the 6-byte header and drops at least one byte, so a 100-byte file becomes 6 to 99
    // bytes.
    bytes.resize(6 + below(random, bytes.size() - 6));
    // Otherwise the top chunk's stored length would run past the new end and be rejected at once,
    // and the cut would never test the chunks inside.
    setU32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
}

void inflateCount(Bytes& bytes, const std::vector<FoundChunk>& chunks, std::mt19937& random)
{
    std::vector<std::size_t> counts;
    for (const FoundChunk& chunk : chunks)
        if (const auto at = countAt(bytes, chunk))
            counts.push_back(*at);
    // A file with no count fields still gets mutated.
    if (counts.empty())
        return flipBytes(bytes, random);
    const std::size_t at = counts[below(random, counts.size())];
    // Either a near miss, one to three records past the count, or any 16-bit value.
    const std::uint16_t grown = random() % 2 ? static_cast<std::uint16_t>(getU16(bytes, at) + 1 + below(random, 3))
                                             : static_cast<std::uint16_t>(random());
    setU16(bytes, at, grown);
}

void changeLength(Bytes& bytes, const std::vector<FoundChunk>& chunks, std::mt19937& random)
{
    const FoundChunk& chunk = chunks[below(random, chunks.size())];
    const std::uint32_t length = chunk.length;
    // Lengths around the 6-byte header size, one off either way, a small overrun and a random
    // value.
    const std::uint32_t choices[] = {0, 1, 5, 6, length - 1, length + 1, length + static_cast<std::uint32_t>(below(random, 64)),
                                     static_cast<std::uint32_t>(random())};
    setU32(bytes, chunk.at + 2, choices[below(random, std::size(choices))]);
}

// Points a face corner or a material group entry somewhere near the valid range.
void changeIndex(Bytes& bytes, const std::vector<FoundChunk>& chunks, std::mt19937& random)
{
    std::vector<std::size_t> indices;
    for (const FoundChunk& chunk : chunks) {
        if (chunk.id == 0x4120) {
            // Faces take 8 bytes after the 2-byte count, with their three 16-bit corners first, so
            // face f corner c sits at data + 2 + 8f + 2c.
            for (std::size_t face = 0; face < getU16(bytes, chunk.data()); ++face)
                for (std::size_t corner = 0; corner < 3; ++corner)
                    indices.push_back(chunk.data() + 2 + 8 * face + 2 * corner);
        } else if (chunk.id == 0x4130) {
            // The material group's first face index follows its 2-byte count.
            indices.push_back(*countAt(bytes, chunk) + 2);
        }
    }
    if (indices.empty())
        return flipBytes(bytes, random);
    // Against the fixtures' handful of points and faces, values 0 to 7 fall both inside and just
    // past the valid range.
    setU16(bytes, indices[below(random, indices.size())], static_cast<std::uint16_t>(below(random, 8)));
}

Bytes mutate(const Bytes& original, const std::vector<FoundChunk>& chunks, std::mt19937& random)
{
    Bytes bytes = original;
    // Each of the five edits is equally likely; bytes is a copy, so the original serves every
    // round.
    switch (below(random, 5)) {
    case 0:
        flipBytes(bytes, random);
        break;
    case 1:
        cutFile(bytes, random);
        break;
    case 2:
        inflateCount(bytes, chunks, random);
        break;
    case 3:
        changeLength(bytes, chunks, random);
        break;
    default:
        changeIndex(bytes, chunks, random);
        break;
    }
    return bytes;
}

void calculateNormals(Lib3dsFile* file)
{
    for (Lib3dsMesh* mesh = file->meshes; mesh != nullptr; mesh = mesh->next) {
        // Room for three 3-float normals per face plus nine spare floats; the normals are thrown
        // away, since the aim is to run lib3ds's normal code over what the checker let through.
        std::vector<float> normals(9 * std::size_t{mesh->faces} + 9);
        lib3ds_mesh_calculate_normals(mesh, reinterpret_cast<Lib3dsVector*>(normals.data()));
    }
}

}  // namespace

TEST(Check3dsMutations, EveryAcceptedFileLoadsInLib3ds)
{
    std::vector<NamedFixture> fixtures = validFixtures();
    fixtures.push_back({"fan", [] { return fanFile(128); }});
    // A fixed seed makes every run produce the same mutants, so a failure's fixture and round pin
    // it down.
    std::mt19937 random(20240611);
    TempFolder folder;
    const auto path = folder.path / "mutant.3ds";
    int accepted = 0;
    int rejected = 0;
    for (const NamedFixture& fixture : fixtures) {
        const Bytes original = fixture.make();
        const std::vector<FoundChunk> chunks = chunksOf(original);
        for (int round = 0; round < 300; ++round) {
            const Bytes bytes = mutate(original, chunks, random);
            const Check3dsResult result = check3dsBytes(bytes.data(), bytes.size());
            if (!result.ok) {
                ++rejected;
                EXPECT_NE(result.reason, "") << fixture.name << " mutation " << round;
                continue;
            }
            ++accepted;
            EXPECT_EQ(result.reason, "") << fixture.name << " mutation " << round;
            writeBytes(path, bytes);
            Lib3dsFile* file = lib3ds_file_load(path.c_str());
            // ASSERT ends the test here, since a null file cannot be passed on.
            ASSERT_NE(file, nullptr) << fixture.name << " mutation " << round << " passed the check but lib3ds refused it";
            calculateNormals(file);
            lib3ds_file_free(file);
        }
    }
    // The counts go into the test's recorded properties.
    RecordProperty("accepted", accepted);
    RecordProperty("rejected", rejected);
    // The floors show that the mutations exercise both sides of the checker.
    EXPECT_GT(accepted, 200);
    EXPECT_GT(rejected, 500);
}
