#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A TrueType face loaded through FreeType. Copies share the one face.
struct Font {
    struct Face;
    std::shared_ptr<Face> face;
    std::string path;
};

enum class FontWeight { Regular, Bold };

// Where Debian's fonts-dejavu-core puts the face of each weight, then the
// older and the other packages' places for the same files.
std::vector<std::string> fontPaths(FontWeight weight);

// The first of the paths that FreeType can open; nothing when none can.
std::optional<Font> loadFirstFont(const std::vector<std::string>& paths);

// One line for the caller to print when no font was found.
inline constexpr const char* FONT_MISSING_ADVICE =
    "no DejaVu Sans font found, captions are left out; install fonts-dejavu-core";
