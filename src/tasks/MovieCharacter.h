#pragma once
// The record that all clips of one character share, keyed by the clip instance name: where the
// character stands now, its start settings, how its walk art is drawn, the walk under way with
// its path, the input locks that apply while the player controls it, and its costume parts.
#include <functional>
#include <string>
#include <vector>

#include "engine/FieldTable.h"
#include "platform/Clip.h"
#include "platform/Value.h"

namespace wag {

class Item;
class Scene;
class Task;

// A point of a walk path in scene-clip coordinates.
struct WalkPoint {
    double x = 0;
    double y = 0;
    bool operator==(const WalkPoint&) const = default;
};
using WalkPath = std::vector<WalkPoint>;
using NumberList = std::vector<double>;

// A costume part of a character: the path of a sub-clip of its clip ("/" between names) and the
// condition under which the sub-clip shows.
struct CharacterDisguise {
    std::string MoviePath;
    std::string Condition;
};
using CharacterDisguiseList = std::vector<CharacterDisguise>;

// Saved fields, in the order of the saved section.
#define WAG_MOVIECHARACTER_SAVED_FIELDS(X)           \
    X(std::string, WalkAlias, "")                    \
    X(::wag::Scene*, CurrentScene, nullptr)          \
    X(bool, swWalking, false)                        \
    X(::wag::Task*, WalkTask, nullptr)               \
    X(int, curWalking, -1)                           \
    X(std::string, LastWalkMode, "")                 \
    X(std::string, curWalkMode, "")                  \
    X(int, VWalkCounter, 0)                          \
    X(int, HWalkCounter, 0)                          \
    X(double, MouseX, -1)                            \
    X(double, MouseY, -1)                            \
    X(NumberList, fPath1, {})                        \
    X(NumberList, fPath2, {})                        \
    X(::wag::Item*, CurItem, nullptr)                \
    X(ClipRef, CurMovie, {})                         \
    X(bool, WalkBlocked, false)                      \
    X(bool, MenuSceneBlocked, false)                 \
    X(bool, InventoryBlocked, false)                 \
    X(std::string, EnabledMenuItems, "")             \
    X(std::string, EnabledInventoryItems, "")        \
    X(std::string, DisabledMenuItems, "")            \
    X(std::string, DisabledInventoryItems, "")       \
    X(bool, SceneDragBlocked, false)                 \
    X(std::string, EnabledSceneDragItems, "")        \
    X(std::string, DisabledSceneDragItems, "")       \
    X(bool, InventoryDragBlocked, false)             \
    X(std::string, EnabledInventoryDragItems, "")    \
    X(std::string, DisabledInventoryDragItems, "")   \
    X(bool, ProcessProximity, true)

#define WAG_MOVIECHARACTER_OTHER_FIELDS(X)                 \
    X(int, Index, 0)                                       \
    X(std::string, MovieName, "")                          \
    X(std::string, StartScene, "")                         \
    X(bool, StartCharacter, false)                         \
    X(std::string, Expresion, "Normal")                    \
    X(std::string, Position, "Front")                      \
    X(std::string, DesignOrientation, "LEFT")              \
    X(std::string, StartMovieName, "")                     \
    X(ClipRef, StartMovie, {})                             \
    X(std::string, StartScaleSign, "")                     \
    X(bool, NoFrontWalk, false)                            \
    X(bool, SingleLateral, true)                           \
    X(int, nDisfraces, 0)                                  \
    X(std::string, WalkSide, "")                           \
    X(Value, PopupStyle, {})                               \
    X(std::string, PanelAligment, "")                      \
    X(WalkPath, fPath, {})                                 \
    X(CharacterDisguiseList, Disfraces, {})

struct MovieCharacter {
    // Counts the character in the scene where it is made.
    explicit MovieCharacter(std::string movieName, ::wag::Scene* scene = nullptr);
    MovieCharacter(const MovieCharacter&) = delete;
    MovieCharacter& operator=(const MovieCharacter&) = delete;

    WAG_DECLARE_FIELDS(MovieCharacter, WAG_MOVIECHARACTER_SAVED_FIELDS, WAG_MOVIECHARACTER_OTHER_FIELDS)

    // Every lock takes the flag; every allow and refuse list becomes empty.
    void SetAllBlocked(bool blocked);
    // The path in its saved form (x values and y values) and back.
    void SavePath();
    void LoadPath();
    // Shows or hides each costume part of the current clip (and of its copy in the scene being
    // left) by the part's condition.
    void RefreshDisfraces();
    // Ends the walk under way, if any: its task finishes keeping the stance it has, and the
    // character stands in its last walk view.
    void StopWalking();
    // A costume part; "." in the path stands for "/".
    void AddDisfraz(const std::string& path, const std::string& condition);

    // Decides whether a costume part shows on a clip. The costume code installs the full
    // condition vocabulary; the default knows story flags ("HAVE@X", "DONTHAVE@X", bare "X",
    // joined by ";") and mirroring ("FLIP@POSITIVE", "FLIP@NEGATIVE").
    static inline std::function<bool(const CharacterDisguise&, const Clip&)> DisguiseIsMet;
    static bool DefaultDisguiseIsMet(const CharacterDisguise& part, const Clip& clip);
};

}  // namespace wag
