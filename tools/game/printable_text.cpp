#include "tools/game/printable_text.h"

std::string printableText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte < ' ' || byte == 0x7F || c1) {
            shown.push_back(' ');
            i += c1 ? 1 : 0;
        } else {
            shown.push_back(text[i]);
        }
    }
    return shown;
}

std::string shownTagValue(const std::optional<std::string>& value)
{
    if (!value || value->find_first_not_of("?.") == std::string::npos)
        return {};
    return printableText(*value);
}
