// The dialogue window as the player sees it, three options in two languages, against the golden
// images kept in tests/golden/ (a share of at most 1 % of the pixels may differ by more than a
// few levels; WAG_UPDATE_GOLDEN=1 rewrites them).
#include <unistd.h>
#include <cairo.h>

#include <cstdlib>
#include <filesystem>

#include "fixtures/ScratchFolder.h"
#include "BuildPaths.h"
#include "GhostFixture.h"
#include "dialogue/DialogManager.h"

namespace wag::test {
namespace {

double DifferingShare(cairo_surface_t* a, cairo_surface_t* b, int tolerance) {
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b) || w == 0) return 1;
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
    long differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < 4; ++ch)
                if (std::abs(pa[y * sa + x * 4 + ch] - pb[y * sb + x * 4 + ch]) > tolerance) {
                    ++differing;
                    break;
                }
    return static_cast<double>(differing) / (static_cast<double>(w) * h);
}

class DialogWindowImageTest : public GhostTest {};

TEST_F(DialogWindowImageTest, ThreeOptionsInSpanishAndInRussian) {
    struct Case {
        const char* language;
        const char* golden;
    };
    for (const Case& c : {Case{"Spanish", "dialog_window_spanish"}, Case{"Ruso", "dialog_window_russian"}}) {
        SCOPED_TRACE(c.language);
        Start(c.language);
        StartTalking();
        ASSERT_TRUE(Until([] { return Window()->visible; }, 400));
        const std::filesystem::path png = ScratchFolder() / (std::string(c.golden) + ".png");
        ASSERT_EQ(runner->writePng(png.string()), "");
        const std::string golden = std::string(WAG_TEST_DIR) + "/golden/" + c.golden + ".png";
        if (std::getenv("WAG_UPDATE_GOLDEN"))
            std::filesystem::copy_file(png, golden, std::filesystem::copy_options::overwrite_existing);
        cairo_surface_t* got = cairo_image_surface_create_from_png(png.c_str());
        cairo_surface_t* want = cairo_image_surface_create_from_png(golden.c_str());
        ASSERT_EQ(cairo_surface_status(got), CAIRO_STATUS_SUCCESS);
        ASSERT_EQ(cairo_surface_status(want), CAIRO_STATUS_SUCCESS) << golden;
        const double share = DifferingShare(got, want, 8);
        EXPECT_LT(share, 0.01) << "the image differs from " << golden << " in " << share * 100
                               << "% of its pixels; see " << png;
        cairo_surface_destroy(got);
        cairo_surface_destroy(want);
    }
}

}  // namespace
}  // namespace wag::test
