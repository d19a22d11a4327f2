/*
 * Resolves a font file or family name to a family that Pango can look up. Files are registered
 * with fontconfig on first use and remembered by full path, while plain family names pass straight
 * through. The font map and the text context are created once and shared, so a newly registered
 * file becomes visible to text laid out through that context.
 */
#include "engine/draw/Fonts.h"

#include <unordered_map>
#include <unordered_set>

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {
namespace fonts {

namespace {

// One map for the whole process: registerFontFile must refresh the very map that sharedContext was
// created from.
PangoFontMap* fontMap() {
    static PangoFontMap* map = pango_cairo_font_map_new();
    return map;
}

// The screens' display fonts are not shipped; each stands for one rounded face from the system.
constexpr const char* DISPLAY_FAMILY = "LXGW WenKai";
constexpr const char* DISPLAY_FONT_FILES[] = {"fonts/DFPWaWaW5-GB.TTF", "fonts/DFPWaWa-B5.ttf",
                                              "fonts/GelPenUpright.ttf", "fonts/keifont.ttf"};

bool isDisplayFontFile(const std::string& name) {
    for (const char* file : DISPLAY_FONT_FILES) {
        if (name == file)
            return true;
    }
    return false;
}

// Tells a missing file from a family name: "Sans" is a family, while "title.ttf" and "fonts/title"
// are files.
bool looksLikeFile(const std::string& name) {
    return name.find('/') != std::string::npos || name.find('.') != std::string::npos;
}

// Empty when the file is not a font fontconfig can read.
std::string registerFontFile(const std::string& fullPath) {
    int count = 0;
    // Reads the first face only (index 0), to learn the family before anything is registered.
    FcPattern* pattern =
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(fullPath.c_str()), 0, nullptr, &count);
    if (!pattern) {
        return {};
    }
    std::string family;
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &value) == FcResultMatch && value) {
        // Copied into the string because the value belongs to the pattern, which is destroyed
        // next.
        family = reinterpret_cast<const char*>(value);
    }
    FcPatternDestroy(pattern);
    if (family.empty()) {
        return {};
    }
    // Adds the file to this application's fonts only; nothing is installed on the system.
    if (!FcConfigAppFontAddFile(FcConfigGetCurrent(),
                                reinterpret_cast<const FcChar8*>(fullPath.c_str()))) {
        return {};
    }
    // Pango caches what fontconfig offered; make it look again.
    if (PANGO_IS_FC_FONT_MAP(fontMap())) {
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap()));
    }
    // Makes layouts already built on the shared context lay themselves out again with the new
    // font.
    pango_context_changed(sharedContext());
    return family;
}

}  // namespace

PangoContext* sharedContext() {
    static PangoContext* context = [] {
        PangoContext* c = pango_font_map_create_context(fontMap());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        // Keeps glyph advances from being rounded to whole pixels.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        return c;
    }();
    return context;
}

std::string familyFor(const std::string& fontFileOrFamily, const std::string& fallbackFamily) {
    // Registered files by full path (an unreadable one maps to the fallback); names of
    // missing files already logged.
    static std::unordered_map<std::string, std::string> familiesByPath;
    static std::unordered_set<std::string> missingLogged;
    if (fontFileOrFamily.empty()) {
        return fallbackFamily;
    }
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(fontFileOrFamily);
    // A name that happens to match a folder counts as not found, so it can still serve as a family
    // name.
    if (!fullPath.empty() && files->isDirectoryExist(fullPath)) {
        fullPath.clear();
    }
    if (fullPath.empty()) {
        if (!looksLikeFile(fontFileOrFamily)) {
            return fontFileOrFamily;
        }
        // Checked only after the lookup has failed, so a display font file that does exist is used
        // itself.
        if (isDisplayFontFile(fontFileOrFamily)) {
            return DISPLAY_FAMILY;
        }
        // insert reports true only the first time, which limits the log to one line per name.
        if (missingLogged.insert(fontFileOrFamily).second) {
            log("Label: font file not found: %s (using %s)", fontFileOrFamily.c_str(),
                fallbackFamily.c_str());
        }
        return fallbackFamily;
    }
    auto known = familiesByPath.find(fullPath);
    if (known != familiesByPath.end()) {
        return known->second;
    }
    std::string family = registerFontFile(fullPath);
    if (family.empty()) {
        log("Label: not a readable font file: %s (using %s)", fullPath.c_str(),
            fallbackFamily.c_str());
        family = fallbackFamily;
    }
    // Stored after a failure too, so an unreadable file is queried and logged once.
    familiesByPath[fullPath] = family;
    return family;
}

}  // namespace fonts
}  // namespace engine
