// MAP: marks rooms on the root's room map ("mcCuartoMapa"); nothing when the root has none.
#include "engine/Engine.h"
#include "engine/TextCase.h"
#include "shell/Main.h"
#include "tasks/Task.h"
#include "tasks/TaskDispatch.h"
#include "world/Depth.h"
#include "world/Scene.h"

namespace wag::kinds {

namespace {

// "CUARTO_ZOMBIE" -> "Zombie".
std::string RoomWord(const std::string& sceneId) { return ToCamelCase(ReplaceAll(sceneId, "CUARTO_", "")); }

// A child that the map lacks is skipped without a log, so a room can do without some of the marks.
void Show(Clip& map, const std::string& name, bool show) {
    if (Clip* c = map.getChildByName(name)) c->visible = show;
}

// A val of "CUARTO_ZOMBIE" leads to the children "mcSignoZombie", "mcZombieMapa" and
// "mcEquisZombie"; the clip names must follow this pattern to be found.
void PerformMap(Task& t, bool) {
    Clip* root = Main::Root();
    Clip* map = root ? root->getChildByName("mcCuartoMapa") : nullptr;
    if (map) {
        const std::string& sub = t.SubType;
        const std::string word = RoomWord(t.val.toString());
        if (sub == "SHOW" || sub == "SHOW_UPDATE") {
            Show(*map, "mcSigno" + word, false);
            Show(*map, "mc" + word + "Mapa", true);
        } else if (sub == "SHOW_X") {
            Show(*map, "mcEquis" + word, true);
            Show(*map, "mc" + word + "Mapa", true);
            Show(*map, "mcSigno" + word, false);
        }
        // SHOW_UPDATE passes through both blocks: the room in val is revealed first, then the
        // previous scene's mark is restarted. UPDATE alone does not use val.
        if (sub == "UPDATE" || sub == "SHOW_UPDATE") {
            if (Scene* prev = Engine::S().PrevScene)
                if (Clip* left = map->getChildByName("mc" + RoomWord(prev->Name))) {
                    left->visible = true;
                    left->gotoAndPlay(1);
                }
        }
    }
    // Reached without a root, a map or a known sub-kind too, so the flow goes on.
    t.Finish();
}

}  // namespace

void InstallMapKinds() { TaskDispatch::Set("MAP", {.start = PerformMap}); }

}  // namespace wag::kinds
