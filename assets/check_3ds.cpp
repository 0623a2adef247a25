/*
 * Checks a 3DS file's bytes against the limits of the loader that reads it, before that loader
 * runs. It walks the chunk tree from the top chunk down and stops at the first fault by throwing a
 * Fault, whose reason becomes the result. Each chunk is bounded by its parent, a Cursor checks
 * every read inside a chunk, and Leaf tables check fixed-size chunks. The shared Walk carries the
 * bytes, the per-kind counts, the running key total and the node ids seen so far, so these limits
 * and the parent order hold across the whole file.
 */
#include "assets/check_3ds.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "assets/file_bytes.h"

namespace {

// Chunk ids, named as lib3ds names them.
enum ChunkId : std::uint16_t {
    kM3dVersion = 0x0002,
    kColorF = 0x0010,
    kColor24 = 0x0011,
    kLinColor24 = 0x0012,
    kLinColorF = 0x0013,
    kIntPercentage = 0x0030,
    kMasterScale = 0x0100,
    kBitMap = 0x1100,
    kSolidBgnd = 0x1200,
    kVGradient = 0x1300,
    kLoShadowBias = 0x1400,
    kHiShadowBias = 0x1410,
    kShadowMapSize = 0x1420,
    kShadowSamples = 0x1430,
    kShadowRange = 0x1440,
    kShadowFilter = 0x1450,
    kRayBias = 0x1460,
    kOConsts = 0x1500,
    kAmbientLight = 0x2100,
    kFog = 0x2200,
    kDistanceCue = 0x2300,
    kLayerFog = 0x2302,
    kDefaultView = 0x3000,
    kViewTop = 0x3010,
    kViewBottom = 0x3020,
    kViewLeft = 0x3030,
    kViewRight = 0x3040,
    kViewFront = 0x3050,
    kViewBack = 0x3060,
    kViewUser = 0x3070,
    kViewCamera = 0x3080,
    kMdata = 0x3D3D,
    kMlibMagic = 0x3DAA,
    kMeshVersion = 0x3D3E,
    kNamedObject = 0x4000,
    kNTriObject = 0x4100,
    kPointArray = 0x4110,
    kPointFlagArray = 0x4111,
    kFaceArray = 0x4120,
    kMshMatGroup = 0x4130,
    kTexVerts = 0x4140,
    kSmoothGroup = 0x4150,
    kMeshMatrix = 0x4160,
    kMeshColor = 0x4165,
    kMeshTextureInfo = 0x4170,
    kMshBoxmap = 0x4190,
    kNDirectLight = 0x4600,
    kDlSpotlight = 0x4610,
    kDlLocalShadow2 = 0x4641,
    kDlSpotProjector = 0x4653,
    kDlSpotRoll = 0x4656,
    kDlSpotAspect = 0x4657,
    kDlRayBias = 0x4658,
    kDlInnerRange = 0x4659,
    kDlOuterRange = 0x465A,
    kDlMultiplier = 0x465B,
    kNCamera = 0x4700,
    kCamRanges = 0x4720,
    kM3dMagic = 0x4D4D,
    kViewportLayout = 0x7001,
    kViewportData3 = 0x7012,
    kViewportSize = 0x7020,
    kMatName = 0xA000,
    kMatAmbient = 0xA010,
    kMatDiffuse = 0xA020,
    kMatSpecular = 0xA030,
    kMatShininess = 0xA040,
    kMatShin2Pct = 0xA041,
    kMatTransparency = 0xA050,
    kMatXpfall = 0xA052,
    kMatRefblur = 0xA053,
    kMatSelfIlpct = 0xA084,
    kMatWireSize = 0xA087,
    kMatShading = 0xA100,
    kMatTexmap = 0xA200,
    kMatSpecularMap = 0xA204,
    kMatOpacmap = 0xA210,
    kMatReflmap = 0xA220,
    kMatBumpmap = 0xA230,
    kMatMapname = 0xA300,
    kMatAcubic = 0xA310,
    kMatTex2map = 0xA33A,
    kMatShinmap = 0xA33C,
    kMatSelfimap = 0xA33D,
    kMatTexmask = 0xA33E,
    kMatTex2mask = 0xA340,
    kMatOpacmask = 0xA342,
    kMatBumpmask = 0xA344,
    kMatShinmask = 0xA346,
    kMatSpecularMask = 0xA348,
    kMatSelfimask = 0xA34A,
    kMatReflmask = 0xA34C,
    kMatMapTiling = 0xA351,
    kMatMapTexblur = 0xA353,
    kMatMapUscale = 0xA354,
    kMatMapVscale = 0xA356,
    kMatMapUoffset = 0xA358,
    kMatMapVoffset = 0xA35A,
    kMatMapAng = 0xA35C,
    kMatMapCol1 = 0xA360,
    kMatMapCol2 = 0xA362,
    kMatMapRcol = 0xA364,
    kMatMapGcol = 0xA366,
    kMatMapBcol = 0xA368,
    kMatEntry = 0xAFFF,
    kKfdata = 0xB000,
    kAmbientNodeTag = 0xB001,
    kSpotlightNodeTag = 0xB007,
    kKfseg = 0xB008,
    kKfcurtime = 0xB009,
    kKfhdr = 0xB00A,
    kNodeHdr = 0xB010,
    kInstanceName = 0xB011,
    kPivot = 0xB013,
    kBoundbox = 0xB014,
    kMorphSmooth = 0xB015,
    kPosTrackTag = 0xB020,
    kRotTrackTag = 0xB021,
    kSclTrackTag = 0xB022,
    kFovTrackTag = 0xB023,
    kRollTrackTag = 0xB024,
    kColTrackTag = 0xB025,
    kMorphTrackTag = 0xB026,
    kHotTrackTag = 0xB027,
    kFallTrackTag = 0xB028,
    kHideTrackTag = 0xB029,
    kNodeId = 0xB030,
    kCMagic = 0xC23D,
};

// Each chunk starts with a little-endian 16-bit id and a 32-bit length that counts this header
// too.
constexpr std::size_t kHeaderBytes = 6;
constexpr std::size_t kNameRoom = 64;           // names go into char[64]
constexpr std::size_t kKeyframerNameRoom = 13;  // the keyframer header's name goes into char[13]
constexpr std::size_t kMorphNameRoom = 11;      // morph keys are read with room for 11
// A parent id of this value means the node has no parent, and the earlier-node check is skipped.
constexpr std::uint16_t kNoParent = 0xFFFF;

// lib3ds keeps meshes, materials, nodes and track keys in sorted linked lists
// and inserts each one by a walk from the head, so their numbers are capped to
// keep loading time bounded.
constexpr int kMaxPerKind = 8192;
// The most keys one track may hold; kMaxKeys caps their sum over the whole file.
constexpr std::int32_t kMaxTrackKeys = 8192;
constexpr long kMaxKeys = 65536;
// lib3ds grows the view list by one realloc per view.
constexpr int kMaxViews = 256;
// A vertical gradient keeps its colours in a stack array of three per kind.
constexpr int kMaxGradientColours = 3;
// lib3ds_mesh_calculate_normals collects the normals around a point in a
// stack array of 128.
constexpr int kMaxSmoothedCornersPerPoint = 128;

// Carries the first fault's message up from deep in the walk to check3dsBytes, which turns it into
// the result.
struct Fault {
    std::string reason;
};

[[noreturn]] void fail(std::string reason)
{
    throw Fault{std::move(reason)};
}

std::string hexId(std::uint16_t id)
{
    // Eight bytes hold "0x", four hex digits and the terminator, since the id is at most 16 bits.
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", id);
    return text;
}

std::string atByte(std::size_t offset)
{
    return " at byte " + std::to_string(offset);
}

// Names come from the file; anything unprintable is shown as '?'.
std::string inQuotes(const std::string& name)
{
    std::string text = "'";
    for (const char c : name)
        text += (c >= 0x20 && c < 0x7F) ? c : '?';
    return text + "'";
}

// A chunk spans [at, end). forEachChunk guarantees that end is at least at + 6, so payload never
// underflows.
struct Chunk {
    std::uint16_t id;
    std::size_t at;   // first byte of the header
    std::size_t end;  // one past the last byte
    std::size_t data() const { return at + kHeaderBytes; }
    std::size_t payload() const { return end - data(); }
};

// A read position inside one chunk; every read is checked against `end`.
struct Cursor {
    const unsigned char* bytes;
    std::size_t pos;
    std::size_t end;
    // Cannot underflow while pos stays at or below end, and need and takeName never move it past
    // end.
    std::size_t left() const { return end - pos; }
};

// State shared by the whole check: the file's bytes and size, the counts per kind checked against
// kMaxPerKind, the running key total checked against kMaxKeys, and one flag for each possible
// 16-bit node id marking the nodes already checked.
struct Walk {
    const unsigned char* bytes;
    std::size_t size;
    int meshes = 0;
    int cameras = 0;
    int lights = 0;
    int materials = 0;
    int nodes = 0;
    long keys = 0;
    std::vector<bool> nodeIds = std::vector<bool>(0x10000);
};

std::uint16_t u16At(const unsigned char* bytes, std::size_t at)
{
    // Little-endian: the bytes 0x34 then 0x12 give 0x1234.
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t u32At(const unsigned char* bytes, std::size_t at)
{
    // Two little-endian halves, the low one first.
    return static_cast<std::uint32_t>(u16At(bytes, at)) | static_cast<std::uint32_t>(u16At(bytes, at + 2)) << 16;
}

// The cursor spans the chunk's data only, so reads of its own fields can never run into its
// siblings.
Cursor cursorOf(const Walk& walk, const Chunk& chunk)
{
    return {walk.bytes, chunk.data(), chunk.end};
}

void need(const Cursor& cursor, std::size_t bytes, const std::string& what)
{
    // Reports the chunk's end as the position, because that is where the read would have crossed.
    if (cursor.left() < bytes)
        fail(what + " is cut short" + atByte(cursor.end));
}

std::uint16_t takeU16(Cursor& cursor, const std::string& what)
{
    need(cursor, 2, what);
    // Advances first, then reads the two bytes it has just passed, which need has already shown to
    // be inside the chunk.
    cursor.pos += 2;
    return u16At(cursor.bytes, cursor.pos - 2);
}

std::uint32_t takeU32(Cursor& cursor, const std::string& what)
{
    need(cursor, 4, what);
    cursor.pos += 4;
    return u32At(cursor.bytes, cursor.pos - 4);
}

void skip(Cursor& cursor, std::size_t bytes, const std::string& what)
{
    need(cursor, bytes, what);
    cursor.pos += bytes;
}

// A zero-terminated name that lib3ds copies into a buffer of `room` bytes.
std::string takeName(Cursor& cursor, std::size_t room, const std::string& what)
{
    const std::size_t start = cursor.pos;
    // The search stops at whichever ends first, the room or the chunk, so a name with no NUL in
    // its first 64 bytes fails even if one comes later.
    const std::size_t limit = std::min(room, cursor.left());
    const unsigned char* first = cursor.bytes + start;
    const unsigned char* nul = std::find(first, first + limit, 0);
    // No NUL was found. If the chunk ended first, the name runs off its chunk; otherwise 64 bytes
    // without a NUL leave no space for the terminator in a room of 64.
    if (nul == first + limit) {
        if (limit < room)
            fail(what + atByte(start) + " is not terminated within its chunk");
        fail(what + atByte(start) + " is longer than " + std::to_string(room - 1) + " characters");
    }
    // Steps past the NUL as well, so the next field starts right after it: "ab" followed by its
    // NUL moves pos by 3.
    cursor.pos += static_cast<std::size_t>(nul - first) + 1;
    return std::string(first, nul);
}

// Compares only against the chunk's payload; forEachChunk has already kept the whole chunk inside
// the buffer.
void requirePayload(const Chunk& chunk, std::size_t bytes, const std::string& what)
{
    if (chunk.payload() < bytes)
        fail(what + atByte(chunk.at) + " needs " + std::to_string(bytes) + " bytes of data but holds " +
             std::to_string(chunk.payload()));
}

// Visits the chunks laid end to end in [from, end), as lib3ds steps through a
// chunk's children. Lengths below the header size would make it step in place
// or backwards forever, and a child past its parent's end is read from the
// parent's siblings.
template <class Visit>
void forEachChunk(const Walk& walk, std::size_t from, std::size_t end, Visit&& visit)
{
    for (std::size_t pos = from; pos < end;) {
        // Fewer than six bytes left cannot hold another header.
        if (end - pos < kHeaderBytes)
            fail("chunk header" + atByte(pos) + " is cut short by its parent's end" + atByte(end));
        const std::uint16_t id = u16At(walk.bytes, pos);
        const std::uint32_t length = u32At(walk.bytes, pos + 2);
        // A length of 0 would leave pos in place and loop forever; 6 is the smallest length that
        // moves on.
        if (length < kHeaderBytes)
            fail("chunk " + hexId(id) + atByte(pos) + " has length " + std::to_string(length) +
                 ", less than its own 6-byte header");
        // Compared as a difference so that pos + length cannot overflow: with pos 100 and end 120,
        // any length above 20 fails.
        if (length > end - pos)
            fail("chunk " + hexId(id) + atByte(pos) + " has length " + std::to_string(length) +
                 ", past its parent's end" + atByte(end));
        const Chunk chunk{id, pos, pos + length};
        visit(chunk);
        // The next sibling starts where this chunk ends.
        pos = chunk.end;
    }
}

// Children that start at `from`, for chunks whose own fixed fields come before their children.
template <class Visit>
void forEachChild(const Walk& walk, const Chunk& parent, std::size_t from, Visit&& visit)
{
    forEachChunk(walk, from, parent.end, visit);
}

// Children that start right after the header, for chunks with no fields of their own.
template <class Visit>
void forEachChild(const Walk& walk, const Chunk& parent, Visit&& visit)
{
    forEachChunk(walk, parent.data(), parent.end, visit);
}

// A chunk whose data is a fixed run of scalars.
struct Leaf {
    // One entry of a table passed to checkLeaf: the id, the least payload in bytes, and the
    // wording used in the fault message.
    std::uint16_t id;
    std::size_t bytes;
    const char* what;
};

// True when `chunk` is one of `leaves`, after checking it holds its data.
bool checkLeaf(const Chunk& chunk, std::span<const Leaf> leaves)
{
    // The first entry with a matching id decides. A chunk of any other id passes through for the
    // caller to handle.
    for (const Leaf& leaf : leaves) {
        if (leaf.id == chunk.id) {
            requirePayload(chunk, leaf.bytes, leaf.what);
            return true;
        }
    }
    return false;
}

void countOne(int& count, const char* kind)
{
    // Counts before comparing, so the 8193rd item of one kind fails.
    if (++count > kMaxPerKind)
        fail(std::string("more than ") + std::to_string(kMaxPerKind) + " " + kind);
}

// The four colour encodings: three floats or three bytes, each in a plain form and a linear form.
constexpr Leaf kColourLeaves[] = {
    {kColorF, 12, "colour"},
    {kLinColorF, 12, "linear colour"},
    {kColor24, 3, "24-bit colour"},
    {kLinColor24, 3, "linear 24-bit colour"},
};

void checkColourChildren(const Walk& walk, const Chunk& parent, std::size_t from)
{
    // Children of any other id are ignored.
    forEachChild(walk, parent, from, [](const Chunk& chunk) { checkLeaf(chunk, kColourLeaves); });
}

// ---- Meshes ----

struct MeshState {
    std::string name;
    // pointsSeen decides whether faces may appear yet. points holds the count of the last point
    // array read, which replaces any earlier one.
    bool pointsSeen = false;
    std::size_t points = 0;
    std::size_t faces = 0;        // of the last face array, the one lib3ds keeps
    std::size_t faceRecords = 0;  // offset of that array's first face
    std::size_t smoothing = 0;    // offset of its smoothing groups, 0 when it has none
};

// A group holds a name, a face count and that many face indices. Each index must be below the face
// count of the face array the group sits in.
void checkMaterialGroup(const Walk& walk, const Chunk& chunk, const MeshState& mesh, std::size_t faces)
{
    Cursor cursor = cursorOf(walk, chunk);
    const std::string group = takeName(cursor, kNameRoom, "material group name");
    const std::string what = "mesh " + inQuotes(mesh.name) + ": material group " + inQuotes(group);
    const std::uint16_t count = takeU16(cursor, what);
    // Checks that the whole index list is present before the loop reads it directly: a count of 5
    // needs 10 bytes.
    need(cursor, 2u * count, what);
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint16_t face = u16At(walk.bytes, cursor.pos + 2u * i);
        if (face >= faces)
            fail(what + " names face " + std::to_string(face) + " of " + std::to_string(faces));
    }
}

void checkFaceArray(const Walk& walk, const Chunk& chunk, MeshState& mesh)
{
    // The face count comes first, then eight bytes per face. The first six bytes of each face are
    // three point indices, read later; the last two are not read.
    requirePayload(chunk, 2, "face array");
    const std::size_t faces = u16At(walk.bytes, chunk.data());
    requirePayload(chunk, 2 + 8 * faces, "face array for " + std::to_string(faces) + " faces");
    // Faces before points fail only when there are faces, so an empty face array may come first.
    if (faces > 0 && !mesh.pointsSeen)
        fail("mesh " + inQuotes(mesh.name) + ": faces come before any points");
    // A later face array replaces this record. Its smoothing offset is reset so that an earlier
    // array's groups are never paired with these faces.
    mesh.faces = faces;
    mesh.faceRecords = chunk.data() + 2;
    mesh.smoothing = 0;
    // Children start after the face records: with 3 faces, 2 + 24 bytes past the start of the
    // data.
    forEachChild(walk, chunk, mesh.faceRecords + 8 * faces, [&](const Chunk& child) {
        switch (child.id) {
        case kSmoothGroup:
            // Four bytes per face. The offset is kept for the smoothing count that runs after the
            // mesh ends.
            requirePayload(child, 4 * faces, "smoothing groups for " + std::to_string(faces) + " faces");
            mesh.smoothing = child.data();
            break;
        case kMshMatGroup:
            checkMaterialGroup(walk, child, mesh, faces);
            break;
        case kMshBoxmap: {
            Cursor cursor = cursorOf(walk, child);
            // Six names, each of which must end inside the chunk.
            for (int side = 0; side < 6; ++side)
                takeName(cursor, kNameRoom, "box map name");
            break;
        }
        default:
            break;
        }
    });
}

// Faces index the point list lib3ds is left with once the whole mesh is read.
void checkFacesAgainstPoints(const Walk& walk, const MeshState& mesh)
{
    // With no faces, nothing indexes the points.
    if (mesh.faces == 0)
        return;
    if (mesh.points == 0)
        fail("mesh " + inQuotes(mesh.name) + " has " + std::to_string(mesh.faces) + " faces but no points");
    // One counter per point, allocated only when the faces carry smoothing groups.
    std::vector<int> smoothedCorners(mesh.smoothing != 0 ? mesh.points : 0);
    for (std::size_t face = 0; face < mesh.faces; ++face) {
        // A face with a nonzero smoothing word counts toward each of its corners' points;
        // unsmoothed faces never count.
        const bool smoothed = mesh.smoothing != 0 && u32At(walk.bytes, mesh.smoothing + 4 * face) != 0;
        for (std::size_t corner = 0; corner < 3; ++corner) {
            // Corner k's index sits 2k bytes into its face's 8-byte record: face 2, corner 1 is
            // read at faceRecords + 18.
            const std::uint16_t point = u16At(walk.bytes, mesh.faceRecords + 8 * face + 2 * corner);
            if (point >= mesh.points)
                fail("mesh " + inQuotes(mesh.name) + ": face " + std::to_string(face) + " names point " +
                     std::to_string(point) + " of " + std::to_string(mesh.points));
            // The 129th smoothed corner on one point fails.
            if (smoothed && ++smoothedCorners[point] > kMaxSmoothedCornersPerPoint)
                fail("mesh " + inQuotes(mesh.name) + ": point " + std::to_string(point) + " is shared by more than " +
                     std::to_string(kMaxSmoothedCornersPerPoint) + " smoothed faces");
        }
    }
}

constexpr Leaf kMeshLeaves[] = {
    {kMeshMatrix, 48, "mesh matrix"},
    {kMeshColor, 1, "mesh colour"},
    {kMeshTextureInfo, 84, "mesh texture info"},
};

// Point, point-flag and texture-coordinate arrays each lead with a 16-bit count, and only the
// point count is kept. Faces are checked against it after all the children are read.
void checkMesh(Walk& walk, const Chunk& chunk, const std::string& name)
{
    countOne(walk.meshes, "meshes");
    MeshState mesh;
    mesh.name = name;
    forEachChild(walk, chunk, [&](const Chunk& child) {
        if (checkLeaf(child, kMeshLeaves))
            return;
        switch (child.id) {
        case kPointArray: {
            requirePayload(child, 2, "point array");
            const std::size_t points = u16At(walk.bytes, child.data());
            // Twelve bytes per point: 10 points need 122 bytes of data.
            requirePayload(child, 2 + 12 * points, "point array for " + std::to_string(points) + " points");
            mesh.points = points;
            mesh.pointsSeen = true;
            break;
        }
        case kPointFlagArray: {
            requirePayload(child, 2, "point flag array");
            const std::size_t flags = u16At(walk.bytes, child.data());
            requirePayload(child, 2 + 2 * flags, "point flag array for " + std::to_string(flags) + " points");
            break;
        }
        case kTexVerts: {
            requirePayload(child, 2, "texture coordinates");
            const std::size_t texels = u16At(walk.bytes, child.data());
            requirePayload(child, 2 + 8 * texels, "texture coordinates for " + std::to_string(texels) + " points");
            break;
        }
        case kFaceArray:
            checkFaceArray(walk, child, mesh);
            break;
        default:
            break;
        }
    });
    // Runs after all the children, so a point array that comes after the faces still counts.
    checkFacesAgainstPoints(walk, mesh);
}

// ---- Cameras and lights ----

void checkCamera(Walk& walk, const Chunk& chunk)
{
    countOne(walk.cameras, "cameras");
    // A camera's own fields take 32 bytes, and its children follow them.
    requirePayload(chunk, 32, "camera");
    static constexpr Leaf leaves[] = {{kCamRanges, 8, "camera ranges"}};
    forEachChild(walk, chunk, chunk.data() + 32, [](const Chunk& child) { checkLeaf(child, leaves); });
}

void checkSpotlight(const Walk& walk, const Chunk& chunk)
{
    // The spotlight's 20 bytes of fields come before its children.
    requirePayload(chunk, 20, "spotlight");
    static constexpr Leaf leaves[] = {
        {kDlSpotRoll, 4, "spotlight roll"},
        {kDlLocalShadow2, 10, "spotlight shadow"},
        {kDlSpotAspect, 4, "spotlight aspect"},
        {kDlRayBias, 4, "spotlight ray bias"},
    };
    forEachChild(walk, chunk, chunk.data() + 20, [&](const Chunk& child) {
        // Leaves get their size check. Of the other children, only a projector is read, as a name.
        if (checkLeaf(child, leaves) || child.id != kDlSpotProjector)
            return;
        Cursor cursor = cursorOf(walk, child);
        takeName(cursor, kNameRoom, "projector name");
    });
}

void checkLight(Walk& walk, const Chunk& chunk)
{
    countOne(walk.lights, "lights");
    // The light's 12 bytes of fields come before its children.
    requirePayload(chunk, 12, "light");
    // lib3ds writes the attenuation flag with no data yet reads a float for
    // it, so that chunk is left unchecked: the float comes from the next bytes.
    static constexpr Leaf leaves[] = {
        {kColorF, 12, "light colour"},
        {kDlOuterRange, 4, "light outer range"},
        {kDlInnerRange, 4, "light inner range"},
        {kDlMultiplier, 4, "light multiplier"},
    };
    forEachChild(walk, chunk, chunk.data() + 12, [&](const Chunk& child) {
        // Only a spotlight chunk gets its own check; other ids that are not leaves pass.
        if (!checkLeaf(child, leaves) && child.id == kDlSpotlight)
            checkSpotlight(walk, child);
    });
}

void checkNamedObject(Walk& walk, const Chunk& chunk)
{
    Cursor cursor = cursorOf(walk, chunk);
    // The name comes first, and the children start right after its NUL, wherever that falls.
    const std::string name = takeName(cursor, kNameRoom, "object name");
    forEachChild(walk, chunk, cursor.pos, [&](const Chunk& child) {
        switch (child.id) {
        case kNTriObject:
            // The mesh carries the object's name for its fault messages.
            checkMesh(walk, child, name);
            break;
        case kNCamera:
            checkCamera(walk, child);
            break;
        case kNDirectLight:
            checkLight(walk, child);
            break;
        default:
            break;
        }
    });
}

// ---- Materials ----

bool isTextureMap(std::uint16_t id)
{
    // The sixteen map and mask chunks that share the texture map layout.
    static constexpr std::uint16_t maps[] = {
        kMatTexmap,  kMatTexmask,  kMatTex2map,  kMatTex2mask, kMatOpacmap,  kMatOpacmask,
        kMatBumpmap, kMatBumpmask, kMatSpecularMap,  kMatSpecularMask, kMatShinmap,  kMatShinmask,
        kMatSelfimap, kMatSelfimask, kMatReflmap, kMatReflmask,
    };
    return std::find(std::begin(maps), std::end(maps), id) != std::end(maps);
}

bool isPercentage(std::uint16_t id)
{
    // Chunks whose children are percentages; each percentage child must hold two bytes.
    static constexpr std::uint16_t percentages[] = {
        kMatShininess, kMatShin2Pct, kMatTransparency, kMatXpfall, kMatSelfIlpct, kMatRefblur,
    };
    return std::find(std::begin(percentages), std::end(percentages), id) != std::end(percentages);
}

constexpr Leaf kPercentageLeaves[] = {{kIntPercentage, 2, "percentage"}};

void checkTextureMap(const Walk& walk, const Chunk& chunk)
{
    static constexpr Leaf leaves[] = {
        {kIntPercentage, 2, "map strength"},   {kMatMapTiling, 2, "map tiling"},
        {kMatMapTexblur, 4, "map blur"},       {kMatMapUscale, 4, "map u scale"},
        {kMatMapVscale, 4, "map v scale"},     {kMatMapUoffset, 4, "map u offset"},
        {kMatMapVoffset, 4, "map v offset"},   {kMatMapAng, 4, "map angle"},
        {kMatMapCol1, 3, "map tint"},          {kMatMapCol2, 3, "map tint"},
        {kMatMapRcol, 3, "map red tint"},      {kMatMapGcol, 3, "map green tint"},
        {kMatMapBcol, 3, "map blue tint"},
    };
    // Each sub-chunk gets its size check, and the file name must fit a room of 64.
    forEachChild(walk, chunk, [&](const Chunk& child) {
        if (checkLeaf(child, leaves) || child.id != kMatMapname)
            return;
        Cursor cursor = cursorOf(walk, child);
        takeName(cursor, kNameRoom, "map file name");
    });
}

void checkMaterial(Walk& walk, const Chunk& chunk)
{
    countOne(walk.materials, "materials");
    static constexpr Leaf leaves[] = {
        {kMatShading, 2, "material shading"},
        {kMatWireSize, 4, "material wire size"},
        {kMatAcubic, 12, "material reflection cube"},
    };
    // Colours, percentages and maps are told apart by the child's id; any other id is skipped.
    forEachChild(walk, chunk, [&](const Chunk& child) {
        if (checkLeaf(child, leaves))
            return;
        if (child.id == kMatName) {
            Cursor cursor = cursorOf(walk, child);
            takeName(cursor, kNameRoom, "material name");
        } else if (child.id == kMatAmbient || child.id == kMatDiffuse || child.id == kMatSpecular) {
            // Colour children start right after the header.
            checkColourChildren(walk, child, child.data());
        } else if (isPercentage(child.id)) {
            forEachChild(walk, child, [](const Chunk& part) { checkLeaf(part, kPercentageLeaves); });
        } else if (isTextureMap(child.id)) {
            checkTextureMap(walk, child);
        }
    });
}

// ---- Scene settings ----

void checkViewport(const Walk& walk, const Chunk& chunk)
{
    // A layout has 14 bytes of its own before its child views; a default view has children only.
    if (chunk.id == kViewportLayout) {
        requirePayload(chunk, 14, "viewport layout");
        static constexpr Leaf leaves[] = {{kViewportSize, 8, "viewport size"}, {kViewportData3, 49, "view"}};
        int views = 0;
        forEachChild(walk, chunk, chunk.data() + 14, [&](const Chunk& child) {
            // Only views count toward the limit, and only once they pass their size check; size
            // chunks are not counted.
            if (checkLeaf(child, leaves) && child.id == kViewportData3 && ++views > kMaxViews)
                fail("viewport layout" + atByte(chunk.at) + " has more than " + std::to_string(kMaxViews) +
                     " views");
        });
        return;
    }
    static constexpr Leaf leaves[] = {
        {kViewTop, 16, "top view"},     {kViewBottom, 16, "bottom view"}, {kViewLeft, 16, "left view"},
        {kViewRight, 16, "right view"}, {kViewFront, 16, "front view"},   {kViewBack, 16, "back view"},
        {kViewUser, 28, "user view"},   {kViewCamera, 11, "camera view"},
    };
    // Each view chunk is checked for its size, and other ids pass.
    forEachChild(walk, chunk, [](const Chunk& child) { checkLeaf(child, leaves); });
}

void checkGradient(const Walk& walk, const Chunk& chunk)
{
    // Four bytes of gradient fields come before the colours.
    requirePayload(chunk, 4, "background gradient");
    int colours = 0;
    int linearColours = 0;
    forEachChild(walk, chunk, chunk.data() + 4, [&](const Chunk& child) {
        if (!checkLeaf(child, kColourLeaves))
            return;
        // Float colours and linear float colours are counted apart, each up to three; 24-bit
        // colours are not counted.
        if ((child.id == kColorF && ++colours > kMaxGradientColours) ||
            (child.id == kLinColorF && ++linearColours > kMaxGradientColours))
            fail("background gradient" + atByte(chunk.at) + " has more than " +
                 std::to_string(kMaxGradientColours) + " colours of one kind");
    });
}

constexpr Leaf kMdataLeaves[] = {
    {kMeshVersion, 4, "mesh version"},
    {kMasterScale, 4, "master scale"},
    {kShadowMapSize, 2, "shadow map size"},
    {kLoShadowBias, 4, "shadow bias"},
    {kHiShadowBias, 4, "shadow bias"},
    {kShadowSamples, 2, "shadow samples"},
    {kShadowRange, 4, "shadow range"},
    {kShadowFilter, 4, "shadow filter"},
    {kRayBias, 4, "ray bias"},
    {kOConsts, 12, "construction plane"},
};

void checkMdata(Walk& walk, const Chunk& chunk)
{
    // Settings leaves are checked first, then the nested kinds by id; unknown ids are skipped.
    forEachChild(walk, chunk, [&](const Chunk& child) {
        if (checkLeaf(child, kMdataLeaves))
            return;
        switch (child.id) {
        case kViewportLayout:
        case kDefaultView:
            checkViewport(walk, child);
            break;
        case kAmbientLight:
        case kSolidBgnd:
            checkColourChildren(walk, child, child.data());
            break;
        case kBitMap: {
            Cursor cursor = cursorOf(walk, child);
            takeName(cursor, kNameRoom, "background bitmap name");
            break;
        }
        case kVGradient:
            checkGradient(walk, child);
            break;
        case kFog:
        case kLayerFog:
        case kDistanceCue:
            // The three fog kinds share 16 bytes of fields before any colour children.
            requirePayload(child, 16, "fog");
            checkColourChildren(walk, child, child.data() + 16);
            break;
        case kMatEntry:
            checkMaterial(walk, child);
            break;
        case kNamedObject:
            checkNamedObject(walk, child);
            break;
        default:
            break;
        }
    });
}

// ---- Keyframer ----

enum class KeyValue { None, Float, Vector, Rotation, MorphName };

// Pairs a track chunk id with its wording and the kind of value each key carries.
struct TrackKind {
    std::uint16_t id;
    const char* what;
    KeyValue value;
};

// An entry's index here gives its kind a bit in NodeState::tracksSeen; the ten kinds fit in an
// unsigned.
constexpr TrackKind kTracks[] = {
    {kPosTrackTag, "position track", KeyValue::Vector},
    {kRotTrackTag, "rotation track", KeyValue::Rotation},
    {kSclTrackTag, "scale track", KeyValue::Vector},
    {kColTrackTag, "colour track", KeyValue::Vector},
    {kFovTrackTag, "field of view track", KeyValue::Float},
    {kRollTrackTag, "roll track", KeyValue::Float},
    {kHotTrackTag, "hotspot track", KeyValue::Float},
    {kFallTrackTag, "falloff track", KeyValue::Float},
    {kHideTrackTag, "hide track", KeyValue::None},
    {kMorphTrackTag, "morph track", KeyValue::MorphName},
};

// Bytes of value per key: one, three or four floats. None and MorphName have no fixed run, and a
// morph name is read separately.
std::size_t valueBytes(KeyValue value)
{
    switch (value) {
    case KeyValue::Float:
        return 4;
    case KeyValue::Vector:
        return 12;
    case KeyValue::Rotation:
        return 16;
    case KeyValue::None:
    case KeyValue::MorphName:
        break;
    }
    return 0;
}

// A track: flags, two unused words, a key count, then per key its frame, its
// spline flags, one float for each of the five spline flags set, and the value.
void checkTrack(Walk& walk, const Chunk& chunk, const TrackKind& kind)
{
    const std::string what = kind.what + atByte(chunk.at);
    Cursor cursor = cursorOf(walk, chunk);
    // Skips the ten bytes of flags and unused words that come before the key count.
    skip(cursor, 10, what);
    // Read as signed, so a count with its top bit set shows as negative and fails.
    const auto keys = static_cast<std::int32_t>(takeU32(cursor, what));
    if (keys < 0)
        fail(what + " has a negative key count");
    if (keys > kMaxTrackKeys)
        fail(what + " has " + std::to_string(keys) + " keys, over the limit of " + std::to_string(kMaxTrackKeys));
    // Added before the keys are walked, so the whole-file limit applies even when this track turns
    // out to be cut short.
    walk.keys += keys;
    if (walk.keys > kMaxKeys)
        fail("more than " + std::to_string(kMaxKeys) + " track keys");
    for (std::int32_t key = 0; key < keys; ++key) {
        const std::string keyWhat = what + " key " + std::to_string(key) + " of " + std::to_string(keys);
        skip(cursor, 4, keyWhat);
        // Only the low five bits are spline flags.
        const unsigned splineFlags = takeU16(cursor, keyWhat) & 0x1Fu;
        // Each set flag adds one float. Flags 0x05 set two bits, so a position key skips 8 + 12 =
        // 20 bytes after its frame and flags.
        skip(cursor, 4u * static_cast<unsigned>(std::popcount(splineFlags)) + valueBytes(kind.value), keyWhat);
        // A morph key's value is a name and not a fixed run of bytes.
        if (kind.value == KeyValue::MorphName)
            takeName(cursor, kMorphNameRoom, keyWhat + " morph name");
    }
}

// id starts as the node's place among the nodes and is replaced if a node id chunk is present.
// tracksSeen has one bit for each entry of kTracks.
struct NodeState {
    std::string name;
    std::uint16_t id;
    std::uint16_t parent = 0;  // lib3ds leaves it 0 when the node has no header
    unsigned tracksSeen = 0;
};

void checkNodeChild(Walk& walk, const Chunk& child, NodeState& node)
{
    static constexpr Leaf leaves[] = {
        {kPivot, 12, "node pivot"},
        {kBoundbox, 24, "node bounding box"},
        {kMorphSmooth, 4, "node morph smoothing"},
    };
    if (checkLeaf(child, leaves))
        return;
    Cursor cursor = cursorOf(walk, child);
    switch (child.id) {
    case kNodeId:
        node.id = takeU16(cursor, "node id" + atByte(child.at));
        return;
    case kNodeHdr:
        node.name = takeName(cursor, kNameRoom, "node name");
        // The four bytes between the name and the parent id are skipped without being read.
        skip(cursor, 4, "node header" + atByte(child.at));
        node.parent = takeU16(cursor, "node header" + atByte(child.at));
        return;
    case kInstanceName:
        takeName(cursor, kNameRoom, "instance name");
        return;
    default:
        break;
    }
    // Any other id is matched against the track kinds; an id that matches none is ignored.
    for (std::size_t index = 0; index < std::size(kTracks); ++index) {
        const TrackKind& kind = kTracks[index];
        if (kind.id != child.id)
            continue;
        // A second morph track would be appended through an unset pointer.
        if (node.tracksSeen & (1u << index))
            fail("node " + inQuotes(node.name) + " has a second " + kind.what + atByte(child.at));
        node.tracksSeen |= 1u << index;
        checkTrack(walk, child, kind);
    }
}

// lib3ds hangs each node under the node its parent id names, searching the
// nodes read so far; a node naming itself or a later node can end up as its
// own ancestor, which loops forever. So the parent must come earlier.
void checkNode(Walk& walk, const Chunk& chunk, std::uint16_t sequenceId)
{
    countOne(walk.nodes, "nodes");
    // Starts with its order among the file's nodes as its id, which a node id chunk may override.
    NodeState node{{}, sequenceId};
    forEachChild(walk, chunk, [&](const Chunk& child) { checkNodeChild(walk, child, node); });
    // Checked after all the children, so a header anywhere in the node counts. A node with no
    // header keeps parent 0, which needs a node with id 0 already seen.
    if (node.parent != kNoParent && !walk.nodeIds[node.parent])
        fail("node " + inQuotes(node.name) + " (id " + std::to_string(node.id) + ") names parent " +
             std::to_string(node.parent) + ", which is not an earlier node");
    // Marked only after its own parent check, so a node that names itself as its parent fails.
    walk.nodeIds[node.id] = true;
}

// Ambient, object, camera, target, light, spot target and spotlight nodes.
bool isNode(std::uint16_t id)
{
    // Seven ids in one range; from 0xB008 on they are keyframer settings.
    return id >= kAmbientNodeTag && id <= kSpotlightNodeTag;
}

void checkKfdata(Walk& walk, const Chunk& chunk)
{
    static constexpr Leaf leaves[] = {{kKfseg, 8, "keyframer segment"}, {kKfcurtime, 4, "keyframer current frame"}};
    // Counts only nodes, so the third node gets 2 whatever other chunks lie between.
    std::uint16_t nodeNumber = 0;
    forEachChild(walk, chunk, [&](const Chunk& child) {
        if (checkLeaf(child, leaves))
            return;
        if (child.id == kKfhdr) {
            const std::string what = "keyframer header" + atByte(child.at);
            Cursor cursor = cursorOf(walk, child);
            // The header holds two bytes, a name of at most 12 characters, then four more bytes.
            skip(cursor, 2, what);
            takeName(cursor, kKeyframerNameRoom, "keyframer name");
            skip(cursor, 4, what);
        } else if (child.id == kViewportLayout || child.id == kDefaultView) {
            checkViewport(walk, child);
        } else if (isNode(child.id)) {
            checkNode(walk, child, nodeNumber++);
        }
    });
}

// ---- The file ----

void checkFile(Walk& walk)
{
    if (walk.size < kHeaderBytes)
        fail("file is " + std::to_string(walk.size) + " bytes, too short for a chunk header");
    if (walk.size > kMax3dsFileBytes)
        fail("file is " + std::to_string(walk.size) + " bytes, over the limit of " +
             std::to_string(kMax3dsFileBytes));
    const std::uint16_t id = u16At(walk.bytes, 0);
    // Four ids are accepted for the top chunk, and its length must fit within the file.
    if (id != kM3dMagic && id != kMlibMagic && id != kCMagic && id != kMdata)
        fail("not a 3DS file: it starts with chunk " + hexId(id));
    const std::uint32_t length = u32At(walk.bytes, 2);
    if (length < kHeaderBytes)
        fail("top chunk has length " + std::to_string(length) + ", less than its own 6-byte header");
    if (length > walk.size)
        fail("top chunk has length " + std::to_string(length) + ", past the end of the " +
             std::to_string(walk.size) + "-byte file");
    // Bytes past the top chunk's length are never read.
    const Chunk top{id, 0, length};
    // A file made of a settings chunk alone is checked as one. Otherwise the settings and
    // keyframer chunks are looked for inside the top chunk.
    if (id == kMdata) {
        checkMdata(walk, top);
        return;
    }
    static constexpr Leaf leaves[] = {{kM3dVersion, 4, "file version"}};
    forEachChild(walk, top, [&](const Chunk& child) {
        if (checkLeaf(child, leaves))
            return;
        if (child.id == kMdata)
            checkMdata(walk, child);
        else if (child.id == kKfdata)
            checkKfdata(walk, child);
    });
}

}  // namespace

// A Fault thrown anywhere in the walk ends it and becomes the reason; other exceptions, such as a
// failed allocation, reach the caller.
Check3dsResult check3dsBytes(const unsigned char* data, std::size_t size)
{
    Walk walk{data, size};
    try {
        checkFile(walk);
    } catch (const Fault& fault) {
        return {false, fault.reason};
    }
    return {true, {}};
}

Check3dsResult check3dsFile(const char* path)
{
    std::vector<unsigned char> bytes;
    std::string reason;
    // The reader is handed the same size limit that the check applies, and a read failure is
    // reported with its path.
    if (!readFileBytes(path, kMax3dsFileBytes, bytes, reason))
        return {false, std::string("cannot read '") + path + "': " + reason};
    return check3dsBytes(bytes.data(), bytes.size());
}
