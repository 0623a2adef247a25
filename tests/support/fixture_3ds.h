#pragma once

#include <array>
#include <string>
#include <vector>

// Small .3ds files written through lib3ds's own writer, for loader tests.
struct FixtureMesh {
    std::string name;
    std::vector<std::array<float, 3>> points;
    std::vector<std::array<float, 2>> texels;
    std::vector<std::array<unsigned short, 3>> faces;
    std::string material;  // of every face; empty for none
};

struct FixtureMaterial {
    std::string name;
    std::string textureFile;  // empty for no texture map
};

struct FixtureNode {
    std::string name;
    int id = 0;
    int parent = -1;  // -1 for a top-level node
};

struct Fixture3ds {
    std::vector<FixtureMesh> meshes;
    std::vector<FixtureMaterial> materials;
    std::vector<FixtureNode> nodes;  // none: the loader makes one per mesh
};

bool writeFixture3ds(const Fixture3ds& fixture, const std::string& path);

// A unit square in the z = 0 plane, two faces, texture coordinates on.
FixtureMesh squareMesh(const std::string& name, const std::string& material);

// A PNG of the given channel count (1 palette-indexed, 3 RGB, 4 RGBA) from
// channel bytes row by row from the top (palette indices for 1 channel);
// written by hand so that indexed images are possible.
bool writeFixturePng(const std::string& path, int width, int height, int channels,
                     const std::vector<std::array<unsigned char, 4>>& palette,
                     const std::vector<unsigned char>& pixelValues);
