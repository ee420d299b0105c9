#pragma once
// A 1-based registry that owns its objects: entries are appended, never removed, and each keeps
// its position in its `Index` field (the saved game refers to objects by that position).
#include <cstddef>
#include <memory>
#include <vector>

namespace wag {

// Asks the cache for the whole of a record that is read next.
template <class T>
inline void PrefetchRecord(const T* record) {
    const char* at = reinterpret_cast<const char*>(record);
    for (size_t offset = 0; offset < sizeof(T); offset += 64) __builtin_prefetch(at + offset);
}

template <class T>
class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    Registry(Registry&&) = default;
    Registry& operator=(Registry&&) = default;
    // The entries go in order, each while the next is fetched into the cache: a game's records
    // lie cold and scattered over the heap when it ends, and a task record alone is some 70 cache
    // lines that its destructor reads.
    ~Registry() {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (i + 1 < entries_.size()) PrefetchRecord(entries_[i + 1].get());
            entries_[i].reset();
        }
    }

    T* Add(std::unique_ptr<T> obj) {
        T* raw = obj.get();
        entries_.push_back(std::move(obj));
        raw->Index = count();
        return raw;
    }
    // The counter: the number of entries and the index of the last one.
    int count() const { return static_cast<int>(entries_.size()); }
    // Entry i (1-based); null outside 1..count().
    T* operator[](int i) const {
        return i >= 1 && i <= count() ? entries_[static_cast<size_t>(i - 1)].get() : nullptr;
    }

    class iterator {
    public:
        using Inner = typename std::vector<std::unique_ptr<T>>::const_iterator;
        explicit iterator(Inner it) : it_(it) {}
        T* operator*() const { return it_->get(); }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }

    private:
        Inner it_;
    };
    iterator begin() const { return iterator(entries_.begin()); }
    iterator end() const { return iterator(entries_.end()); }

private:
    std::vector<std::unique_ptr<T>> entries_;
};

// A 1-based list of references (entry 0 unused), for lists the engine keeps of objects that
// registries own.
template <class T>
class RefList {
public:
    void Add(T v) { items_.push_back(std::move(v)); }
    int count() const { return static_cast<int>(items_.size()); }
    T operator[](int i) const { return i >= 1 && i <= count() ? items_[static_cast<size_t>(i - 1)] : T{}; }
    void Set(int i, T v) {
        if (i >= 1 && i <= count()) items_[static_cast<size_t>(i - 1)] = std::move(v);
    }
    void RemoveAt(int i) {
        if (i >= 1 && i <= count()) items_.erase(items_.begin() + (i - 1));
    }
    void Clear() { items_.clear(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
};

}  // namespace wag
