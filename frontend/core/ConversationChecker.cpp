#include "core/ConversationChecker.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "core/TaskPlace.h"
#include "dialogue/DialogBlock.h"
#include "dialogue/DialogManager.h"
#include "engine/Engine.h"
#include "tasks/Task.h"

namespace wag {

namespace {

// The block a jump may lead to, whatever the story flags are: the target, or with none the
// block after the "@" of a FLAG@BLOCK condition; empty when the jump leads nowhere.
std::string JumpBlock(const std::string& condition, const std::string& target) {
    if (condition.empty()) return "";
    if (!target.empty()) return target;
    const size_t at = condition.find('@');
    return at == std::string::npos ? "" : condition.substr(at + 1);
}

// A condition that asks for a flag both held and not held never holds.
bool CanHold(const std::string& condition) {
    std::set<std::string> have, dontHave;
    std::istringstream items(condition);
    for (std::string item; std::getline(items, item, ';');) {
        const size_t at = item.find('@');
        if (at == std::string::npos) {
            have.insert(item);
        } else if (item.compare(0, at, "HAVE") == 0) {
            have.insert(item.substr(at + 1));
        } else if (item.compare(0, at, "DONTHAVE") == 0) {
            dontHave.insert(item.substr(at + 1));
        }
    }
    return std::none_of(have.begin(), have.end(), [&](const std::string& f) { return dontHave.count(f) > 0; });
}

class Checker {
public:
    explicit Checker(std::vector<std::string>& out) : m_(DialogManager::Get()), out_(out) {}

    // A named block must exist; names built from variables are known only in play.
    void Exists(const std::string& where, const std::string& what, const std::string& name) {
        if (name.empty() || name.find('<') != std::string::npos || m_.FindBlockIndex(name)) return;
        out_.push_back(where + ": " + what + " " + name + " does not exist");
    }

    void Block(const DialogBlock& b) {
        const std::string where = "conversation block " + b.Name;
        Exists(where, "the skip jump's block", JumpBlock(b.SkipCondition, b.SkipTo));
        // A line that ends the conversation hands over to no block.
        const bool ends = b.Final || b.CloseAfter;
        if (!ends && b.NextBlock && *b.NextBlock != "FIN_JUEGO") Exists(where, "the next block", *b.NextBlock);
        if (!ends) Exists(where, "the next condition's block", JumpBlock(b.NextCondition, b.NextIfTrue));
        if (b.BlockType != "O") return;
        bool offered = false;
        for (int i = 1; i <= b.nOptions; ++i) {
            const DialogOption& o = *b.Option(i);
            const std::string option = where + ", option " + std::to_string(i);
            offered = offered || CanHold(o.ShowCondition);
            if (o.Final || b.Final) continue;  // chosen, it ends the conversation
            Exists(option, "the next block", o.NextBlock);
            const std::string jump = JumpBlock(o.NextCondition, o.NextIfTrue);
            Exists(option, "the next condition's block", jump);
            if (o.NextBlock.empty() && jump.empty() && o.nAnswers == 0)
                out_.push_back(option + ": leads to no block and has no answer");
        }
        if (!offered) out_.push_back(where + ": no option can be offered");
    }

    // Each block has one skip jump, so the jumps from a block form one chain; a chain that comes
    // back to a block it has passed loops. Each loop is named once, from its first block.
    void SkipLoops() {
        std::set<const DialogBlock*> named;
        for (int i = 1; i <= m_.nBlocks; ++i) {
            std::vector<const DialogBlock*> chain;
            for (const DialogBlock* b = m_.Block(i); b;) {
                auto seen = std::find(chain.begin(), chain.end(), b);
                if (seen != chain.end()) {
                    std::vector<const DialogBlock*> loop(seen, chain.end());
                    std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end(), ByIndex), loop.end());
                    if (named.insert(loop.front()).second) {
                        std::string path;
                        for (const DialogBlock* l : loop) path += l->Name + " -> ";
                        out_.push_back("conversation block " + loop.front()->Name + ": its skip jumps loop: " + path +
                                       loop.front()->Name);
                    }
                    break;
                }
                chain.push_back(b);
                const std::string next = JumpBlock(b->SkipCondition, b->SkipTo);
                b = next.empty() ? nullptr : m_.FindBlock(next);
            }
        }
    }

private:
    static bool ByIndex(const DialogBlock* a, const DialogBlock* b) { return a->Index < b->Index; }

    const DialogManager& m_;
    std::vector<std::string>& out_;
};

}  // namespace

std::vector<std::string> CheckConversations() {
    std::vector<std::string> findings;
    Checker k(findings);
    for (const Task* t : Engine::S().Tasks)
        if (t->Type == "TALK") k.Exists(TaskPlace(*t), "the conversation's first block", t->BlockName);
    const DialogManager& m = DialogManager::Get();
    for (int i = 1; i <= m.nBlocks; ++i) k.Block(*m.Block(i));
    k.SkipLoops();
    return findings;
}

}  // namespace wag
