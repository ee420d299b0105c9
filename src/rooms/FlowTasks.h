#pragma once
// The task builders the room scripts share: each adds one task of a kind to a flow and fills the
// fields that kind needs. A room imports the ones it uses (`using flow::Play;`) and keeps its own
// where its vocabulary differs.
#include <string>
#include <utility>
#include <vector>

namespace wag {

class Friend;
class Item;
class Task;

namespace rooms::flow {

// Points `t` at `item`, at its frame `label` (empty: none).
Task* On(Task* t, const std::string& item, const std::string& label = "");
// Makes the flow wait for `t`, then hold `endDelay` frames more.
Task* Waiting(Task* t, int endDelay = 0);

Task* Dummy(Friend* f, const std::string& id, const std::string& parent, int hold = 0);

// An animation that the flow waits for, to the clip's cue frame.
Task* Play(Friend* f, const std::string& id, const std::string& parent, const std::string& item,
           const std::string& label, int hold = 0);
Task* StopAt(Friend* f, const std::string& id, const std::string& parent, const std::string& item,
             const std::string& label, int hold = 0);
Task* Visible(Friend* f, const std::string& id, const std::string& parent, const std::string& item, bool on,
              int hold = 0);

// A walk of `character` (empty: the controlled one) to a guide clip of the room.
Task* WalkTo(Friend* f, const std::string& id, const std::string& parent, const std::string& character,
             const std::string& guide, const std::string& facing);
// The walk "CAMINAR" to the flow's target, ending turned to `facing`; for an arrow the engine puts
// the hero there at once.
Task* WalkToTarget(Friend* f, const std::string& facing);
Task* Move(Friend* f, const std::string& id, const std::string& parent, const std::string& item,
           const std::string& guide, int hold = 0);
// A move along `guide` spread evenly over `frames` frames.
Task* Tween(Friend* f, const std::string& id, const std::string& parent, const std::string& item,
            const std::string& guide, int frames);
// Turns the controlled character, or `item` when given.
Task* Orient(Friend* f, const std::string& id, const std::string& parent, const std::string& facing,
             const std::string& item = "", int hold = 0);
// Turns `character` (empty: the controlled one) to `facing` and stands it that way.
Task* OrientCharacter(Friend* f, const std::string& id, const std::string& parent, const std::string& facing,
                      const std::string& character = "", int hold = 0);
// A face set on a character's clip (empty: the controlled one's); sub-kind LOCK, RELEASE or none.
Task* Face(Friend* f, const std::string& id, const std::string& parent, const std::string& sub,
           const std::string& face, const std::string& clip = "");

// A conversation that the player can neither quit nor hear spoken.
Task* Talk(Friend* f, const std::string& id, const std::string& parent, const std::string& block, int hold = 0);

// "GANA_<item>" / "PIERDE_<item>": the item goes into / leaves the inventory.
Task* Gain(Friend* f, const std::string& item, const std::string& parent);
Task* Lose(Friend* f, const std::string& item, const std::string& parent);

// A clip of the room that is no item, shown or hidden.
Task* ClipVisible(Friend* f, const std::string& id, const std::string& parent, const std::string& clip, bool on);

// A new label for `item`: its seven texts are `room`.`key`.
Task* ChangeInfo(Friend* f, const std::string& room, const std::string& item, const std::string& key,
                 const std::string& parent);

// "CAMBIA_LOOK_<item>": the item's clip takes the look `look`.
Task* ChangeLook(Friend* f, const std::string& item, const std::string& look, const std::string& parent);
// An on/off setting `kind` of `item` ("ALWAYS_FORWARD", "ALWAYS_BACKWARD", ...).
Task* ItemSwitch(Friend* f, const std::string& id, const std::string& parent, const std::string& item,
                 const std::string& kind, bool on);

// A cut to `scene`, the hero at the clip `at` turned to `facing`.
Task* ChangeScene(Friend* f, const std::string& id, const std::string& parent, const std::string& scene,
                  const std::string& at, const std::string& facing);

// A full screen over the room: the clip `clip` shown at its frame `label`.
Task* Screen(Friend* f, const std::string& id, const std::string& parent, const std::string& clip,
             const std::string& label);

// An exit arrow: a world item `id` on `clip` whose click starts the walk to its target; answers the
// click's flow for the room to go on with (null when the clip is missing).
Friend* Arrow(const std::string& clip, const std::string& id, const std::string& facing);

// The sound `sound` played once beside the others, which it leaves playing.
Task* Sound(Friend* f, const std::string& id, const std::string& parent, const std::string& sound, int hold = 0);

// "DELAY": queues the flow `flow` of the item `holder`, to run once the running flow has ended.
Task* Queue(Friend* f, const std::string& id, const std::string& parent, const std::string& holder,
            const std::string& flow, int hold = 0);

// What an "INPUT" "DISABLED" task takes from the player: walking, the verb menu, the inventory, and
// clicks on all but `menuItems` / uses of all but `inventoryItems` (";"-separated IDs, empty: none).
struct Locks {
    bool walk = true;
    bool menu = true;
    bool inventory = true;
    std::string menuItems = "";
    std::string inventoryItems = "";
};
Task* InputDisabled(Friend* f, const std::string& id, const std::string& parent, const Locks& l = {}, int hold = 0);
Task* InputEnabled(Friend* f, const std::string& id, const std::string& parent);

// A task that starts the branches pointing at it.
Task* Luncher(Friend* f, const std::string& id, const std::string& parent);
// "ADD_<flag>": the flag is set.
Task* AddFlag(Friend* f, const std::string& flag, const std::string& parent);
// "DROP_<flag>": the flag is cleared.
Task* DropFlag(Friend* f, const std::string& flag, const std::string& parent);
// A flag change under its own ID: `names` (";"-separated) set ("ADD") or cleared ("DROP") at once.
Task* Flags(Friend* f, const std::string& id, const std::string& parent, const std::string& names,
            const std::string& sub = "ADD", int hold = 0);
// A choice among (condition, target) branches, tried in order.
Task* Decide(Friend* f, const std::string& id, const std::string& parent,
             const std::vector<std::pair<std::string, std::string>>& branches);

// A thing of the room that never answers the pointer.
Item* NoClicks(Item* item);

}  // namespace rooms::flow

}  // namespace wag
