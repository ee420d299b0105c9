#pragma once
// The item fields of depth sorting and of a character carried between rooms. Item.h pulls these
// lists into the item's saved fields.
#include <string>

namespace wag {
class SortRule;
}  // namespace wag

