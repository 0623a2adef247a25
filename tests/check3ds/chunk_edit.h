#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using Bytes = std::vector<unsigned char>;

// A chunk in a file's bytes and the chunks that hold it, outermost first.
struct FoundChunk {
    std::uint16_t id;
    std::size_t at;
    std::size_t length;
    std::vector<std::size_t> ancestors;
    std::size_t data() const { return at + 6; }
    std::size_t end() const { return at + length; }
};

// Every chunk of a well-formed file in file order, going into the chunks
// that hold others.
std::vector<FoundChunk> chunksOf(const Bytes& bytes);

// The `index`th chunk with this id; throws when there is none.
FoundChunk findChunk(const Bytes& bytes, std::uint16_t id, int index = 0);

std::uint16_t getU16(const Bytes& bytes, std::size_t at);
std::uint32_t getU32(const Bytes& bytes, std::size_t at);
void setU16(Bytes& bytes, std::size_t at, std::uint16_t value);
void setU32(Bytes& bytes, std::size_t at, std::uint32_t value);

// Removes or inserts bytes at `at` inside `chunk`, keeping the lengths of the
// chunk and of every chunk holding it right.
void eraseInside(Bytes& bytes, const FoundChunk& chunk, std::size_t at, std::size_t count);
void insertInside(Bytes& bytes, const FoundChunk& chunk, std::size_t at, const Bytes& inserted);
