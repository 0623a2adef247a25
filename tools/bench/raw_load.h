#pragma once

struct RawLoad {
    double parseMs = 0;   // lib3ds_file_load of every model file
    double decodeMs = 0;  // ilLoadImage of every image their meshes are drawn with, each once
    int models = 0;       // files lib3ds read
    int images = 0;       // images DevIL decoded
};

// The least work start-up must do with the same libraries, without GL:
// parse the models and decode their images. Needs ilInit first.
RawLoad loadRaw();
