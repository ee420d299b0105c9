/*
 * Hands out the messages of named pools in rotation and decides when a fail pool speaks, stays
 * blank or passes the question to its repeat pool. RepeatTracker::Process counts the tries in the
 * engine's shared Repeats, and NextComment reads those counts, so a try must be processed before
 * the comment for it is asked. Pools live in the engine state and are found by name.
 */
#include "world/Comments.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/FlowHooks.h"

namespace wag {

// Text is declared before Messages and so is initialised first; it has to copy the argument before
// Messages moves it away.
Message::Message(std::string text, std::string expresion, std::string position)
    : Text(text), Messages{"", std::move(text)}, Expresion(std::move(expresion)), Position(std::move(position)) {}

void Message::AddMessage(const std::string& text) {
    Messages.push_back(text);
    ++nMessages;
    if (nMessages == Engine::S().LanguageIndex) Text = text;
}

Message* CommentGroup::AddComment(const std::string& text, const std::string& expresion, const std::string& position) {
    Comments.push_back(std::make_unique<Message>(text, expresion.empty() ? "Normal" : expresion,
                                                 position.empty() ? "Front" : position));
    return Comments.back().get();
}

void CommentGroup::RandomStart() {
    if (Comments.empty()) {
        Counter = 0;
        return;
    }
    const int n = static_cast<int>(Comments.size());
    // The cap covers a random value of exactly 1: with 3 comments, 0.5 gives index 1, while 1.0
    // would give 3 and is brought back to 2.
    Counter = std::min(n - 1, static_cast<int>(FlowHooks::RandomUnit() * n));
}

void CommentGroup::Advance() {
    ++Counter;
    if (Counter >= static_cast<int>(Comments.size())) Counter = 0;
}

const Message* CommentGroup::NextComment() {
    std::vector<const CommentGroup*> asked;
    return NextComment(asked);
}

const Message* CommentGroup::NextComment(std::vector<const CommentGroup*>& asked) {
    EngineState& e = Engine::S();
    RepeatTracker& tracker = e.Repeats;
    asked.push_back(this);
    if (IsFailGroup && e.CounterStateMode) {
        // With the default limit of 4, counts 1 to 3 return the blank message and do not advance
        // the pool.
        if (tracker.FailCount < tracker.FailLimit) return &e.BlankMessage;
        // With the default limit of 1, the third failure in a row of one pair (RepeatCount 2) is
        // the first to qualify.
        if (tracker.RepeatCount > tracker.RepeatLimit && !RepeatGroup.empty()) {
            CommentGroup* repeat = CommentPools::FindCommentGroup(RepeatGroup);
            // A chain of repeat pools that comes back to a pool already asked speaks from here.
            if (repeat && std::find(asked.begin(), asked.end(), repeat) == asked.end())
                return repeat->NextComment(asked);
        }
    }
    const Message* answer = nullptr;
    if (!Comments.empty()) {
        if (Counter < 0 || Counter >= static_cast<int>(Comments.size())) Counter = 0;
        answer = Comments[static_cast<size_t>(Counter)].get();
        Advance();
    }
    // Silence starts over once a fail pool has answered; the early returns above skip this reset.
    if (IsFailGroup) tracker.FailCount = 0;
    return answer;
}

void RepeatTracker::Process(const Item* dragged, const Item* target, bool failed) {
    RepeatTrackerCurItem = dragged;
    CurTargetItem = target;
    if (failed) {
        // Pairs are compared by ID, and a null on either side is never a repeat. The previous
        // items are read here, so they must still exist at the next call.
        const bool same = PrevItem && PrevTargetItem && dragged && target && PrevItem->ID == dragged->ID &&
                          PrevTargetItem->ID == target->ID;
        RepeatCount = same ? RepeatCount + 1 : 0;
        ++FailCount;
    } else {
        FailCount = RepeatCount = 0;
    }
    PrevItem = RepeatTrackerCurItem;
    PrevTargetItem = CurTargetItem;
}

namespace CommentPools {

CommentGroup* FindCommentGroup(const std::string& name) {
    for (auto& g : Engine::S().CommentGroups)
        if (g->Name == name) return g.get();
    return nullptr;
}

CommentGroup* GetCommentGroup(const std::string& name) {
    if (CommentGroup* g = FindCommentGroup(name)) return g;
    auto g = std::make_unique<CommentGroup>();
    g->Name = name;
    Engine::S().CommentGroups.push_back(std::move(g));
    // The pool is held by its own pointer, so this address stays valid when more pools are added.
    return Engine::S().CommentGroups.back().get();
}

}  // namespace CommentPools

}  // namespace wag
