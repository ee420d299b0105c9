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
#include "fixtures/GoldenImage.h"

namespace wag::test {
namespace {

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
