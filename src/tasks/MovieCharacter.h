#pragma once
// The record that all clips of one character share, keyed by the clip instance name. Only the
// fields the engine core needs so far; the character subsystem completes the table.
#include <string>

#include "engine/FieldTable.h"
#include "platform/Clip.h"

namespace wag {

class Item;
class Scene;

#define WAG_MOVIECHARACTER_SAVED_FIELDS(X) \
    X(std::string, StartScene, "")         \
    X(bool, StartCharacter, false)         \
    X(bool, swWalking, false)              \
    X(int, curWalking, -1)                 \
    X(std::string, curWalkMode, "")

#define WAG_MOVIECHARACTER_OTHER_FIELDS(X)  \
    X(int, Index, 0)                        \
    X(std::string, MovieName, "")           \
    X(ClipRef, CurMovie, {})                \
    X(::wag::Item*, CurItem, nullptr)       \
    X(::wag::Scene*, CurScene, nullptr)     \
    X(std::string, DesignOrientation, "LEFT")

struct MovieCharacter {
    explicit MovieCharacter(std::string movieName) : MovieName(std::move(movieName)) {}
    WAG_DECLARE_FIELDS(MovieCharacter, WAG_MOVIECHARACTER_SAVED_FIELDS, WAG_MOVIECHARACTER_OTHER_FIELDS)
};

}  // namespace wag
