#pragma once
// The slots whose subsystem is not built yet, each with the stand-in that holds it meanwhile
// (it logs what is missing and answers a failure). The list shrinks as subsystems land: a
// subsystem's install in GameAssembly.cpp replaces the stand-in, and its rows go from the table
// in WaitingSlots.cpp.
#include <vector>

namespace wag::WaitingSlots {

struct Row {
    const char* slot;      // as the slot table names it
    const char* waitsFor;  // the subsystem that will fill it
    void (*install)();     // puts the stand-in in
};

const std::vector<Row>& Rows();
// Puts every stand-in in.
void Install();

}  // namespace wag::WaitingSlots
