#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace tablegen {

// The six game tables of every language, built from one master description (JSON).
//
// The master holds each table as an array of records. A number or flag is the same in every
// language; a text that differs per language is an array of one string per language, in the
// order of the master's "languages". Keys the game derives are filled in here:
//   cats:         "name2" from "name" ("|" marks the encyclopedia's line break; it reads as a
//                 space in English and as nothing in the other languages), "growth" from the
//                 first seed that grows the cat and the seconds it takes;
//   kitties:      one per cat, from the cat's "kitty" member, with the cat's id;
//   house_themes: "name" from the shop item that gives the room (a theme without an item
//                 names itself).
class TableGenerator {
public:
    static const std::vector<std::string>& tableNames();

    // False with a message when the master is not well formed or refers to missing records.
    bool load(const std::string& masterJson, std::string* error);

    // Language tags in master order ("ja", "tc", "sc", "en").
    const std::vector<std::string>& languages() const { return _languages; }
    // The table of one language (index into languages()).
    const engine::ValueVector& table(const std::string& name, size_t language) const;

    // Writes ROOT/data-<tag>/<table>.plist for every language and table.
    bool writeAll(const std::string& root, std::string* error) const;

private:
    std::vector<std::string> _languages;
    // table name -> one vector per language
    std::map<std::string, std::vector<engine::ValueVector>> _tables;
};

}  // namespace tablegen
