/*
 * Builds the steps of a flow: most functions here have a Friend create one task under an ID and a
 * parent's ID, write the settings for its kind on it, and answer the pointer so that the caller
 * can still adjust it. On and Waiting work on a task that already exists, and the other builders
 * wrap them or each other. Tasks are linked by ID text alone, so a step's parent must be spelled
 * exactly as the ID that an earlier call used. The flow passed in must not be null, since it is
 * used at once.
 */
#include "rooms/FlowTasks.h"

#include <vector>

#include "rooms/RoomFrame.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"

namespace wag::rooms::flow {

// Both fields are written each time: leaving out the label blanks one set earlier, so a label set
// by hand must come after this call.
Task* On(Task* t, const std::string& item, const std::string& label) {
    t->ItemName = item;
    t->Label = label;
    return t;
}

// EndDelay is overwritten even when the argument is left out, so a hold set before this call falls
// back to 0.
Task* Waiting(Task* t, int endDelay) {
    t->CompletionMode = "WAIT";
    t->EndDelay = endDelay;
    return t;
}

Task* Dummy(Friend* f, const std::string& id, const std::string& parent, int hold) {
    Task* t = f->AddTask(id, "DUMMY", "", Value(), parent);
    t->EndDelay = hold;
    return t;
}

// Reads from the inside out: the task is added, pointed at the item and its label, then made to
// wait. StopAt leaves CompletionMode as AddTask set it, so swapping one for the other changes the
// waiting as well as the sub-kind.
Task* Play(Friend* f, const std::string& id, const std::string& parent, const std::string& item,
           const std::string& label, int hold) {
    return Waiting(On(f->AddTask(id, "ITEM", "GOTOANDPLAY", Value(), parent), item, label), hold);
}

Task* StopAt(Friend* f, const std::string& id, const std::string& parent, const std::string& item,
             const std::string& label, int hold) {
    Task* t = On(f->AddTask(id, "ITEM", "GOTOANDSTOP", Value(), parent), item, label);
    t->EndDelay = hold;
    return t;
}

Task* Visible(Friend* f, const std::string& id, const std::string& parent, const std::string& item, bool on,
              int hold) {
    Task* t = On(f->AddTask(id, "ITEM", "VISIBLE", Value(on), parent), item);
    t->EndDelay = hold;
    return t;
}

// The walker goes into CharacterMovieName and the destination into MovieName. Both are plain
// strings, so swapped arguments still compile.
Task* WalkTo(Friend* f, const std::string& id, const std::string& parent, const std::string& character,
             const std::string& guide, const std::string& facing) {
    Task* t = f->AddTask(id, "WALK", "MOVIE", Value(), parent);
    t->CharacterMovieName = character;
    t->MovieName = guide;
    t->Position = facing;
    return t;
}

// ID and parent are fixed, so this is meant as the first step of a flow, and the step after it
// names "CAMINAR" as its parent. A second walk in the same flow needs WalkTo, which takes its own
// ID.
Task* WalkToTarget(Friend* f, const std::string& facing) {
    Task* t = f->AddTask("CAMINAR", "WALK", "TARGET", Value(), "START");
    t->Position = facing;
    return t;
}

Task* Move(Friend* f, const std::string& id, const std::string& parent, const std::string& item,
           const std::string& guide, int hold) {
    Task* t = On(f->AddTask(id, "MOVE", "ITEM", Value(), parent), item);
    t->TargetMovieName = guide;
    t->MoveMode = "DIRECT";
    t->EndDelay = hold;
    return t;
}

// Move fills in the target with mode "DIRECT" and no hold, and the mode is then replaced here. A
// pause after the tween has to be set as EndDelay on the answered task.
Task* Tween(Friend* f, const std::string& id, const std::string& parent, const std::string& item,
            const std::string& guide, int frames) {
    Task* t = Move(f, id, parent, item, guide);
    t->MoveMode = "TWEEN";
    t->Duration = frames;
    return t;
}

Task* Orient(Friend* f, const std::string& id, const std::string& parent, const std::string& facing,
             const std::string& item, int hold) {
    Task* t = f->AddTask(id, "ORIENT", "", Value(facing), parent);
    t->ItemName = item;
    t->EndDelay = hold;
    return t;
}

// The facing is stored twice, as the task's value and as Position. Code that alters one on the
// answered task must alter the other too.
Task* OrientCharacter(Friend* f, const std::string& id, const std::string& parent, const std::string& facing,
                      const std::string& character, int hold) {
    Task* t = f->AddTask(id, "ORIENT", "", Value(facing), parent);
    t->Position = facing;
    t->CharacterName = character;
    t->EndDelay = hold;
    return t;
}

Task* Face(Friend* f, const std::string& id, const std::string& parent, const std::string& sub,
           const std::string& face, const std::string& clip) {
    Task* t = f->AddTask(id, "EXPRESSION", sub, Value(face), parent);
    t->CharacterMovieName = clip;
    return t;
}

Task* Talk(Friend* f, const std::string& id, const std::string& parent, const std::string& block, int hold) {
    Task* t = f->AddTask(id, "TALK", "", Value(block), parent);
    t->DialogNotSkippable = true;
    t->PlayVoices = false;
    t->EndDelay = hold;
    return t;
}

// The ID comes from the item: Gain(f, "X", "START") adds "GANA_X", which the next step can name as
// its parent. Gaining the same item twice in one flow would repeat that ID.
Task* Gain(Friend* f, const std::string& item, const std::string& parent) {
    return On(f->AddTask("GANA_" + item, "INVENTORY", "ITEM", Value("ADD"), parent), item);
}

Task* Lose(Friend* f, const std::string& item, const std::string& parent) {
    return On(f->AddTask("PIERDE_" + item, "INVENTORY", "ITEM", Value("DROP"), parent), item);
}

Task* ClipVisible(Friend* f, const std::string& id, const std::string& parent, const std::string& clip, bool on) {
    Task* t = f->AddTask(id, "MOVIE", "VISIBLE", Value(on), parent);
    t->MovieName = clip;
    return t;
}

// Texts answers a filled vector even for an unknown key, so texts[0] can be read without a test.
// The first text becomes the task's value and the rest follow as messages in table order, which is
// the order of the languages.
Task* ChangeInfo(Friend* f, const std::string& room, const std::string& item, const std::string& key,
                 const std::string& parent) {
    const std::vector<std::string>& texts = Texts(room, key);
    Task* t = On(f->AddTask("CAMBIA_INFO_" + item, "ITEM", "CHANGE_INFO", Value(texts[0]), parent), item);
    for (size_t i = 1; i < texts.size(); ++i) t->AddMessage(texts[i]);
    return t;
}

Task* ChangeLook(Friend* f, const std::string& item, const std::string& look, const std::string& parent) {
    return On(f->AddTask("CAMBIA_LOOK_" + item, "ITEM", "CHANGE_LOOK", Value(look), parent), item);
}

Task* ItemSwitch(Friend* f, const std::string& id, const std::string& parent, const std::string& item,
                 const std::string& kind, bool on) {
    return On(f->AddTask(id, "ITEM", kind, Value(on), parent), item);
}

// FadeTransition is turned off here, which makes the change a cut; a caller that wants a fade sets
// it back on the answered task.
Task* ChangeScene(Friend* f, const std::string& id, const std::string& parent, const std::string& scene,
                  const std::string& at, const std::string& facing) {
    Task* t = f->AddTask(id, "SCENE", "CHANGE", Value(scene), parent);
    t->MovieName = at;
    t->Position = facing;
    t->FadeTransition = false;
    return t;
}

Task* Screen(Friend* f, const std::string& id, const std::string& parent, const std::string& clip,
             const std::string& label) {
    Task* t = f->AddTask(id, "SCREEN", "", Value(), parent);
    t->MovieName = clip;
    t->Label = label;
    return t;
}

// The walk is already in the flow when it is answered, so the room hangs its own steps under
// "CAMINAR". Callers must test for null before adding any.
Friend* Arrow(const std::string& clip, const std::string& id, const std::string& facing) {
    Item* arrow = AddWorldItem(clip, id);
    if (!arrow) return nullptr;
    Friend* f = arrow->AddFriend("MOUSE");
    WalkToTarget(f, facing);
    return f;
}

Task* Sound(Friend* f, const std::string& id, const std::string& parent, const std::string& sound, int hold) {
    Task* t = f->AddTask(id, "SOUND", "PLAY_ASYNC", Value(), parent);
    t->SoundName = sound;
    t->Loops = 1;
    t->StopAllSounds = false;
    t->EndDelay = hold;
    return t;
}

// The holder travels in ItemName and the flow in FriendToLunch, both as text, so they must match
// the IDs given when that item and its flow were made.
Task* Queue(Friend* f, const std::string& id, const std::string& parent, const std::string& holder,
            const std::string& flow, int hold) {
    Task* t = On(f->AddTask(id, "DELAY", "", Value("0"), parent), holder);
    t->FriendToLunch = flow;
    t->EndDelay = hold;
    return t;
}

// With the default Locks all three blocks are on and both exception lists are empty. No matching
// release is added here; InputEnabled builds that step.
Task* InputDisabled(Friend* f, const std::string& id, const std::string& parent, const Locks& l, int hold) {
    Task* t = f->AddTask(id, "INPUT", "DISABLED", Value(), parent);
    t->WalkBlocked = l.walk;
    t->MenuSceneBlocked = l.menu;
    t->InventoryBlocked = l.inventory;
    t->EnabledMenuItems = l.menuItems;
    t->EnabledInventoryItems = l.inventoryItems;
    t->EndDelay = hold;
    return t;
}

Task* InputEnabled(Friend* f, const std::string& id, const std::string& parent) {
    return f->AddTask(id, "INPUT", "ENABLED", Value(), parent);
}

Task* Luncher(Friend* f, const std::string& id, const std::string& parent) {
    return f->AddTask(id, "LUNCHER", "", Value(), parent);
}

// The flag names the task too: "X" gives "ADD_X". To set one flag at two places of a flow, use
// Flags, which takes a separate ID.
Task* AddFlag(Friend* f, const std::string& flag, const std::string& parent) {
    return f->AddTask("ADD_" + flag, "ACTION", "ADD", Value(flag), parent);
}

Task* DropFlag(Friend* f, const std::string& flag, const std::string& parent) {
    return f->AddTask("DROP_" + flag, "ACTION", "DROP", Value(flag), parent);
}

// The list is handed over whole: "A;B" reaches the task as one value and is not split here.
Task* Flags(Friend* f, const std::string& id, const std::string& parent, const std::string& names,
            const std::string& sub, int hold) {
    Task* t = f->AddTask(id, "ACTION", sub, Value(names), parent);
    t->EndDelay = hold;
    return t;
}

// Branches are added in the order given, and that order decides between conditions that hold
// together, so the narrower condition belongs before the broader one.
Task* Decide(Friend* f, const std::string& id, const std::string& parent,
             const std::vector<std::pair<std::string, std::string>>& branches) {
    Task* t = f->AddTask(id, "DECIDE", "", Value(), parent);
    for (const auto& [condition, target] : branches) t->AddCondition(condition, target);
    return t;
}

// Null passes straight through, so the call can wrap AddWorldItem directly.
Item* NoClicks(Item* item) {
    if (item) item->RemoveMouseEvents();
    return item;
}

}  // namespace wag::rooms::flow
