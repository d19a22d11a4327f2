#pragma once

#include <string>
#include <utility>

#include "engine/base/Value.h"

// Records of the game tables as tests write them: the fields every record of its kind has,
// at plain values; a test writes over the fields its cases turn on.
namespace table_records {

// The record with `changes` written over it (or added to it).
inline engine::Value with(engine::ValueMap record, const engine::ValueMap& changes) {
    for (const auto& change : changes)
        record[change.first] = change.second;
    return engine::Value(std::move(record));
}

inline engine::ValueMap seed(int id, int phase1, int water, int normalCatId) {
    return engine::ValueMap{
        {"id", engine::Value(id)},
        {"type", engine::Value(1)},
        {"name", engine::Value("seed" + std::to_string(id))},
        {"filename", engine::Value("item" + std::to_string(id))},
        {"price", engine::Value(10)},
        {"phase1", engine::Value(phase1)},
        {"water", engine::Value(water)},
        {"normal_cat_id", engine::Value(normalCatId)},
        {"rare_cat_id", engine::Value(0)},
        {"special_cat_id", engine::Value(0)},
        {"rare_percentage", engine::Value(0)},
        {"special_percentage", engine::Value(0)},
    };
}

// A one-star cat growing 100 s then 200 s at 1 water a second, animation pattern 1.
inline engine::ValueMap cat(int id, const std::string& filename, int friendId) {
    return engine::ValueMap{
        {"id", engine::Value(id)},
        {"name", engine::Value("cat" + std::to_string(id))},
        {"filename", engine::Value(filename)},
        {"rare", engine::Value(1)},
        {"water", engine::Value(1)},
        {"phase2", engine::Value(100)},
        {"phase3", engine::Value(200)},
        {"phase1_frame_number", engine::Value(3)},
        {"phase2_frame_number", engine::Value(4)},
        {"phase3_frame_number", engine::Value(6)},
        {"reverse_frame_number", engine::Value(3)},
        {"animation_pattern", engine::Value(1)},
        {"crop_min", engine::Value(100)},
        {"crop_max", engine::Value(200)},
        {"need_exp", engine::Value(100)},
        {"friend_id", engine::Value(friendId)},
    };
}

inline engine::ValueMap friendOf(int id, const std::string& filename, int frameNumber,
                                 int appearancePercentage, int catchPercentage) {
    return engine::ValueMap{
        {"id", engine::Value(id)},
        {"name", engine::Value("friend" + std::to_string(id))},
        {"filename", engine::Value(filename)},
        {"frame_number", engine::Value(frameNumber)},
        {"appearance_percentage", engine::Value(appearancePercentage)},
        {"catch_percentage", engine::Value(catchPercentage)},
    };
}

inline engine::ValueMap theme(int id, const std::string& name, const std::string& filename,
                              int friendId, int needNumber) {
    return engine::ValueMap{
        {"id", engine::Value(id)},
        {"name", engine::Value(name)},
        {"filename", engine::Value(filename)},
        {"friend_id", engine::Value(friendId)},
        {"need_number", engine::Value(needNumber)},
    };
}

}  // namespace table_records
