/*
 * Tests the 3DS checker on bytes and on files. Every file lib3ds writes, and the edge cases lib3ds
 * still copes with, must pass with an empty reason. Files that cannot be read, are too large or
 * are cut short must fail. Each crafted case makes one small edit to a valid fixture and checks
 * that the reason names the fault. Every proper prefix of a valid file must be rejected. The
 * helpers find chunks by the object or node they belong to rather than by fixed offsets, so edits
 * land on the same field whatever the layout around it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "assets/check_3ds.h"
#include "tests/check3ds/chunk_edit.h"
#include "tools/fuzz/lib3ds_files.h"

namespace {

Check3dsResult check(const Bytes& bytes)
{
    // Runs the in-memory check over the whole vector.
    return check3dsBytes(bytes.data(), bytes.size());
}

// The first chunk with this id inside the named object called `object`.
FoundChunk chunkIn(const Bytes& bytes, const std::string& object, std::uint16_t id)
{
    const std::vector<FoundChunk> chunks = chunksOf(bytes);
    // Object chunks, id 0x4000, begin their data with a zero-terminated name; any other chunk or
    // name is skipped.
    for (const FoundChunk& holder : chunks) {
        const auto nameAt = bytes.begin() + static_cast<std::ptrdiff_t>(holder.data());
        if (holder.id != 0x4000 || std::string(nameAt, std::find(nameAt, bytes.end(), 0)) != object)
            continue;
        for (const FoundChunk& chunk : chunks) {
            // A chunk's ancestors list the offsets of the chunks enclosing it, so a match on
            // holder.at finds descendants at any depth; the first in chunksOf's order wins.
            const bool inside = std::find(chunk.ancestors.begin(), chunk.ancestors.end(), holder.at) != chunk.ancestors.end();
            if (inside && chunk.id == id)
                return chunk;
        }
    }
    // Thrown out of a case's edit; the test framework reports the exception as a failure of that
    // test.
    throw std::runtime_error("no chunk " + std::to_string(id) + " in " + object);
}

// The node header of the node named `name`.
FoundChunk nodeHeader(const Bytes& bytes, const std::string& name)
{
    for (const FoundChunk& chunk : chunksOf(bytes)) {
        const auto nameAt = bytes.begin() + static_cast<std::ptrdiff_t>(chunk.data());
        // Node header chunks, id 0xB010, start with the node's zero-terminated name.
        if (chunk.id == 0xB010 && std::string(nameAt, std::find(nameAt, bytes.end(), 0)) == name)
            return chunk;
    }
    throw std::runtime_error("no node " + name);
}

FoundChunk nodeChunk(const Bytes& bytes, const std::string& name, std::uint16_t id)
{
    // The header's nearest ancestor is the node chunk that holds it.
    const std::size_t node = nodeHeader(bytes, name).ancestors.back();
    for (const FoundChunk& chunk : chunksOf(bytes))
        if (chunk.id == id && !chunk.ancestors.empty() && chunk.ancestors.back() == node)
            return chunk;
    throw std::runtime_error("no chunk " + std::to_string(id) + " in node " + name);
}

void addToU16(Bytes& bytes, std::size_t at, int delta)
{
    // The cast wraps the sum to 16 bits, so 65535 + 1 becomes 0.
    setU16(bytes, at, static_cast<std::uint16_t>(getU16(bytes, at) + delta));
}

}  // namespace

TEST(Check3dsValid, AcceptsEveryFileLib3dsWrites)
{
    for (const NamedFixture& fixture : validFixtures()) {
        const Bytes bytes = fixture.make();
        const Check3dsResult result = check(bytes);
        EXPECT_TRUE(result.ok) << fixture.name << ": " << result.reason;
        EXPECT_EQ(result.reason, "") << fixture.name;
    }
}

TEST(Check3dsValid, AcceptsTheLimitsLib3dsCopes)
{
    // The accepted side of limits the crafted cases cross: 128 smoothed faces pass where 129 fail,
    // and 63 name characters pass where 64 fail.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"128 smoothed faces round one point", fanFile(128)},
        {"a 63-character object name", namedMeshFile(std::string(63, 'N'))},
        {"an empty object name", namedMeshFile("")},
    };
    for (const auto& c : cases) {
        const Check3dsResult result = check(c.bytes);
        EXPECT_TRUE(result.ok) << c.name << ": " << result.reason;
    }
}

TEST(Check3dsValid, ChecksAFileFromDisk)
{
    TempFolder folder;
    const auto path = folder.path / "pieces.3ds";
    writeBytes(path, keyframerFile());
    const Check3dsResult result = check3dsFile(path.c_str());
    EXPECT_TRUE(result.ok) << result.reason;
}

TEST(Check3dsFile, RejectsWhatCannotBeRead)
{
    TempFolder folder;
    const auto missing = folder.path / "missing.3ds";
    const auto huge = folder.path / "huge.3ds";
    writeBytes(huge, meshFile());
    // Sparse, and far too large to read whole: the size alone must reject it.
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 36);
    const auto cut = folder.path / "cut.3ds";
    Bytes cutBytes = meshFile();
    // Dropping only the last byte leaves the top chunk's stored length one past the file's end.
    cutBytes.resize(cutBytes.size() - 1);
    writeBytes(cut, cutBytes);

    const struct {
        const char* name;
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {"missing file", missing, "cannot read"},
        {"folder", folder.path, "not a regular file"},
        {"file over the size limit", huge, "68719476736 bytes, over the limit of 67108864"},
        {"file cut short", cut, "past the end of the"},
    };
    for (const auto& c : cases) {
        const Check3dsResult result = check3dsFile(c.path.c_str());
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << c.name << ": " << result.reason;
    }
}

TEST(Check3dsFile, RejectsBytesOverTheSizeLimit)
{
    Bytes bytes = meshFile();
    // One byte over kMax3dsFileBytes, padded with zeros; the exact reason shows the size is
    // reported rather than whatever the padding breaks.
    bytes.resize(kMax3dsFileBytes + 1);
    const Check3dsResult result = check(bytes);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "file is 67108865 bytes, over the limit of 67108864");
}

// Each case is one small edit of a file lib3ds wrote; the reason must name
// the fault.
struct CraftedCase {
    const char* name;
    // Builds a fresh valid fixture for the case.
    Bytes (*make)();
    // Changes the fixture in place, after make, on every use.
    std::function<void(Bytes&)> edit;
    std::vector<std::string> reason;  // every part must appear
};

// Offsets in the edits follow the record layouts. A material group's face indices start after its
// 6-byte name "Ivory" and 2-byte count. A node header's parent follows the 5-byte name "Pawn" and
// 4 more bytes. A track's 32-bit key count sits 10 bytes into its data, so 0xFFFFFFFF there is
// read as negative.
const std::vector<CraftedCase>& craftedCases()
{
    // Built once and kept for the run. The expected sizes follow from record widths after a 2-byte
    // count. Points take 12 bytes, so 7 points need 2 + 7 x 12 = 86 where the 6 present fill 74.
    // Texture coordinates take 8 (58 against 50), point flags 2 (214 against 14 for 106) and faces
    // 8 (4002 for 500). Smoothing groups take 4 bytes per face with no count, so 4 faces need 16.
    static const std::vector<CraftedCase> cases = {
        {"file cut in half", meshFile, [](Bytes& b) { b.resize(b.size() / 2); }, {"top chunk has length", "past the end of the"}},
        {"file shorter than a header", meshFile, [](Bytes& b) { b.resize(4); },
         {"file is 4 bytes, too short for a chunk header"}},
        {"top chunk of another format", meshFile, [](Bytes& b) { setU16(b, 0, 0x1234); },
         {"not a 3DS file: it starts with chunk 0x1234"}},
        {"top chunk of length 0", meshFile, [](Bytes& b) { setU32(b, 2, 0); },
         {"top chunk has length 0, less than its own 6-byte header"}},
        {"chunk of length 0", meshFile,
         [](Bytes& b) { setU32(b, chunkIn(b, "Pawn", 0x4110).at + 2, 0); }, {"has length 0, less than its own"}},
        {"chunk of length 5", meshFile,
         [](Bytes& b) { setU32(b, chunkIn(b, "Pawn", 0x4110).at + 2, 5); }, {"has length 5, less than its own"}},
        {"chunk running past its parent", meshFile,
         [](Bytes& b) { setU32(b, chunkIn(b, "Pawn", 0x4110).at + 2, 10000); }, {"has length 10000, past its parent's end"}},
        {"chunk header cut short by its parent", meshFile,
         [](Bytes& b) {
             const FoundChunk mesh = chunkIn(b, "Pawn", 0x4100);
             // Three bytes, an id and one length byte, are fewer than the six a header needs, so
             // the header overruns the end of the mesh chunk.
             insertInside(b, mesh, mesh.end(), {0x10, 0x41, 0});
         },
         {"is cut short by its parent's end"}},
        {"point count past the point data", meshFile,
         [](Bytes& b) { addToU16(b, chunkIn(b, "Pawn", 0x4110).data(), 1); },
         {"point array for 7 points at byte", "needs 86 bytes of data but holds 74"}},
        {"texture coordinate count past the data", meshFile,
         [](Bytes& b) { addToU16(b, chunkIn(b, "Pawn", 0x4140).data(), 1); },
         {"texture coordinates for 7 points at byte", "needs 58 bytes of data but holds 50"}},
        {"point flag count past the data", meshFile,
         [](Bytes& b) { addToU16(b, chunkIn(b, "Pawn", 0x4111).data(), 100); },
         {"point flag array for 106 points at byte", "needs 214 bytes of data but holds 14"}},
        {"face count past the face data", meshFile,
         [](Bytes& b) { setU16(b, chunkIn(b, "Pawn", 0x4120).data(), 500); }, {"face array for 500 faces at byte", "needs 4002 bytes of data"}},
        {"face index past the points", meshFile,
         [](Bytes& b) { setU16(b, chunkIn(b, "Pawn", 0x4120).data() + 2 + 2, 400); },
         {"mesh 'Pawn': face 0 names point 400 of 6"}},
        {"faces before points", meshFile,
         [](Bytes& b) {
             const FoundChunk points = chunkIn(b, "Pawn", 0x4110);
             const FoundChunk faces = chunkIn(b, "Pawn", 0x4120);
             // Moves the face chunk in front of the point chunk, shifting the points and anything
             // between them to after it.
             std::rotate(b.begin() + static_cast<std::ptrdiff_t>(points.at),
                         b.begin() + static_cast<std::ptrdiff_t>(faces.at),
                         b.begin() + static_cast<std::ptrdiff_t>(faces.end()));
         },
         {"mesh 'Pawn': faces come before any points"}},
        {"faces with an empty point array", meshFile,
         [](Bytes& b) {
             const FoundChunk points = chunkIn(b, "Pawn", 0x4110);
             setU16(b, points.data(), 0);
             // With the count at 0, erasing the six 12-byte points keeps the array well formed but
             // empty while the 4 faces remain.
             eraseInside(b, points, points.data() + 2, 6 * 12);
         },
         {"mesh 'Pawn' has 4 faces but no points"}},
        {"a later point array too short for the faces", meshFile,
         [](Bytes& b) {
             const FoundChunk mesh = chunkIn(b, "Pawn", 0x4100);
             // A second point array with id 0x4110, length 32 (6 header + 2 count + 2 points of
             // 12) and count 2; the resize fills the coordinates with zeros. The expected reason
             // shows the faces are then judged against this later array's 2 points.
             Bytes twoPoints = {0x10, 0x41, 32, 0, 0, 0, 2, 0};
             twoPoints.resize(32);
             insertInside(b, mesh, mesh.end(), twoPoints);
         },
         {"mesh 'Pawn': face 0 names point 2 of 2"}},
        {"a later face array naming a point past the points", [] { return namedMeshFile("Tri"); },
         [](Bytes& b) {
             const FoundChunk mesh = chunkIn(b, "Tri", 0x4100);
             // A face array of length 24 (6 + 2 + 2 faces of 8) whose second face names point 7
             // against the 3 points of "Tri".
             const Bytes twoFaces = {0x20, 0x41, 24, 0, 0, 0, 2, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 1, 0, 7, 0, 0, 0};
             insertInside(b, mesh, mesh.end(), twoFaces);
         },
         {"mesh 'Tri': face 1 names point 7 of 3"}},
        {"material group naming a face past the faces", meshFile,
         [](Bytes& b) { setU16(b, chunkIn(b, "Pawn", 0x4130).data() + 6 + 2, 4); },
         {"mesh 'Pawn': material group 'Ivory' names face 4 of 4"}},
        {"material group count past its data", meshFile,
         [](Bytes& b) { addToU16(b, chunkIn(b, "Pawn", 0x4130).data() + 6, 1); },
         {"material group 'Ivory' is cut short"}},
        {"smoothing groups too short for the faces", meshFile,
         [](Bytes& b) {
             const FoundChunk smoothing = chunkIn(b, "Pawn", 0x4150);
             // Removing the last 4 bytes drops one face's entry, leaving 12 of the 16 bytes that 4
             // faces need.
             eraseInside(b, smoothing, smoothing.end() - 4, 4);
         },
         {"smoothing groups for 4 faces at byte", "needs 16 bytes of data but holds 12"}},
        {"material name without its terminator", meshFile,
         [](Bytes& b) { b[findChunk(b, 0xA000).end() - 1] = 'x'; }, {"is not terminated within its chunk"}},
        {"map file name without its terminator", meshFile,
         [](Bytes& b) { b[findChunk(b, 0xA300).end() - 1] = 'x'; }, {"map file name at byte", "is not terminated within its chunk"}},
        {"object name of 64 characters", [] { return namedMeshFile(std::string(63, 'N')); },
         [](Bytes& b) { b[findChunk(b, 0x4000).data() + 63] = 'N'; }, {"object name at byte", "is longer than 63 characters"}},
        {"point shared by 129 smoothed faces", [] { return fanFile(129); }, [](Bytes&) {},
         {"mesh 'Fan': point 0 is shared by more than 128 smoothed faces"}},
        {"track key count past its keys", keyframerFile,
         [](Bytes& b) { addToU16(b, nodeChunk(b, "Pawn", 0xB020).data() + 10, 1); },
         {"position track at byte", "key 3 of 4 is cut short"}},
        {"negative track key count", keyframerFile,
         [](Bytes& b) { setU32(b, nodeChunk(b, "Pawn", 0xB020).data() + 10, 0xFFFFFFFF); },
         {"position track at byte", "has a negative key count"}},
        {"track key count over the limit", keyframerFile,
         [](Bytes& b) { setU32(b, nodeChunk(b, "Pawn", 0xB021).data() + 10, 9000); },
         {"has 9000 keys, over the limit of 8192"}},
        {"track key spline flags asking for more floats than stored", keyframerFile,
         [](Bytes& b) { setU16(b, nodeChunk(b, "Pawn", 0xB022).data() + 14 + 4, 0x1F); },
         {"scale track at byte", "key 0 of 1 is cut short"}},
        {"second position track in a node", keyframerFile,
         [](Bytes& b) { setU16(b, nodeChunk(b, "Pawn", 0xB021).at, 0xB020); }, {"node 'Pawn' has a second position track"}},
        {"node that is its own parent", keyframerFile,
         [](Bytes& b) { setU16(b, nodeHeader(b, "Pawn").data() + 5 + 4, 0); },
         {"node 'Pawn' (id 0) names parent 0, which is not an earlier node"}},
        {"node whose parent comes later", keyframerFile,
         [](Bytes& b) { setU16(b, nodeHeader(b, "Pawn").data() + 5 + 4, 1); },
         {"node 'Pawn' (id 0) names parent 1, which is not an earlier node"}},
        {"gradient with six plain colours", sceneFile,
         [](Bytes& b) {
             // Ancestors hold offsets, so reading 16 bits at the last one gives the parent's id;
             // every 0x0013 colour under the 0x1300 gradient is relabelled 0x0010, leaving six of
             // that one kind.
             for (const FoundChunk& chunk : chunksOf(b))
                 if (chunk.id == 0x0013 && getU16(b, chunk.ancestors.back()) == 0x1300)
                     setU16(b, chunk.at, 0x0010);
         },
         {"background gradient at byte", "has more than 3 colours of one kind"}},
        {"camera shorter than its fixed part", sceneFile,
         [](Bytes& b) {
             const FoundChunk camera = findChunk(b, 0x4700);
             // Cuts 30 bytes from the camera's data, leaving 22 where the fixed part needs 32.
             eraseInside(b, camera, camera.data(), 30);
         },
         {"camera at byte", "needs 32 bytes of data but holds 22"}},
        {"viewport layout with 257 views", sceneFile,
         [](Bytes& b) {
             const FoundChunk layout = findChunk(b, 0x7001);
             const FoundChunk view = findChunk(b, 0x7012);
             // A copy of the first view chunk, header included.
             const Bytes one(b.begin() + static_cast<std::ptrdiff_t>(view.at), b.begin() + static_cast<std::ptrdiff_t>(view.end()));
             Bytes many;
             for (int i = 0; i < 255; ++i)
                 many.insert(many.end(), one.begin(), one.end());
             // Appends 255 copies after the views already in the layout.
             insertInside(b, layout, layout.end(), many);
         },
         {"has more than 256 views"}},
    };
    return cases;
}

TEST(Check3dsCrafted, RejectsEachWithTheFault)
{
    // Each case starts from its own fresh fixture, and every listed part must appear in the one
    // reason.
    for (const CraftedCase& c : craftedCases()) {
        Bytes bytes = c.make();
        c.edit(bytes);
        const Check3dsResult result = check(bytes);
        EXPECT_FALSE(result.ok) << c.name;
        for (const std::string& part : c.reason)
            EXPECT_NE(result.reason.find(part), std::string::npos) << c.name << ": " << result.reason;
    }
}

TEST(Check3dsCrafted, RejectsEveryCutOfAValidFile)
{
    for (const NamedFixture& fixture : validFixtures()) {
        const Bytes bytes = fixture.make();
        // Every prefix, from an empty buffer up to one byte short of the whole, must fail.
        for (std::size_t size = 0; size < bytes.size(); ++size)
            EXPECT_FALSE(check3dsBytes(bytes.data(), size).ok) << fixture.name << " cut to " << size << " bytes";
    }
}
