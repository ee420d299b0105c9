// A save from the pause menu that fails, played through the program: a folder where the slot
// file goes, a slot folder that takes no writes, a full disk (the storage's fault hook failing
// every write). The menu comes back with its buttons working, its saving notice says in the
// player's language that the save failed, the saved game from before is as it was, and play goes
// on; once the fault is gone the next save is written. A change of the options whose write of
// the settings fails leaves the settings file from before as it was. And a data folder that
// cannot be made: nothing offers a save, and quit closes the game.
#include "DriverFixture.h"

#include <cairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "fixtures/ScratchFolder.h"
#include "persistence/FileCodec.h"
#include "persistence/SlotContainer.h"
#include "persistence/StorageFolders.h"
#include "platform/Clip.h"
#include "platform/TextField.h"
#include "shell/Main.h"

namespace wag::test {
namespace {

namespace fs = std::filesystem;

enum class Fault { FolderInPlace, ReadOnlyFolder, FullDisk };

struct Case {
    const char* name;
    Fault fault;
    const char* language;
    const char* notice;  // what the saving notice says after the failure
};
const Case kCases[] = {
    {"a folder in place of the slot file", Fault::FolderInPlace, "English", "Could not save"},
    {"a folder in place of the slot file", Fault::FolderInPlace, "Spanish", "No se pudo guardar"},
    {"a read-only slot folder", Fault::ReadOnlyFolder, "Aleman", "Nicht gespeichert"},
    {"a read-only slot folder", Fault::ReadOnlyFolder, "Portugues", "Falha ao salvar"},
    {"a full disk", Fault::FullDisk, "Ruso", "Не удалось сохранить"},
    {"a full disk", Fault::FullDisk, "Frances", "Sauvegarde échouée"},
    {"a full disk", Fault::FullDisk, "Italiano", "Salvataggio fallito"},
};

class FailedSaveTest : public DriverTest {
protected:
    fs::path SlotFolder() const { return data.path() / "data" / DEFAULT_SAVE_FOLDER / Engine::S().DEFAULT_PLAYER; }
    fs::path Slot() const { return SlotFolder() / SLOT_FILE; }
    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static constexpr uid_t kNobody = 65534;
    bool droppedRoot = false;
    void TearDown() override {
        GiveBackRoot();
        DriverTest::TearDown();
    }
    FolderStorage& Storage() { return dynamic_cast<FolderStorage&>(*runner->services().storage); }
    static Clip* Menu() { return Main::Root()->getChildByName("mcExit"); }
    static std::string Notice() {
        Clip* saving = Menu()->getChildByName("mcSaving");
        if (!saving || !saving->visible) return "(hidden)";
        Clip* text = saving->getChildByName("txtTexto");
        return text && text->textField() ? text->textField()->text.get() : "(no text)";
    }
    // A click at the middle of a button of the pause menu, as a player clicks it.
    std::string ClickMenu(const char* button) {
        const Rect b = Menu()->getChildByName(button)->getBounds(nullptr);
        return More("click " + std::to_string(std::lround(b.x + b.width / 2)) + " " +
                    std::to_string(std::lround(b.y + b.height / 2)) + "\nwait 5\n");
    }
    // Makes the next save fail. A read-only folder does not stop the superuser, so the test run
    // as root saves as an unprivileged user until GiveBackRoot.
    bool Break(Fault fault) {
        switch (fault) {
            case Fault::FolderInPlace:
                fs::remove(Slot());
                fs::create_directory(Slot());
                return true;
            case Fault::ReadOnlyFolder: {
                fs::permissions(SlotFolder(), fs::perms::owner_read | fs::perms::owner_exec);
                droppedRoot = ::geteuid() == 0 && ::seteuid(kNobody) == 0;
                const fs::path probe = SlotFolder() / "probe";
                const bool stopped = !std::ofstream(probe);
                if (!stopped) fs::remove(probe);
                return stopped;
            }
            case Fault::FullDisk:
                Storage().setFaultHook([](FolderStorage::WriteStep s) { return s == FolderStorage::WriteStep::Write; });
                return true;
        }
        return false;
    }
    void GiveBackRoot() {
        if (!droppedRoot) return;
        droppedRoot = false;
        ASSERT_EQ(::seteuid(0), 0);
    }
    // The notice as drawn in the frame: its pixels (its colour, #ffe080, or nearly) that fall
    // on the bottom line of the options' frame, or outside the menu's panel; and how many it has.
    struct NoticeInk {
        int total = 0, onOptionsFrame = 0, outsidePanel = 0;
    };
    NoticeInk DrawnNotice(const std::string& language) {
        const std::string png = (ScratchFolder() / ("failed_save_" + language + ".png")).string();
        NoticeInk ink;
        if (!runner->writePng(png).empty()) return ink;
        cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
        const Rect frame = Menu()->getChildByName("mcBordeSetupOptions")->getBounds(nullptr);
        const Rect panel = Menu()->getChildByName("mcExitMovieBackground")->getBounds(nullptr);
        const Rect notice = Menu()->getChildByName("mcSaving")->getBounds(nullptr);
        const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
        const int stride = cairo_image_surface_get_stride(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        // Only the rows of the notice's box: the menu's titles share its colour.
        for (int y = std::max(0, int(notice.y) - 4); y < std::min(h, int(notice.y + notice.height) + 4); ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t px = *reinterpret_cast<const uint32_t*>(data + size_t(y) * stride + size_t(x) * 4);
                const int r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
                if (r < 0xf0 || g < 0xd0 || b < 0x60 || b > 0xa0) continue;
                ++ink.total;
                if (y >= frame.y + frame.height - 2 && y <= frame.y + frame.height + 1 && x >= frame.x &&
                    x <= frame.x + frame.width)
                    ++ink.onOptionsFrame;
                if (x < panel.x + 2 || x > panel.x + panel.width - 2 || y < panel.y + 2 ||
                    y > panel.y + panel.height - 2)
                    ++ink.outsidePanel;
            }
        cairo_surface_destroy(image);
        return ink;
    }
    void Mend(Fault fault) {
        GiveBackRoot();
        fs::permissions(SlotFolder(), fs::perms::owner_all);
        if (fault == Fault::FolderInPlace) fs::remove(Slot());
        Storage().setFaultHook(nullptr);
    }
};

TEST_F(FailedSaveTest, TheMenuComesBackSaysSoKeepsTheOldSaveAndPlayGoesOn) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + ", " + c.language);
        ScriptRun r = Run(std::string("lang ") + c.language + "\nnew-game\nsave\n", "game");
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string before = Bytes(Slot());
        ASSERT_FALSE(before.empty());
        if (!Break(c.fault)) {
            Mend(c.fault);
            ADD_FAILURE() << "the fault did not stop a write";
            continue;
        }
        const std::string failed = More("wait 30\nsave\n");
        EXPECT_NE(failed.find("the pause menu did not close after saving"), std::string::npos) << failed;
        runner->step(10);
        GiveBackRoot();
        EXPECT_TRUE(Menu()->visible);
        EXPECT_EQ(Notice(), c.notice);
        if (const char* png = std::getenv("WAG_FAILED_SAVE_PNG")) runner->writePng(png + std::string(c.language) + ".png");
        // The notice is drawn whole inside the menu's panel and clear of the options' frame.
        const NoticeInk ink = DrawnNotice(c.language);
        EXPECT_GT(ink.total, 100);
        EXPECT_EQ(ink.onOptionsFrame, 0);
        EXPECT_EQ(ink.outsidePanel, 0);
        EXPECT_FALSE(Engine::S().SavingFromExitMenu);
        if (c.fault == Fault::FolderInPlace)
            EXPECT_TRUE(fs::is_directory(Slot())) << "what stood in the slot's place is left alone";
        else
            EXPECT_EQ(Bytes(Slot()), before) << "the saved game from before is as it was";

        // The buttons answer again: continue closes the menu and the game plays on.
        EXPECT_EQ(ClickMenu("mcContinue"), "");
        EXPECT_FALSE(Menu()->visible);
        EXPECT_EQ(More("click AUX_HALL\nidle\nexpect character mcWagbert\n"), "");

        // With the fault gone, the menu saves again and its notice has its own words.
        Mend(c.fault);
        EXPECT_EQ(More("wait 30\nsave\n"), "");
        EXPECT_NE(Bytes(Slot()), before);
        Clip* saving = Menu()->getChildByName("mcSaving");
        EXPECT_NE(saving->getChildByName("txtTexto")->textField()->text, c.notice);
        EXPECT_EQ(More("load\nexpect character mcWagbert\n"), "");
    }
}

// A switch of the options whose write of the settings fails, at each step of the write: the
// settings file from before is left as it was, the choice holds for this run, and the next
// change once the fault is gone writes both.
TEST_F(FailedSaveTest, AFailedWriteOfTheSettingsKeepsTheFileFromBefore) {
    using Step = FolderStorage::WriteStep;
    for (Step step : {Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        const fs::path settings = data.path() / "data" / DEFAULT_SAVE_FOLDER / "settings.txt";
        fs::create_directories(settings.parent_path());
        std::ofstream(settings, std::ios::binary | std::ios::trunc) << FileCodec::EncodeFile("English;1;true;true;true;1");
        ScriptRun r = Run("lang English\nnew-game\n", "game");
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string before = Bytes(settings);
        ASSERT_EQ(FileCodec::DecodeFile(before), std::optional<std::string>("English;1;true;true;true;1"));
        ASSERT_EQ(More("click 614 26\nwait 10\n"), "");
        ASSERT_TRUE(Menu()->visible);
        Storage().setFaultHook([step](Step s) { return s == step; });
        EXPECT_EQ(ClickMenu("mcEfectoSonido"), "");
        EXPECT_EQ(Bytes(settings), before) << "the settings from before are as they were";
        EXPECT_FALSE(Engine::S().SoundOn) << "the choice holds for this run";
        EXPECT_EQ(Menu()->getChildByName("mcEfectoSonido")->currentFrame(), 1);
        Storage().setFaultHook(nullptr);
        EXPECT_EQ(ClickMenu("mcAutoSave"), "");
        EXPECT_EQ(FileCodec::DecodeFile(Bytes(settings)), std::optional<std::string>("English;1;true;false;false;1"));
    }
}

// A data folder that cannot be made: the pause menu offers no save and no automatic save, and
// quit closes the game at once, with automatic saving switched on.
TEST_F(FailedSaveTest, WithoutAWritableDataFolderNothingOffersASaveAndQuitClosesTheGame) {
    Options o = RunOptions("lang English\nnew-game\n", "game");
    o.data = "/dev/null/x";
    runner = std::make_unique<HeadlessRunner>(o);
    std::ostringstream err;
    ASSERT_EQ(runner->run(err), 0) << err.str();
    EXPECT_TRUE(Engine::S().AutoSave);
    ASSERT_EQ(More("back\nwait 10\n"), "");
    ASSERT_TRUE(Menu()->visible);
    for (const char* offered : {"mcContinue", "mcExit", "mcEfectoSonido"})
        EXPECT_TRUE(Menu()->getChildByName(offered)->visible) << offered;
    for (const char* hidden : {"mcSave", "mcSaveExit", "mcAutoSave", "mcAutoSaveLabel"})
        EXPECT_FALSE(Menu()->getChildByName(hidden)->visible) << hidden;
    ClickMenu("mcExit");
    EXPECT_TRUE(runner->services().application.exitRequested());
    EXPECT_FALSE(Engine::S().SavingFromExitMenu);
}

}  // namespace
}  // namespace wag::test
