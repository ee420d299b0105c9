#pragma once
// A game played from the main menu through the program's own timeline, with what the tests of a
// room's opening read: the main flow's name, the main balloon's text and a snapshot of the stage.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fixtures/ScratchFolder.h"
#include "TimelineFixture.h"
#include "platform/Renderer.h"
#include "tasks/Friend.h"

namespace wag::test {

class RoomIntroTest : public TimelineTest {
protected:
    void NewGame(const std::string& lang = "") {
        ToMenu(lang);
        PlayFromMenu();
    }
    static std::string FlowName() {
        Friend* f = Engine::S().curFlowFriend;
        return f ? f->Name : std::string();
    }
    static std::string PopUpText() {
        Clip* p = RootChild("mcPopUp");
        Clip* t = p ? p->getChildByName("txtPopUp") : nullptr;
        return t && t->textField() && Shown(p) ? t->textField()->text : std::string();
    }
    // The stage drawn into a PNG of the temporary folder, named by test and process; its path.
    std::string Snapshot(const std::string& name) {
        Renderer image(static_cast<int>(runner->stage().width()), static_cast<int>(runner->stage().height()));
        image.render(runner->stage(), 0x101018);
        const std::filesystem::path png =
            ScratchFolder() / (name + ".png");
        EXPECT_TRUE(image.writePng(png.string()));
        return png.string();
    }
};

}  // namespace wag::test
