#pragma once

// Where start-up's model loading goes, measured again after start-up with
// the same functions it calls: the file checks, lib3ds, the vertex arrays and
// buffers, and the textures (DevIL decode, mipmaps, upload). Needs the GL
// context; the models it loads are left unused.
struct LoadBreakdown {
    double loadModelMs = 0;  // loadModel of the fourteen files, as start-up calls it
    double checkMs = 0;      // check3dsFile of the same files
    double textureMs = 0;    // the loadTexture calls those loads make
    double decodeMs = 0;     // DevIL decoding alone of the same images, as often
    int textureLoads = 0;    // one per textured mesh
    int distinctImages = 0;
};

LoadBreakdown measureLoadBreakdown();
