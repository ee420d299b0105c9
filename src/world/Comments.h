#pragma once
// Comment pools: messages handed out in turn (the PANEL task's phrase groups), and the tracker of
// the player's item-on-target tries that keeps a fail pool quiet until the fourth failed try.
#include <memory>
#include <string>
#include <vector>

namespace wag {

class Item;

// A text with its translations (entry 1 is the first text), an expression and a position.
struct Message {
    explicit Message(std::string text = "", std::string expresion = "Normal", std::string position = "Front");

    std::string Text;
    std::vector<std::string> Messages;  // 1-based: entry 0 unused
    int nMessages = 1;
    std::string Expresion;
    std::string Position;

    // Appends the next language's text; it becomes Text when its index is the current language.
    void AddMessage(const std::string& text);
};

struct CommentGroup {
    std::string Name;
    std::vector<std::unique_ptr<Message>> Comments;  // 0-based
    int Counter = 0;
    bool IsFailGroup = false;
    std::string RepeatGroup;

    // Empty expression and position mean "Normal" and "Front".
    Message* AddComment(const std::string& text, const std::string& expresion = "",
                        const std::string& position = "");
    void RandomStart();
    void Advance();
    // The comment due now (the blank message while a fail pool stays silent); null when the pool
    // has no comment to give.
    const Message* NextComment();

private:
    const Message* NextComment(std::vector<const CommentGroup*>& asked);
};

struct RepeatTracker {
    const Item* PrevItem = nullptr;
    const Item* PrevTargetItem = nullptr;
    const Item* RepeatTrackerCurItem = nullptr;
    const Item* CurTargetItem = nullptr;
    int RepeatCount = 0;
    int RepeatLimit = 1;
    int FailCount = 0;
    int FailLimit = 4;

    void Reset() { RepeatCount = FailCount = 0; }
    // One try of an item on a target; `failed` when no flow answered it.
    void Process(const Item* dragged, const Item* target, bool failed);
};

namespace CommentPools {
// The pool of that name, made empty when there is none.
CommentGroup* GetCommentGroup(const std::string& name);
// The first pool of that name, or null; never makes one.
CommentGroup* FindCommentGroup(const std::string& name);
}  // namespace CommentPools

}  // namespace wag
