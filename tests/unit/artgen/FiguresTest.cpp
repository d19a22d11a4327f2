// The drawn figures of the game's own description: every cat, kitten and friend its own
// picture, and words only where a screen carries them.

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Description.h"
#include "Painter.h"

namespace artgen {
namespace {

const Description& gameArt() {
    static const Description description = readDescription(SPRIG_ART_DESCRIPTION);
    return description;
}

std::map<std::string, const Picture*> framesByName() {
    std::map<std::string, const Picture*> frames;
    for (const Sheet& sheet : gameArt().sheets) {
        for (const Picture& frame : sheet.frames)
            frames[frame.name] = &frame;
    }
    for (const Picture& picture : gameArt().pictures)
        frames[picture.name] = &picture;
    return frames;
}

std::vector<unsigned char> render(const Picture& picture) {
    // Owned so that a picture that fails to paint leaves nothing behind.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height),
        cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    paintPicture(cr.get(), picture, 0, 0);
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    return std::vector<unsigned char>(
        data, data + cairo_image_surface_get_stride(surface.get()) * picture.height);
}

// Pictures of the named frames that must all differ from one another.
void expectAllDistinct(const std::vector<std::string>& names) {
    const auto frames = framesByName();
    std::map<std::vector<unsigned char>, std::string> seen;
    for (const std::string& name : names) {
        const auto found = frames.find(name);
        ASSERT_NE(found, frames.end()) << name;
        const auto [where, added] = seen.emplace(render(*found->second), name);
        EXPECT_TRUE(added) << name << " looks exactly like " << where->second;
    }
}

std::vector<std::string> names(const char* format, int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, format, i);
        out.push_back(name);
    }
    return out;
}

TEST(FiguresTest, EveryCatKittenAndFriendIsItsOwnPicture) {
    expectAllDistinct(names("chara%d_c1.png", 1, 46));
    expectAllDistinct(names("chara%d_a1.png", 1, 46));
    expectAllDistinct(names("chara%d_e1.png", 1, 46));
    expectAllDistinct(names("coneco%02d_a1.png", 1, 46));
    expectAllDistinct(names("friend%d_pop.png", 1, 16));
}

TEST(FiguresTest, AnimationFramesMove) {
    // A blink, a wave, a bite: the frames of one animation are not copies of the first.
    expectAllDistinct({"chara1_c1.png", "chara1_c2.png", "chara1_c3.png", "chara1_c4.png"});
    expectAllDistinct({"chara3_e1.png", "chara3_e2.png"});
    expectAllDistinct({"friend1_a1.png", "friend1_a2.png", "friend1_a3.png", "friend1_a4.png"});
    expectAllDistinct({"water_shortage1.png", "water_shortage2.png"});
    expectAllDistinct(names("bg58_event_0%d.png", 1, 8));
}

// Words appear only as captions: never an id, a file or frame name, or a word of the
// developers' own; Latin letters only in the English pictures and the game's title.
TEST(FiguresTest, PicturesCarryNoIdsOrDebugWords) {
    const std::set<std::string> latinAllowed = {"splash.png", "mogu1_en.png", "mogu2_en.png"};
    const std::regex latin("[A-Za-z0-9]");
    const std::regex debugWords(
        "(^|[^A-Za-z])(cat|friend|kitten|seed|food|room|bg|frame|loading|dry|mound|photo|"
        "plant|event|stork|review|pop|button|ON|OFF|OK|NEW)([^A-Za-z]|$)",
        std::regex::icase);
    int captions = 0;
    for (const auto& [name, picture] : framesByName()) {
        const std::string& label = picture->label;
        if (label.empty())
            continue;
        ++captions;
        const std::string stem =
            name.substr(name.find_last_of('/') + 1, name.find('.') - name.find_last_of('/') - 1);
        EXPECT_EQ(label.find(stem), std::string::npos) << name << " carries its own name";
        const std::string file = name.substr(name.find_last_of('/') + 1);
        // The English folder's captions are English words ("Plant", "OK").
        if (name.rfind(ENGLISH_CAPTION_FOLDER + std::string("/"), 0) == 0)
            continue;
        if (latinAllowed.count(file) == 0 && file.rfind("help", 0) != 0) {
            EXPECT_FALSE(std::regex_search(label, latin)) << name << ": " << label;
        }
        EXPECT_FALSE(std::regex_search(label, debugWords)) << name << ": " << label;
    }
    EXPECT_GT(captions, 0);
}

// A visiting friend stands at its cat's foot point (both anchored middle-bottom) in front of
// it: no pixel of any grown cat may show around any friend's picture.
TEST(FiguresTest, AVisitingFriendHidesEveryGrownCat) {
    const auto frames = framesByName();
    std::vector<const Picture*> cats, friends;
    const std::regex grownCat("chara[0-9]+_[cd][0-9]+\\.png");
    const std::regex visitingFriend("friend[0-9]+_a[0-9]+\\.png");
    for (const auto& [name, picture] : frames) {
        if (std::regex_match(name, grownCat))
            cats.push_back(picture);
        else if (std::regex_match(name, visitingFriend))
            friends.push_back(picture);
    }
    ASSERT_FALSE(cats.empty());
    ASSERT_FALSE(friends.empty());
    auto alphaAt = [](const std::vector<unsigned char>& pixels, int width, int x, int y) {
        return pixels[(static_cast<size_t>(y) * width + x) * 4 + 3];
    };
    std::vector<std::vector<unsigned char>> friendPixels;
    for (const Picture* f : friends)
        friendPixels.push_back(render(*f));
    for (const Picture* cat : cats) {
        const std::vector<unsigned char> catPixels = render(*cat);
        for (size_t i = 0; i < friends.size(); ++i) {
            const Picture& f = *friends[i];
            const int left = (f.width - cat->width) / 2;
            const int top = f.height - cat->height;
            int showing = 0;
            for (int y = 0; y < cat->height; ++y) {
                for (int x = 0; x < cat->width; ++x) {
                    if (alphaAt(catPixels, cat->width, x, y) < 16)
                        continue;
                    const int fx = x + left, fy = y + top;
                    const bool inside = fx >= 0 && fy >= 0 && fx < f.width && fy < f.height;
                    if (!inside || alphaAt(friendPixels[i], f.width, fx, fy) < 250)
                        ++showing;
                }
            }
            ASSERT_EQ(showing, 0) << cat->name << " shows around " << f.name;
        }
    }
}

// The house puts a kitten's frame at its mother's foot point (both anchored middle-bottom): the
// kitten sits beside her, over neither her face nor her body.
TEST(FiguresTest, AKittenSitsBesideItsMother) {
    const auto frames = framesByName();
    constexpr unsigned char OPAQUE = 16;
    for (int id = 1; id <= 46; ++id) {
        char mother[32], kitten[32];
        std::snprintf(mother, sizeof mother, "chara%d_c1.png", id);
        std::snprintf(kitten, sizeof kitten, "coneco%02d_a1.png", id);
        const Picture& m = *frames.at(mother);
        const Picture& k = *frames.at(kitten);
        const std::vector<unsigned char> mp = render(m), kp = render(k);
        const int left = (m.width - k.width) / 2, top = m.height - k.height;
        int kittenPixels = 0, overMother = 0;
        for (int y = 0; y < k.height; ++y) {
            for (int x = 0; x < k.width; ++x) {
                if (kp[(static_cast<size_t>(y) * k.width + x) * 4 + 3] < OPAQUE)
                    continue;
                ++kittenPixels;
                const int mx = x + left, my = y + top;
                if (mx >= 0 && mx < m.width && my >= 0 && my < m.height &&
                    mp[(static_cast<size_t>(my) * m.width + mx) * 4 + 3] >= OPAQUE)
                    ++overMother;
            }
        }
        ASSERT_GT(kittenPixels, 0) << kitten;
        EXPECT_LE(overMother, kittenPixels / 20) << kitten << " covers " << mother;
    }
}

// Camera mode centres its marker on a cat: the marker leaves the upper half, the face, clear.
TEST(FiguresTest, TheCameraMarkerLeavesEveryCatsFaceClear) {
    const auto frames = framesByName();
    const Picture& marker = *frames.at("res/common/marker_shooting.png");
    const std::vector<unsigned char> markerPixels = render(marker);
    for (int id = 1; id <= 46; ++id) {
        const Picture& cat = *frames.at("chara" + std::to_string(id) + "_c1.png");
        const std::vector<unsigned char> catPixels = render(cat);
        const int left = (marker.width - cat.width) / 2, top = (marker.height - cat.height) / 2;
        int overFace = 0;
        for (int y = 0; y < cat.height / 2; ++y) {
            for (int x = 0; x < cat.width; ++x) {
                const size_t c = (static_cast<size_t>(y) * cat.width + x) * 4 + 3;
                const size_t m = (static_cast<size_t>(y + top) * marker.width + x + left) * 4 + 3;
                if (catPixels[c] >= 16 && markerPixels[m] >= 16)
                    ++overFace;
            }
        }
        EXPECT_EQ(overFace, 0) << "the marker covers the face of cat " << id;
    }
}

// Mean difference of two pictures of one size, per colour channel and pixel (0 to 255).
double meanDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (i % 4 != 3)
            sum += std::abs(int(a[i]) - int(b[i]));
    }
    return sum / (a.size() / 4 * 3);
}

// The encyclopedia's cats tell apart at a glance: no two standing cats are near twins.
TEST(FiguresTest, NoTwoCatsAreNearTwins) {
    const auto frames = framesByName();
    constexpr int CAT_COUNT = 46;
    constexpr double LEAST_DIFFERENCE = 8.0;
    std::vector<std::vector<unsigned char>> cats;
    for (int id = 1; id <= CAT_COUNT; ++id)
        cats.push_back(render(*frames.at("res/cats/cat" + std::to_string(id) + ".png")));
    for (int a = 0; a < CAT_COUNT; ++a) {
        for (int b = a + 1; b < CAT_COUNT; ++b) {
            const double difference = meanDifference(cats[a], cats[b]);
            EXPECT_GE(difference, LEAST_DIFFERENCE) << "cats " << a + 1 << " and " << b + 1;
        }
    }
}

TEST(FiguresTest, CaptionsAgreeWithTheHelpThatNamesThem) {
    const auto frames = framesByName();
    const std::string help = frames.at("res-sc/help/garden/help2.png")->label;
    ASSERT_NE(help.find("「种植」"), std::string::npos);
    EXPECT_EQ(frames.at("res-sc/main/button_plant.png")->label, "种植");
    EXPECT_EQ(frames.at("res-en/main/button_plant.png")->label, "Plant");
    EXPECT_NE(frames.at("res-en/help/garden/help2.png")->label.find("Plant"), std::string::npos);
    EXPECT_NE(frames.at("res-sc/help/garden/help3.png")->label.find("「浇水」"), std::string::npos);
    EXPECT_EQ(frames.at("res-sc/main/button_water.png")->label, "浇水");
}

TEST(FiguresTest, UnknownFiguresAndArgumentsAreFaults) {
    EXPECT_THROW(parseDescription("a.png 10x10 cat #fff \"\" draw=dragon\n", "t.art", "."),
                 DescriptionError);
    Description d = parseDescription("a.png 64x64 cat #fff \"\" draw=cat:99:c:1\n", "t.art", ".");
    EXPECT_THROW(render(d.pictures.at(0)), std::invalid_argument);
    EXPECT_THROW(parseDescription("a.png 10x10 round #fff \"\" margin=5\n", "t.art", "."),
                 DescriptionError);
}

}  // namespace
}  // namespace artgen
