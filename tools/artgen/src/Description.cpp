/*
 * Reads a line-based text that describes pictures and sprite sheets into a Description. Each line
 * is split into words, and the first word selects a command (include, dir, sheet, end) or else
 * names one or more pictures. A picture line has its brace groups expanded, then each resulting
 * name is filled in as a Picture and added to the open sheet or to the separate files. One Parser
 * serves a description and its includes, so duplicate names are caught across files. Errors stop
 * the reading and carry the file and line they came from.
 */
#include "Description.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "Figures.h"

namespace artgen {
namespace {

// The top file has depth 0, so sixteen levels of includes are accepted. This also ends a file that
// includes itself.
constexpr int MAX_INCLUDE_DEPTH = 16;
constexpr int MAX_SIDE = 4096;

// Problems with a known position end here. The helpers that do not know the line throw
// std::invalid_argument instead, and parseText adds the position.
[[noreturn]] void fail(const std::string& where, const std::string& message) {
    throw DescriptionError(where + ": " + message);
}

// A path without a slash gives ".", and "/main.txt" gives an empty text; both work once the
// include code appends "/" and a name.
std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Words separated by blanks; "..." is one word (with \" \\ \n); a word "#..." at a word start
// followed by a blank or the end begins a comment, so "#rrggbb" colours stay words.
struct Word {
    std::string text;
    // Set when the word starts with a quote, so makePicture takes a quoted "a=b" as label text and
    // not as an option. The word en="..." is not marked, since its quote comes later.
    bool quoted = false;
};

// The text of a quoted word starting at *i (on its opening quote); *i ends after the closing one.
std::string readQuoted(const std::string& line, size_t* i, const std::string& where) {
    std::string text;
    ++*i;
    while (*i < line.size()) {
        const char c = line[(*i)++];
        if (c == '"')
            return text;
        if (c == '\\' && *i < line.size()) {
            const char e = line[(*i)++];
            text += e == 'n' ? '\n' : e;
        } else {
            text += c;
        }
    }
    fail(where, "unterminated quoted text");
}

std::vector<Word> tokenize(const std::string& line, const std::string& where) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // A line whose first word starts with "#" is a comment even without a blank, as in
        // "#note". Further along, "#fff" is a colour and "# note" a comment.
        if (line[i] == '#' &&
            (i + 1 == line.size() || std::isspace(static_cast<unsigned char>(line[i + 1])) ||
             words.empty())) {
            break;
        }
        Word word;
        // A quoted word ends at its closing quote, so text directly behind it starts a new word.
        // An empty pair of quotes still counts as a word.
        if (line[i] == '"') {
            word.quoted = true;
            word.text = readQuoted(line, &i, where);
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                // An option's value may be quoted: en="Plant seeds".
                if (line[i] == '"' && !word.text.empty() && word.text.back() == '=') {
                    // The quotes are dropped and the blanks kept, so this gives the single word
                    // en=Plant seeds. A quote elsewhere inside a bare word is an ordinary
                    // character.
                    word.text += readQuoted(line, &i, where);
                    continue;
                }
                word.text += line[i++];
            }
        }
        words.push_back(word);
    }
    return words;
}

// Accepts digits with an optional leading minus and nothing else. The limit of nine characters
// keeps the value at or below 999999999, so stoi cannot overflow an int. On failure *out is left
// unchanged.
bool parseInt(const std::string& text, int* out) {
    if (text.empty() || text.size() > 9)
        return false;
    size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size())
        return false;
    for (size_t i = start; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    *out = std::stoi(text);
    return true;
}

// The alternatives of one brace group's inside ("1..3", "01..10", "a,b,").
std::vector<std::string> braceAlternatives(const std::string& inside) {
    // The text is a range only if both sides of the first ".." are whole numbers; otherwise it is
    // a comma list, so "a..b" is one alternative.
    const auto dots = inside.find("..");
    int from = 0;
    int to = 0;
    if (dots != std::string::npos && parseInt(inside.substr(0, dots), &from) &&
        parseInt(inside.substr(dots + 2), &to)) {
        // Limits one group to 10001 values, so a mistyped bound does not produce a huge list.
        if (std::abs(static_cast<long>(to) - from) > 10000) {
            throw std::invalid_argument("range {" + inside + "} is too long");
        }
        const std::string first = inside.substr(0, dots);
        // A leading zero on the first bound sets the width: "01..10" gives 01, 02 up to 10, while
        // "1..10" is not padded. A lone "0" does not count as padding.
        const size_t width = first.size() > 1 && first[0] == '0' ? first.size() : 0;
        std::vector<std::string> values;
        const int step = from <= to ? 1 : -1;
        // The end test comes after the push, so both bounds are included and "2..2" gives one
        // value. A range may also run down: "3..1" gives 3, 2, 1.
        for (int v = from;; v += step) {
            std::string text = std::to_string(v);
            if (text.size() < width)
                text.insert(0, width - text.size(), '0');
            values.push_back(text);
            if (v == to)
                break;
        }
        return values;
    }
    std::vector<std::string> values;
    std::string current;
    for (char c : inside) {
        if (c == ',') {
            values.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last piece is added even when empty: "a,b," gives a, b and an empty text, and "{}" gives
    // one empty alternative.
    values.push_back(current);
    return values;
}

// Splits at the first "x", so "8x8x8" fails because "8x8" is not a number. The outputs may already
// be written when it returns false.
bool parseSize(const std::string& text, int* width, int* height) {
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    return parseInt(text.substr(0, x), width) && parseInt(text.substr(x + 1), height) &&
           *width > 0 && *height > 0 && *width <= MAX_SIDE && *height <= MAX_SIDE;
}

bool parseShape(const std::string& text, Shape* out) {
    static const std::pair<const char*, Shape> SHAPES[] = {
        {"rect", Shape::Rect},       {"round", Shape::Round}, {"circle", Shape::Circle},
        {"diamond", Shape::Diamond}, {"star", Shape::Star},   {"drop", Shape::Drop},
        {"cat", Shape::Cat},         {"fish", Shape::Fish},   {"button", Shape::Button},
        {"none", Shape::None},       {"slant", Shape::Slant},
    };
    for (const auto& [name, shape] : SHAPES) {
        if (text == name) {
            *out = shape;
            return true;
        }
    }
    return false;
}

// Refuses absolute paths, empty parts and the parts "." and "..", so "a//b" and "a/../b" both
// fail. The trailing slash needs its own test because getline reports no empty part after it.
// Braces and "$" are refused as well, since names are checked after expansion.
bool isSafeRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.back() == '/')
        return false;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..")
            return false;
    }
    return path.find_first_of("{}$\\") == std::string::npos;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The hash picks a hue over the full circle, but saturation stays within 0.50 to 0.69 and
// brightness within 0.82 to 0.93, so the colours stay fairly light. The multiplication relies on
// unsigned wrap-around.
Colour colourFromText(const std::string& text) {
    uint32_t hash = 2166136261u;  // FNV-1a: the same text always gets the same colour
    for (unsigned char c : text) {
        hash = (hash ^ c) * 16777619u;
    }
    const double hue = (hash % 360) / 60.0;
    const double saturation = 0.50 + ((hash >> 9) % 20) / 100.0;
    const double value = 0.82 + ((hash >> 17) % 12) / 100.0;
    const double chroma = value * saturation;
    const double x = chroma * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
    const double m = value - chroma;
    double r = 0, g = 0, b = 0;
    // The whole part of hue picks one of six 60-degree sectors, the last being the default. For 90
    // degrees hue is 1.5 and x is half the chroma, so red gets half and green all of it. Adding m
    // afterwards lifts the strongest channel to value.
    switch (static_cast<int>(hue)) {
        case 0:
            r = chroma, g = x;
            break;
        case 1:
            r = x, g = chroma;
            break;
        case 2:
            g = chroma, b = x;
            break;
        case 3:
            g = x, b = chroma;
            break;
        case 4:
            r = x, b = chroma;
            break;
        default:
            r = chroma, b = x;
            break;
    }
    return {r + m, g + m, b + m, 1.0};
}

class Parser {
public:
    Description result;

    // "from" is the position of the include line, or empty for the top file, and is used for
    // messages when the file cannot be read. The depth is tested before opening anything. Carriage
    // returns left by the binary read count as blanks in tokenize.
    void parseFile(const std::string& path, int depth, const std::string& from) {
        if (depth > MAX_INCLUDE_DEPTH)
            fail(from, "includes nest too deeply");
        std::ifstream in(path, std::ios::binary);
        if (!in)
            fail(from.empty() ? path : from, "cannot read " + path);
        std::stringstream text;
        text << in.rdbuf();
        parseText(text.str(), path, directoryOf(path), depth);
    }

    void parseText(const std::string& text, const std::string& fileName,
                   const std::string& baseDirectory, int depth) {
        // Folder and open sheet belong to this call, so an included file starts again at "res" and
        // its dir lines do not affect the file that included it.
        std::string folder = "res";
        Sheet* sheet = nullptr;
        std::stringstream lines(text);
        std::string line;
        int number = 0;
        std::string sheetWhere;
        while (std::getline(lines, line)) {
            ++number;
            const std::string where = fileName + ":" + std::to_string(number);
            const auto words = tokenize(line, where);
            if (words.empty())
                continue;
            const std::string& head = words[0].text;
            if (head == "include") {
                if (words.size() != 2)
                    fail(where, "include takes one file");
                if (sheet)
                    fail(where, "include inside a sheet");
                // The name is taken relative to the folder of the file containing the include, not
                // the working directory.
                parseFile(baseDirectory + "/" + words[1].text, depth + 1, where);
            } else if (head == "dir") {
                if (words.size() != 2 || !isSafeRelativePath(words[1].text)) {
                    fail(where, "dir takes one relative folder");
                }
                if (sheet)
                    fail(where, "dir inside a sheet");
                folder = words[1].text;
            } else if (head == "sheet") {
                if (sheet)
                    fail(where, "sheet inside a sheet (missing end?)");
                result.sheets.push_back(parseSheetHeader(words, folder, where));
                // This pointer into the vector would dangle if another sheet were added. That
                // cannot happen while it is set, because sheet and include lines are refused until
                // end clears it.
                sheet = &result.sheets.back();
                sheetWhere = where;
            } else if (head == "end") {
                if (!sheet)
                    fail(where, "end without sheet");
                if (sheet->frames.empty())
                    fail(where, "sheet " + sheet->path + " has no frames");
                sheet = nullptr;
            } else {
                // Brace and "$" errors arrive without a position, since expandBraces and
                // substitute see only a word; it is added here.
                try {
                    addEntries(words, folder, sheet, where);
                } catch (const std::invalid_argument& error) {
                    fail(where, error.what());
                }
            }
        }
        // Reports the line where the sheet was opened, which is more useful than the end of the
        // file.
        if (sheet)
            fail(sheetWhere, "sheet " + sheet->path + " is not closed by end");
    }

private:
    // Output paths taken so far, covering separate pictures and both files of each sheet.
    std::set<std::string> _files;
    // Frame names are unique across all sheets, not just within one, and are kept without a
    // folder.
    std::set<std::string> _frames;

    Sheet parseSheetHeader(const std::vector<Word>& words, const std::string& folder,
                           const std::string& where) {
        if (words.size() < 2 || !isSafeRelativePath(words[1].text)) {
            fail(where, "sheet takes a relative name");
        }
        Sheet sheet;
        sheet.path = folder + "/" + words[1].text;
        sheet.where = where;
        // The only option is max=, from 16 to 4096. Without it the sheet keeps its default width
        // limit.
        for (size_t i = 2; i < words.size(); ++i) {
            const std::string& option = words[i].text;
            if (option.rfind("max=", 0) != 0 || !parseInt(option.substr(4), &sheet.maxWidth) ||
                sheet.maxWidth < 16 || sheet.maxWidth > MAX_SIDE) {
                fail(where, "unknown sheet option " + option);
            }
        }
        // A sheet "ui" in "res" reserves res/ui.plist and res/ui.pvr.ccz, so a separate picture
        // with either name is also reported as a duplicate.
        for (const char* extension : {".plist", ".pvr.ccz"}) {
            if (!_files.insert(sheet.path + extension).second) {
                fail(where, "sheet " + sheet.path + " is described twice");
            }
        }
        return sheet;
    }

    void addEntries(const std::vector<Word>& words, const std::string& folder, Sheet* sheet,
                    const std::string& where) {
        if (words.size() < 4)
            fail(where, "expected: NAME WIDTHxHEIGHT SHAPE COLOUR [LABEL]");
        // One line can describe many pictures, and only the groups in the name multiply it. The
        // other words are filled in again for each expansion.
        for (const Expansion& expansion : expandBraces(words[0].text)) {
            Picture picture = makePicture(words, expansion, where);
            if (sheet) {
                if (picture.hasEnglishLabel)
                    fail(where, "en= is for separate files, not sheet frames");
                if (!_frames.insert(picture.name).second) {
                    fail(where, "frame " + picture.name + " is described twice");
                }
                sheet->frames.push_back(picture);
            } else if (picture.hasEnglishLabel) {
                addCaptioned(picture, folder, where);
            } else {
                addFile(picture, folder, where);
            }
        }
    }

    // Works on its own copy, so addCaptioned can pass the same picture several times and have each
    // folder put before the plain name.
    void addFile(Picture picture, const std::string& folder, const std::string& where) {
        picture.name = folder + "/" + picture.name;
        if (!_files.insert(picture.name).second) {
            fail(where, "file " + picture.name + " is described twice");
        }
        result.pictures.push_back(picture);
    }

    // A picture with a caption is one file per language folder, the game's search paths
    // finding the one of the language in force; English has its own caption.
    void addCaptioned(Picture picture, const std::string& folder, const std::string& where) {
        // The language folder takes the place of "res" in the path, so another folder chosen by
        // dir would be lost.
        if (folder != "res")
            fail(where, "en= is for pictures of the folder res");
        for (const char* language : CHINESE_CAPTION_FOLDERS)
            addFile(picture, language, where);
        // The label is replaced only after the Chinese files are added, because they need the
        // original one.
        picture.label = picture.englishLabel;
        addFile(picture, ENGLISH_CAPTION_FOLDER, where);
    }

    // Needs at least four words, which addEntries has checked. Size, colour and the words after
    // them may use "$" references; the shape is taken literally.
    Picture makePicture(const std::vector<Word>& words, const Expansion& expansion,
                        const std::string& where) {
        Picture picture;
        picture.where = where;
        picture.name = expansion.word;
        if (!isSafeRelativePath(picture.name))
            fail(where, "bad name " + picture.name);
        if (!parseSize(substitute(words[1].text, expansion), &picture.width, &picture.height)) {
            fail(where, "bad size " + words[1].text + " (WIDTHxHEIGHT, 1 to 4096)");
        }
        if (!parseShape(words[2].text, &picture.shape)) {
            fail(where, "unknown shape " + words[2].text);
        }
        if (!parseColour(substitute(words[3].text, expansion), &picture.fill)) {
            fail(where, "bad colour " + words[3].text);
        }
        std::string label;
        bool hasLabel = false;
        for (size_t i = 4; i < words.size(); ++i) {
            const std::string word = substitute(words[i].text, expansion);
            const auto equals = word.find('=');
            // A word is an option only if it is unquoted, has text before "=" and has a known key.
            // Anything else, such as "a=b", becomes part of the label.
            if (equals != std::string::npos && equals > 0 && !words[i].quoted &&
                applyOption(word.substr(0, equals), word.substr(equals + 1), &picture, where)) {
                continue;
            }
            label += (hasLabel ? " " : "") + word;
            hasLabel = true;
        }
        // Without a label the picture shows its file name, so "ui/ok_1.png" gets "ok_1". An empty
        // quoted word counts as a label and leaves the picture without text.
        picture.label = hasLabel ? label : substitute("$name", expansion);
        return picture;
    }

    // Returns false only for an unknown key, which sends the word to the label. A known key with a
    // bad value raises an error instead, so typing mistakes in values do not end up as captions.
    bool applyOption(const std::string& key, const std::string& value, Picture* picture,
                     const std::string& where) {
        if (key == "bg") {
            picture->hasBackground = parseColour(value, &picture->background);
            if (!picture->hasBackground)
                fail(where, "bad colour " + value);
        } else if (key == "text") {
            picture->hasTextColour = parseColour(value, &picture->textColour);
            if (!picture->hasTextColour)
                fail(where, "bad colour " + value);
        } else if (key == "textsize") {
            if (!parseInt(value, &picture->textSize) || picture->textSize < 4 ||
                picture->textSize > 400) {
                fail(where, "textsize is 4 to 400 pixels");
            }
        } else if (key == "draw") {
            // Only the part before the first colon is checked here; the whole value is stored,
            // including whatever follows the colon.
            const std::string kind = value.substr(0, value.find(':'));
            const auto& kinds = figureKinds();
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                fail(where, "unknown figure " + kind);
            picture->figure = value;
        } else if (key == "margin") {
            // At least one pixel must remain between the margins: for 40x30, 14 is accepted (28 <
            // 30) and 15 is not. This relies on makePicture setting the size before it reads
            // options.
            if (!parseInt(value, &picture->margin) || picture->margin < 0 ||
                2 * picture->margin >= std::min(picture->width, picture->height)) {
                fail(where, "margin must leave room for the picture");
            }
        } else if (key == "en") {
            picture->englishLabel = value;
            picture->hasEnglishLabel = true;
        } else if (key == "outline") {
            if (value != "on" && value != "off")
                fail(where, "outline is on or off");
            picture->outline = value == "on";
        } else {
            return false;
        }
        return true;
    }
};

}  // namespace

// Expands the first group and calls itself for the rest of the word, so the leftmost group changes
// slowest: "a{1,2}{x,y}" gives a1x, a1y, a2x, a2y. A word without groups gives itself with no
// values.
std::vector<Expansion> expandBraces(const std::string& word) {
    const auto open = word.find('{');
    if (open == std::string::npos) {
        if (word.find('}') != std::string::npos) {
            throw std::invalid_argument("unbalanced } in " + word);
        }
        return {{word, {}}};
    }
    const auto close = word.find('}', open);
    if (close == std::string::npos)
        throw std::invalid_argument("unbalanced { in " + word);
    const std::string inside = word.substr(open + 1, close - open - 1);
    if (inside.find('{') != std::string::npos) {
        throw std::invalid_argument("nested braces in " + word);
    }
    const std::string prefix = word.substr(0, open);
    std::vector<Expansion> out;
    for (const std::string& value : braceAlternatives(inside)) {
        for (Expansion rest : expandBraces(word.substr(close + 1))) {
            rest.word = prefix + value + rest.word;
            // Inserting at the front keeps the values in left-to-right order, so $1 refers to the
            // leftmost group.
            rest.values.insert(rest.values.begin(), value);
            out.push_back(rest);
        }
    }
    return out;
}

// Replaces $1 to $9 with group values, $$ with a dollar sign and $name with the file name. Only
// one digit is read, so "$12" is the first value followed by "2". A "$" before anything else, or
// at the end, stays as it is.
std::string substitute(const std::string& text, const Expansion& expansion) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[i + 1];
        if (next == '$') {
            out += '$';
            ++i;
        } else if (next >= '1' && next <= '9') {
            const size_t index = next - '1';
            if (index >= expansion.values.size()) {
                throw std::invalid_argument("$" + std::string(1, next) + " has no brace group in " +
                                            expansion.word);
            }
            out += expansion.values[index];
            ++i;
        } else if (text.compare(i + 1, 4, "name") == 0) {
            // Drops the folders and everything from the first dot: "ui/a.b.png" gives "a". The
            // skip of 4 covers "name", and the loop's own step covers the "$".
            std::string stem = expansion.word.substr(expansion.word.find_last_of('/') + 1);
            stem = stem.substr(0, stem.find('.'));
            out += stem;
            i += 4;
        } else {
            out += '$';
        }
    }
    return out;
}

bool parseColour(const std::string& text, Colour* out) {
    // The length test demands at least one character between the brackets, so "auto()" is not a
    // colour.
    if (text.rfind("auto(", 0) == 0 && text.size() > 6 && text.back() == ')') {
        *out = colourFromText(text.substr(5, text.size() - 6));
        return true;
    }
    if (text.empty() || text[0] != '#')
        return false;
    std::string hex = text.substr(1);
    // Short forms are widened step by step: "#f80" becomes ff8800 and then ff8800ff, an opaque
    // colour. Eight digits give the alpha directly.
    if (hex.size() == 3)
        hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() == 6)
        hex += "ff";
    if (hex.size() != 8)
        return false;
    // Channels are collected here first, so a bad digit leaves *out untouched.
    double channels[4];
    for (int c = 0; c < 4; ++c) {
        const int high = hexDigit(hex[c * 2]);
        const int low = hexDigit(hex[c * 2 + 1]);
        if (high < 0 || low < 0)
            return false;
        channels[c] = (high * 16 + low) / 255.0;
    }
    *out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

Description readDescription(const std::string& path) {
    Parser parser;
    // An empty "from" marks the top file, so a failure to open it is reported under its own path.
    parser.parseFile(path, 0, "");
    return parser.result;
}

// Parses text already in memory. fileName appears only in messages and recorded positions, while
// includes are still read from disk, relative to baseDirectory.
Description parseDescription(const std::string& text, const std::string& fileName,
                             const std::string& baseDirectory) {
    Parser parser;
    parser.parseText(text, fileName, baseDirectory, 0);
    return parser.result;
}

}  // namespace artgen
