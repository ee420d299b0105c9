// The headless runner's image of the test room with a key and a stack of two candles in the
// inventory bar and the hover label of the chest, against the golden image kept in
// tests/golden/ (a share of at most 1 % of the pixels may differ by more than a few levels).
#include <unistd.h>
#include <cairo.h>
#include "fixtures/ScratchFolder.h"
#include "BuildPaths.h"

#include <cstdlib>
#include <filesystem>

#include "RoomFixture.h"
#include "core/HeadlessRunner.h"
#include "fixtures/GoldenImage.h"

namespace wag::test {
namespace {

class GoldenBarTest : public RoomTest {
protected:
    void SetUp() override { ResetAll(); }
};

TEST_F(GoldenBarTest, InventoryBarWithTwoItemsAndAHoverLabelMatchesTheGoldenImage) {
    Options options;
    options.headless = true;
    options.content = {RoomDocument()};
    HeadlessRunner runner(options);
    ASSERT_EQ(runner.start(), "");
    StartEngine(runner.stage(), true);

    Inventario::AddItem(llave);
    Inventario::AddItem(vela);
    Inventario::AddItem(vela);
    MoveTo(kCofre);
    ASSERT_EQ(PopUpText(), "Abrir el cofre");
    ASSERT_EQ(InBox(0), vela);
    ASSERT_EQ(InBox(1), llave);

    const std::filesystem::path png = ScratchFolder() / "rooms_inventory_bar.png";
    ASSERT_EQ(runner.writePng(png.string()), "");
    const std::string golden = std::string(WAG_TEST_DIR) + "/golden/rooms_inventory_bar.png";
    if (std::getenv("WAG_UPDATE_GOLDEN")) std::filesystem::copy_file(png, golden, std::filesystem::copy_options::overwrite_existing);

    cairo_surface_t* got = cairo_image_surface_create_from_png(png.c_str());
    cairo_surface_t* want = cairo_image_surface_create_from_png(golden.c_str());
    ASSERT_EQ(cairo_surface_status(got), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_surface_status(want), CAIRO_STATUS_SUCCESS) << golden;
    const double share = DifferingShare(got, want, 8);
    EXPECT_LT(share, 0.01) << "the image differs from " << golden << " in " << share * 100 << "% of its pixels; see "
                           << png;
    cairo_surface_destroy(got);
    cairo_surface_destroy(want);

    // The runner's stage and document go first; the engine must not outlive them with listeners.
    Engine::Reset();
    root.reset();
}

}  // namespace
}  // namespace wag::test
