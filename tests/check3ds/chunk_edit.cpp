/*
 * Parses and edits a binary file made of nested chunks, each opening with a six-byte header: a
 * 16-bit id and a 32-bit length that counts the header too, both little-endian. chunksOf walks the
 * whole buffer depth-first. It enters every chunk whose id childOffset knows as a container and
 * records each chunk with the offsets of the chunks around it. eraseInside and insertInside resize
 * a chunk's body, then rewrite the length of that chunk and of each recorded ancestor. Every edit
 * shifts the bytes after it, so any FoundChunk taken before the edit is stale and must be found
 * again.
 */
#include "tests/check3ds/chunk_edit.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// Where the children of a chunk that holds others begin, counted from its
// header; none for chunks that hold only data.
std::optional<std::size_t> childOffset(const Bytes& bytes, std::size_t at, std::uint16_t id)
{
    // The offset is counted from the chunk's header start. Plain containers return 6, the header
    // size. The others add the fixed fields named in their comments before the children begin. Any
    // id not listed is a leaf, so its body is never scanned for children.
    switch (id) {
    case 0x4D4D:  // file
    case 0x3D3D:  // scene data
    case 0x4100:  // mesh
    case 0xAFFF:  // material
    case 0xA010:  // material colours
    case 0xA020:
    case 0xA030:
    case 0xA040:  // material percentages
    case 0xA041:
    case 0xA050:
    case 0xA052:
    case 0xA053:
    case 0xA084:
    case 0xA200:  // texture maps
    case 0xA33E:
    case 0xA230:
    case 0xA220:
    case 0xA204:
    case 0x2100:  // ambient light
    case 0x1200:  // solid background
    case 0x3000:  // default view
    case 0xB000:  // keyframer
    case 0xB001:  // nodes
    case 0xB002:
    case 0xB003:
    case 0xB004:
    case 0xB005:
    case 0xB006:
    case 0xB007:
        return 6;
    case 0x1300:  // gradient: percentage first
        return 6 + 4;
    case 0x4600:  // light: position first
        return 6 + 12;
    case 0x7001:  // viewport layout: seven words first
        return 6 + 14;
    case 0x2200:  // fog, layer fog, distance cue: four values first
    case 0x2302:
    case 0x2300:
        return 6 + 16;
    case 0x4610:  // spotlight: target, hotspot and falloff first
        return 6 + 20;
    case 0x4700:  // camera: position, target, roll and lens first
        return 6 + 32;
    case 0x4000: {  // named object: its name first
        // The children follow the name's terminating zero. For a name "box" starting at at+6, the
        // zero sits at at+9 and the offset is 10.
        const auto nul = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(at + 6), bytes.end(), 0);
        return static_cast<std::size_t>(nul - bytes.begin()) + 1 - at;
    }
    case 0x4120:  // face array: the faces first
        // Children follow a 16-bit face count and eight bytes per face, so 3 faces give 6 + 2 + 24
        // = 32.
        return 6 + 2 + 8 * std::size_t{getU16(bytes, at + 6)};
    default:
        return std::nullopt;
    }
}

// Appends each chunk between from and end in file order, recording a container before recursing
// into it, so a parent always precedes its children. ancestors is one shared stack, pushed before
// each recursion and popped after it, and each FoundChunk keeps its own copy.
void collect(const Bytes& bytes, std::size_t from, std::size_t end, std::vector<std::size_t>& ancestors,
             std::vector<FoundChunk>& found)
{
    // A tail shorter than a header is left unread without error.
    for (std::size_t at = from; at + 6 <= end;) {
        const FoundChunk chunk{getU16(bytes, at), at, getU32(bytes, at + 2), ancestors};
        // A length under 6 cannot cover its own header, and a chunk running past its parent's end
        // would break the nesting; either one aborts the whole scan.
        if (chunk.length < 6 || chunk.end() > end)
            throw std::runtime_error("malformed chunk at byte " + std::to_string(at));
        found.push_back(chunk);
        if (const auto offset = childOffset(bytes, at, chunk.id)) {
            ancestors.push_back(at);
            collect(bytes, at + *offset, chunk.end(), ancestors, found);
            ancestors.pop_back();
        }
        // Siblings are stepped over by length, so a leaf's body is skipped whatever bytes it
        // holds.
        at = chunk.end();
    }
}

// Adds delta to the length field of the chunk and of every ancestor, since each of them encloses
// the changed bytes; erasing 4 bytes two levels deep rewrites three lengths. These header fields
// all lie before the edit point, so the erase or insert leaves their offsets where they were.
void addToLengths(Bytes& bytes, const FoundChunk& chunk, long delta)
{
    std::vector<std::size_t> holders = chunk.ancestors;
    holders.push_back(chunk.at);
    for (const std::size_t at : holders)
        setU32(bytes, at + 2, static_cast<std::uint32_t>(static_cast<long>(getU32(bytes, at + 2)) + delta));
}

}  // namespace

std::vector<FoundChunk> chunksOf(const Bytes& bytes)
{
    std::vector<FoundChunk> found;
    std::vector<std::size_t> ancestors;
    collect(bytes, 0, bytes.size(), ancestors, found);
    return found;
}

// Scans afresh and counts matches in file order from 0. A negative index never matches, so it ends
// in the exception.
FoundChunk findChunk(const Bytes& bytes, std::uint16_t id, int index)
{
    for (const FoundChunk& chunk : chunksOf(bytes))
        if (chunk.id == id && index-- == 0)
            return chunk;
    throw std::runtime_error("no chunk " + std::to_string(id));
}

std::uint16_t getU16(const Bytes& bytes, std::size_t at)
{
    // Little-endian: the byte at `at` is the low half. bytes.at throws std::out_of_range when the
    // two bytes run past the buffer.
    return static_cast<std::uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}

std::uint32_t getU32(const Bytes& bytes, std::size_t at)
{
    // Two little-endian halves, with the lower address holding the low 16 bits.
    return getU16(bytes, at) | static_cast<std::uint32_t>(getU16(bytes, at + 2)) << 16;
}

void setU16(Bytes& bytes, std::size_t at, std::uint16_t value)
{
    bytes.at(at) = static_cast<unsigned char>(value);
    bytes.at(at + 1) = static_cast<unsigned char>(value >> 8);
}

void setU32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    setU16(bytes, at, static_cast<std::uint16_t>(value));
    setU16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

void eraseInside(Bytes& bytes, const FoundChunk& chunk, std::size_t at, std::size_t count)
{
    // The range must lie in the chunk's body, after its header. at == end() passes only when count
    // is 0.
    if (at < chunk.data() || at + count > chunk.end())
        throw std::runtime_error("erase outside the chunk");
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
    addToLengths(bytes, chunk, -static_cast<long>(count));
}

void insertInside(Bytes& bytes, const FoundChunk& chunk, std::size_t at, const Bytes& inserted)
{
    // Unlike erase, at may equal end(); the new bytes then go after the current body but still
    // count as inside the chunk.
    if (at < chunk.data() || at > chunk.end())
        throw std::runtime_error("insert outside the chunk");
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(), inserted.end());
    addToLengths(bytes, chunk, static_cast<long>(inserted.size()));
}
