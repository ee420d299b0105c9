#pragma once
// Holds a loaded document to what the code asks of it: every clip class the code binds exists,
// with the labels, cue frames, parts and pages that its scripts, the engine and the room flows
// use, and every localised clip has a text for each of the seven languages. Each finding names
// the clip and what it lacks.
#include <string>
#include <vector>

#include "platform/Symbol.h"
#include "platform/TextTable.h"
#include "shell/ContentTables.h"

namespace wag {

// `rootSymbol` is the document's root; `tables` gives the characters' flag-bound parts.
std::vector<std::string> CheckContent(const SymbolLibrary& library, const std::string& rootSymbol,
                                      const ContentTables& tables);

// Every text of the table has its seven languages, none empty, and holds no character that the
// saved game uses to cut its records ("%", "&", "#", "|", "@", "$", "°", a carriage return):
// texts are saved with the items and tasks that show them.
std::vector<std::string> CheckTexts(const TextTable& texts);

}  // namespace wag
