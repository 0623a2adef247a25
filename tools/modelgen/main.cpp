// tovarune-modelgen OUTDIR: writes the viewer's models and textures.
#include "tools/modelgen/model_set.h"

#include <cstdio>
#include <exception>
#include <string_view>

int main(int argc, char** argv)
{
    // Leaves first empty when there is no argument, so the checks below never read past argv.
    const std::string_view first = argc > 1 ? argv[1] : "";
    // Help is given only when the flag is the sole argument.
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::printf("usage: tovarune-modelgen OUTDIR\n\n"
                    "Writes the viewer's models and textures (the board, the sky box and the\n"
                    "twelve pieces as .3ds files with their PNG images) into OUTDIR, creating\n"
                    "it if needed and replacing an earlier set. The same files every run.\n\n"
                    "Exit status: 0 written, 1 failed, 2 bad arguments.\n");
        return 0;
    }
    // A name that looks like an option is a mistyped one, not a folder to fill.
    if (argc != 2 || first.starts_with("-")) {
        std::fprintf(stderr, "usage: tovarune-modelgen OUTDIR\n");
        // Status 2 for bad arguments, as the help text promises.
        return 2;
    }
    // Exceptions thrown while generating are reported like a failed Outcome, with status 1, rather
    // than ending the program uncaught.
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
