// tovarune-modelgen OUTDIR: writes the viewer's models and textures.
#include "tools/modelgen/model_set.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tovarune-modelgen OUTDIR\n");
        return 2;
    }
    try {
        const modelgen::Outcome outcome = modelgen::generate_model_set(argv[1]);
        if (!outcome.ok) {
            std::fprintf(stderr, "tovarune-modelgen: %s\n", outcome.error.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovarune-modelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
