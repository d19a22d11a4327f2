#pragma once

#include <string>

typedef struct _PangoContext PangoContext;

namespace engine {
namespace fonts {

// The one Pango context every label lays out with (main thread only).
PangoContext* sharedContext();

// The family to ask Pango for: a font file found through the search paths is registered
// with fontconfig once and its family used; a name that is not a file is taken as a family;
// a missing file gives the fallback family, with one log line per file.
std::string familyFor(const std::string& fontFileOrFamily, const std::string& fallbackFamily);

}  // namespace fonts
}  // namespace engine
