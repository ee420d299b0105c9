#pragma once
// The cursor's step while nothing is dragged: the label of the box under the pointer. At rest it
// gives the last answer without a look at the boxes when it can show that the look would find the
// same (see CursorAtRest.cpp for what that rests on).
#include <cstdint>
#include <vector>

namespace wag {

// The box whose label the cursor's step would show with nothing dragged, -1 for none (the pointer
// is locked, or no box with an item is under it). Visible boxes under the pointer that hold no
// item are listed in emptyUnder when it is given.
int BoxLabelDue(std::vector<int>* emptyUnder);
void ShowLabelOfBox(int box);

namespace CursorAtRest {

// What the cursor's step does when nothing is dragged: the box label, unless a label shows.
void Step();

// In checking mode every step that could be skipped is taken in full as well; a skipped step
// that would have shown a label counts as wrong.
void SetChecking(bool on);
uint64_t Skips();
uint64_t WrongSkips();

}  // namespace CursorAtRest
}  // namespace wag
