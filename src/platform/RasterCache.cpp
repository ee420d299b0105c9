/*
 * Keeps images in a list ordered by last use, with a hash index pointing into it. A hit or an
 * insert moves an entry to the front stamped with the current frame, so the oldest stamp is at the
 * back, where eviction looks. Every removal goes through one function, which keeps list, index and
 * byte total in step.
 */
#include "platform/RasterCache.h"

#include <cairo.h>

#include <bit>
#include <functional>

namespace wag {

size_t RasterCache::KeyHash::operator()(const RasterKey& k) const {
    uint64_t h = k.id * 0x9E3779B97F4A7C15ull ^ (uint64_t(k.kind) << 56) ^ (uint64_t(uint8_t(k.qx)) << 48) ^
                 (uint64_t(uint8_t(k.qy)) << 40);
    for (double v : {k.a, k.b, k.c, k.d}) h = (h ^ std::bit_cast<uint64_t>(v)) * 0x100000001B3ull;
    return std::hash<uint64_t>()(h);
}

RasterCache::RasterCache(size_t budgetBytes) : budget_(budgetBytes) {}

RasterCache::~RasterCache() { clear(); }

const Raster* RasterCache::find(const RasterKey& key, std::string_view check) {
    auto it = index_.find(key);
    // A key whose check differs counts as a miss; its stale entry stays until insert replaces it.
    if (it == index_.end() || it->second->check != check) {
        ++misses_;
        return nullptr;
    }
    ++hits_;
    it->second->lastUsed = frame_;
    // Splicing relinks the node without moving it, so the iterator in the index stays valid.
    lru_.splice(lru_.begin(), lru_, it->second);
    return &it->second->raster;
}

const Raster* RasterCache::insert(const RasterKey& key, std::string check, Raster raster) {
    cairo_surface_t* s = raster.surface;
    size_t bytes = size_t(cairo_image_surface_get_stride(s)) * size_t(cairo_image_surface_get_height(s));
    if (auto it = index_.find(key); it != index_.end()) drop(it->second);
    // What this frame painted stays: evicting it would only make the next frame miss it again.
    while (bytes_ + bytes > budget_ && !lru_.empty() && lru_.back().lastUsed != frame_) {
        drop(std::prev(lru_.end()));
        ++evictions_;
    }
    if (bytes_ + bytes > budget_) return nullptr;
    lru_.push_front(Entry{key, std::move(check), raster, bytes, frame_});
    index_[key] = lru_.begin();
    bytes_ += bytes;
    return &lru_.front().raster;
}

void RasterCache::endFrame() {
    // An entry last used in frame 1 goes at the end of frame 121.
    while (!lru_.empty() && lru_.back().lastUsed + kIdleFrames <= frame_) {
        drop(std::prev(lru_.end()));
        ++evictions_;
    }
    ++frame_;
}

void RasterCache::clear() {
    while (!lru_.empty()) drop(lru_.begin());
}

void RasterCache::setBudget(size_t bytes) {
    budget_ = bytes;
    // Unlike insert, this also evicts entries used in the current frame.
    while (bytes_ > budget_ && !lru_.empty()) {
        drop(std::prev(lru_.end()));
        ++evictions_;
    }
}

RasterCacheStats RasterCache::stats() const {
    return {lru_.size(), bytes_, budget_, hits_, misses_, evictions_};
}

void RasterCache::drop(List::iterator it) {
    cairo_surface_destroy(it->raster.surface);
    bytes_ -= it->bytes;
    // The key lives in the list node, so the index entry goes first.
    index_.erase(it->key);
    lru_.erase(it);
}

}  // namespace wag
