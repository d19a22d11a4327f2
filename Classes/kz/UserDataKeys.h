#pragma once

// Stored-settings keys of the player state. The balances ("Silver", "GoldFish") and the
// transfer keys are written as literals where they are used; the two lower-case balance names
// are the backup document's member names and never stored-settings keys.

constexpr const char* USER_DEFAULT_KEY_FOR_INIT = "init";
constexpr const char* USER_DEFAULT_KEY_FOR_APP_VERSION = "app_version";
constexpr const char* USER_DEFAULT_KEY_FOR_USER_ID = "user_id";
constexpr const char* USER_DEFAULT_KEY_FOR_LANGUAGE_CODE = "language_code";
constexpr const char* USER_DEFAULT_KEY_FOR_SILVER = "silver";
constexpr const char* USER_DEFAULT_KEY_FOR_GOLD = "gold";
constexpr const char* USER_DEFAULT_KEY_FOR_TUTORIAL = "tutorial";
constexpr const char* USER_DEFAULT_KEY_FOR_TUTORIAL_HOUSE = "tutorial_house";
constexpr const char* USER_DEFAULT_KEY_FOR_SOUND = "sound";
constexpr const char* USER_DEFAULT_KEY_FOR_NOTIFICATION = "notification";
constexpr const char* USER_DEFAULT_KEY_FOR_REVIEW = "review";
constexpr const char* USER_DEFAULT_KEY_FOR_THEME = "theme";
constexpr const char* USER_DEFAULT_KEY_FOR_HOUSE_THEME = "house_theme";
constexpr const char* USER_DEFAULT_KEY_FOR_LOGIN_DAY = "login_day";
constexpr const char* USER_DEFAULT_KEY_FOR_NEWS_VERSION = "news_version";
constexpr const char* USER_DEFAULT_KEY_FOR_SHOP_VIDEO_AD_TIME = "shop_video_ad_time";
constexpr const char* USER_DEFAULT_KEY_FOR_HOUSE_CATS = "house_cats";
constexpr const char* USER_DEFAULT_KEY_FOR_HOUSE_TIME = "house_time";
constexpr const char* USER_DEFAULT_KEY_FOR_PRESENT_FIELD_THEME_IDS = "present_field_theme_ids";

namespace kz {

// The stored balances and transfer keys.
constexpr const char* KEY_SILVER = "Silver";
constexpr const char* KEY_GOLD_FISH = "GoldFish";
constexpr const char* KEY_TRANSFER_ID = "transfer_id";
constexpr const char* KEY_TRANSFER_CODE = "transfer_code";
// Set in the group that imports a restored backup, cleared once its photos are in place.
constexpr const char* KEY_RESTORE_COMMITTED = "restore_committed";

// Per-plot keys; %d is the plot number 1..8.
constexpr const char* KEY_FORMAT_FIELD_SEED = "field%d_seed";
constexpr const char* KEY_FORMAT_FIELD_CAT = "field%d_cat";
constexpr const char* KEY_FORMAT_FIELD_CAT_PHASE = "field%d_cat_phase";
constexpr const char* KEY_FORMAT_FIELD_GROW_TIME = "field%d_grow_time";
constexpr const char* KEY_FORMAT_FIELD_WATER = "field%d_water_percent";
constexpr const char* KEY_FORMAT_FIELD_UPDATE_TIME = "field%d_update_time";
constexpr const char* KEY_FORMAT_FIELD_FINISHED_TIME = "field%d_finished_time";
constexpr const char* KEY_FORMAT_FIELD_HAS_FRIEND = "field%d_has_friend";
constexpr const char* KEY_FORMAT_FIELD_FRIEND_DRY = "field%d_friend_dry";
constexpr const char* KEY_FORMAT_FIELD_EXTRA_FRIEND = "field%d_extra_friend";
constexpr const char* KEY_FORMAT_FIELD_FRIEND_COMING = "field%d_friend_coming_seconds";
constexpr const char* KEY_FORMAT_FIELD_FRIEND_LEAVING = "field%d_friend_leaving_seconds";

// Per-cat keys; %d is a cat id.
constexpr const char* KEY_FORMAT_CAT_LEVEL = "cat%d_level";
constexpr const char* KEY_FORMAT_CAT_EXP = "cat%d_exp";
constexpr const char* KEY_FORMAT_CAT_ATE_TIME = "cat%d_ate_time";
constexpr const char* KEY_FORMAT_CROP_NUMBER = "crop%d_number";
constexpr const char* KEY_FORMAT_CAT_BEST = "cat%d_best";
constexpr const char* KEY_FORMAT_ALBUM = "album%d";

// Per-item keys (note: an underscore before the number only in the count).
constexpr const char* KEY_FORMAT_ITEM_NUMBER = "item_%d";
constexpr const char* KEY_FORMAT_ITEM_CHECKED = "item%d_checked";

// Per-friend and per-day keys; %s is an eight-digit date.
constexpr const char* KEY_FORMAT_FRIEND_NUMBER = "friend%d_number";
constexpr const char* KEY_FORMAT_BONUS_GOT = "bonus%s_got";

// Number of plots in the garden.
constexpr int FIELD_COUNT = 8;

}  // namespace kz
