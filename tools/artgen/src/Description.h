#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace artgen {

struct Colour {
    double r = 1, g = 1, b = 1, a = 1;
};

enum class Shape { Rect, Round, Circle, Diamond, Star, Drop, Cat, Fish, Button, None, Slant };

// One picture: a file of its own, or a frame of a sheet.
struct Picture {
    std::string name;  // frame name, or the file's path below its folder
    int width = 0;
    int height = 0;
    Shape shape = Shape::Rect;
    Colour fill;
    std::string label;
    bool hasBackground = false;
    Colour background;
    bool hasTextColour = false;
    Colour textColour;
    bool outline = true;
    int textSize = 0;  // pixels; 0 = as large as fits
    // "KIND:ARG:ARG...": a drawn figure (a cat, a friend, a landscape, ...) in place of the
    // shape; the label, if any, is written over it.
    std::string figure;
    // The caption of the English picture folder; such a picture is written once per language.
    std::string englishLabel;
    bool hasEnglishLabel = false;
    int margin = 0;     // transparent pixels kept clear on every side
    std::string where;  // "file:line", for messages
};

struct Sheet {
    std::string path;  // below the resource root, without extension ("res/cats/cats1")
    int maxWidth = 2048;
    std::vector<Picture> frames;
    std::string where;
};

// Where a picture with an English caption goes: its label into each Chinese (and the Japanese)
// folder, its English caption into the English one.
constexpr const char* CHINESE_CAPTION_FOLDERS[] = {"res-sc", "res-tc", "res-ja"};
constexpr const char* ENGLISH_CAPTION_FOLDER = "res-en";

struct Description {
    // Separate files; their names are paths below the resource root ("res/splash.png").
    std::vector<Picture> pictures;
    std::vector<Sheet> sheets;
};

struct DescriptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a description file (and the files it includes). Throws DescriptionError naming the
// file and line of the first fault.
Description readDescription(const std::string& path);
// The same from text; includes are resolved against baseDirectory.
Description parseDescription(const std::string& text, const std::string& fileName,
                             const std::string& baseDirectory);

// Brace expansion of one word: "a{1..3}b{x,y}" gives six words, each with the values that
// were put in, in order ("$1", "$2" of the rest of the line).
struct Expansion {
    std::string word;
    std::vector<std::string> values;
};
std::vector<Expansion> expandBraces(const std::string& word);

// "$1".."$9" by the values, "$name" by the file name without folder and extension, "$$" by "$".
// Throws std::invalid_argument for a "$N" without its brace group.
std::string substitute(const std::string& text, const Expansion& expansion);

// "#rgb", "#rrggbb", "#rrggbbaa", or "auto(TEXT)": a steady bright colour picked from TEXT.
bool parseColour(const std::string& text, Colour* out);

}  // namespace artgen
