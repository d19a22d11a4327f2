// Writes the game tables of every language from the master description.
//
//   tablegen MASTER.json OUTPUT_ROOT
//
// Each language gets OUTPUT_ROOT/data-<tag>/ with items, cats, friends, themes, kitties and
// house_themes as property lists. A master that does not hold together writes nothing.

#include <cstdio>
#include <string>

#include "engine/files/FileUtils.h"

#include "TableGenerator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tablegen MASTER.json OUTPUT_ROOT\n");
        return 2;
    }
    std::string master;
    if (!engine::FileUtils::getInstance()->getContents(argv[1], &master)) {
        std::fprintf(stderr, "tablegen: cannot read %s\n", argv[1]);
        return 1;
    }
    tablegen::TableGenerator generator;
    std::string error;
    if (!generator.load(master, &error) || !generator.writeAll(argv[2], &error)) {
        std::fprintf(stderr, "tablegen: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
