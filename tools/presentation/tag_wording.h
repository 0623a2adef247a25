#pragma once

#include <string>
#include <string_view>

// PGN tag values as a title card words them; empty when the tag says
// nothing a reader could use.

// "1851.06.21" -> "21 June 1851", "1851.06" -> "June 1851", "1858.??.??" ->
// "1858"; a part out of range is dropped with the parts after it, and a
// date not in the PGN form is shown as it stands.
std::string dateWording(std::string_view pgnDate);

// "180+2" -> "3+2", "30" -> "½+0", "20+1" -> "20s+1", "40/7200:3600" ->
// "40 moves in 120 min, then 60+0"; "-", "?" and malformed values -> "".
std::string timeControlWording(std::string_view timeControl);

// "2690" -> "2690"; anything but a positive whole number of at most four
// digits -> "".
std::string eloWording(std::string_view elo);
