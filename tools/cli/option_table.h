#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

enum class ValueNeed { Flag, Required, Optional };
enum class ValueKind { Text, Whole, Real, Choice, Custom };

// One option of a tool's command line: its names, the value it takes and
// how that is checked, and its line of the help text. Plain text only, so
// that other documents (a manual page) can be made from the same rows.
struct OptionRow {
    std::string_view name{};       // "--output"; a lone short name ("-o") when it has no long one
    std::string_view shortName{};  // "-o", or empty
    std::string_view group{};      // the heading it is listed under
    std::string_view help{};       // one paragraph a line, wrapped where it is shown
    ValueNeed need = ValueNeed::Flag;
    std::string_view valueName{};  // "N", "PATH"; with ValueNeed::Optional the one word taken after '='
    ValueKind kind = ValueKind::Text;
    double least = 0;  // Whole and Real: the range taken
    double most = 0;
    std::string_view choices{};                        // Choice: the words taken, between spaces
    bool (*accepts)(std::string_view value) = nullptr;  // Custom
    // The refusal "NAME wants WANTS, not 'VALUE'"; for Text, "NAME needs
    // WANTS" for an empty value, which is taken when WANTS is empty.
    std::string_view wants{};
    std::string_view example{};          // a value it takes (Text and Custom)
    std::string_view secondValueName{};  // a second word taken after the value: --still SECONDS OUT.png
    bool negatable = false;            // --no-NAME turns it off
    bool once = false;                 // given twice is refused
};

// A tool's command line: its rows, and the operand it takes, if any.
struct OptionTable {
    std::string_view tool;         // "tovarune-record"
    std::string_view operand;      // "GAME", or empty when it takes none
    std::string_view operandNoun;  // "game": "one game at a time"
    std::vector<OptionRow> rows;
};

// An option as given, its value checked against its row.
struct GivenOption {
    const OptionRow* row = nullptr;
    bool negated = false;      // as --no-NAME
    bool valueGiven = false;   // it came with a value
    std::string_view value{};
    double number = 0;         // Whole and Real: the value read
    std::string_view secondValue{};
};

struct ReadCommandLine {
    std::vector<GivenOption> options;  // in the order given: the last of a kind counts
    std::vector<std::string_view> operands;
    std::size_t optionsEnd = 0;  // the index of the "--" that ended the options, else the arguments' count
    bool help = false;
    bool version = false;
    std::string error;  // set when a word makes no sense; then the rest is unread
};

// Reads the arguments after the program's name as the table says, with the
// ArgumentReader's rules ("--" ends the options, "-" is an operand, a long
// option's value inline after '=' or as the next argument). Every tool
// refuses with the same words.
ReadCommandLine readCommandLine(const OptionTable& table, const std::vector<std::string_view>& arguments);

// The option is the row named so.
bool isOption(const GivenOption& given, std::string_view name);

// For the code that takes a tool's options: --help and --version, which the
// reader has taken already, pass; any other row is one the tool's table
// holds and its code forgot, a fault in the tool, thrown as a logic_error.
void takenByTheReader(const GivenOption& given);

// "  -o, --output PATH": how the row is listed.
std::string optionLabel(const OptionRow& row);

// The help text: `head` (synopsis and description), the rows under their
// group headings in the order the groups first appear, then `tail`.
std::string helpText(const OptionTable& table, std::string_view head, std::string_view tail);

// "tovarune-record 0.9.0", the project's version.
std::string versionLine(std::string_view tool);

// The rows joined in order.
std::vector<OptionRow> joinRows(std::initializer_list<std::vector<OptionRow>> parts);

// The row named so, for a tool to tell its own use of a shared one.
OptionRow& rowNamed(std::vector<OptionRow>& rows, std::string_view name);
