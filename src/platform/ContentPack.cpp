/*
 * Turns a list of PackedFile records into one byte string and back. Writer appends field after
 * field with no names or padding between them, so Reader must take the same fields in the same
 * order and widths, and a change to one method needs its twin changed too. encodeContentPack puts
 * a fixed header before the body, and decodeContentPack checks that header before it hands the
 * body to decodeContentPackBody. Damage is not reported in detail: Reader keeps one flag through
 * the nested reads, and the caller gets nullopt.
 */
#include "platform/ContentPack.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace wag {

namespace {

// Spelled as single characters so that sizeof gives 8; a string literal would add a terminating
// zero and shift what follows in the header.
constexpr char kMagic[8] = {'W', 'A', 'G', 'C', 'P', 'A', 'C', 'K'};
// decodeContentPack declines a pack with any other number. Raise it when the fields, their order
// or their widths change, or when DrawCommand changes in a way that keeps its size, which kLayout
// cannot see.
constexpr uint32_t kVersion = 1;
// Draw commands are kept as they lie in memory; a build whose record differs reads none.
constexpr uint32_t kLayout = uint32_t(sizeof(DrawCommand)) | uint32_t(sizeof(double)) << 16;
// 8 + 4 + 4 + 8 + 8 = 32 bytes. It must equal what encodeContentPack writes ahead of the body,
// since the body is cut off at this offset.
constexpr size_t kHeaderSize = sizeof(kMagic) + 4 + 4 + 8 + 8;
// Commands are copied as raw bytes in both directions, which the language defines only for
// trivially copyable types.
static_assert(std::is_trivially_copyable_v<DrawCommand>);

constexpr uint64_t kP1 = 0x9E3779B185EBCA87ull, kP2 = 0xC2B2AE3D27D4EB4Full, kP3 = 0x165667B19E3779F9ull;

// r must lie between 1 and 63: with 0 the right shift would be by 64, which is undefined.
uint64_t rotl(uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }
// Copies instead of casting the pointer, because p may be unaligned. The value follows the byte
// order of the machine.
uint64_t word(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}
uint64_t mixIn(uint64_t lane, uint64_t w) { return rotl(lane + w * kP2, 31) * kP1; }

// --- writing ---

class Writer {
public:
    std::string out;

    template <class T>
    void raw(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void u8(uint8_t v) { raw(v); }
    void u32(uint32_t v) { raw(v); }
    void i32(int32_t v) { raw(v); }
    void u64(uint64_t v) { raw(v); }
    void f64(double v) { raw(v); }
    // Counts and string lengths take four bytes. The least sizes given to Reader::list and
    // Reader::count reckon with that width.
    void count(size_t n) { u32(static_cast<uint32_t>(n)); }
    void str(const std::string& s) {
        count(s.size());
        out.append(s);
    }

    void header(const FileHeader& h) {
        u8(h.root.has_value());
        if (h.root) str(*h.root);
        // The numbers are written whatever this flag says, so the header varies in length only
        // through the root name.
        u8(h.hasStage);
        f64(h.width);
        f64(h.height);
        f64(h.frameRate);
        u32(h.background);
    }
    void text(const TextField& t) {
        str(t.text);
        str(t.format.font);
        f64(t.format.size);
        u32(t.format.rgb);
        u8(t.format.bold);
        u8(static_cast<uint8_t>(t.format.align));
        u8(t.wordWrap);
        u8(t.multiline);
        u8(t.selectable);
        u8(static_cast<uint8_t>(t.autoSize));
        f64(t.width);
        f64(t.height);
    }
    void key(const PlacementKey& k) {
        const std::optional<double>* numbers[] = {&k.x, &k.y, &k.scaleX, &k.scaleY, &k.rotation, &k.alpha};
        i32(k.frame);
        // Bits 0 to 5 tell which numbers follow, in the order of the array above; bit 6 tells that
        // visible is set and bit 7 holds its value. A key with only y and visible = true gives
        // 0x02 | 0x40 | 0x80 = 0xC2 and one double, 13 bytes with the frame.
        uint8_t present = 0;
        for (int i = 0; i < 6; ++i)
            if (*numbers[i]) present |= uint8_t(1u << i);
        if (k.visible) present |= uint8_t(1u << 6 | (*k.visible ? 1u << 7 : 0u));
        u8(present);
        for (const auto* n : numbers)
            if (*n) f64(**n);
    }
    void child(const ChildPlacement& c) {
        str(c.name);
        str(c.symbol);
        u8(c.isText);
        // Left out for other children; Reader::child then leaves the text field as constructed.
        if (c.isText) text(c.text);
        i32(c.firstFrame);
        i32(c.lastFrame);
        for (double d : {c.x, c.y, c.scaleX, c.scaleY, c.rotation, c.alpha}) f64(d);
        u8(c.visible);
        count(c.keys.size());
        for (const PlacementKey& k : c.keys) key(k);
    }
    void symbol(const SymbolDef& s) {
        str(s.name);
        str(s.className);
        i32(s.totalFrames);
        count(s.labels.size());
        for (const FrameLabel& l : s.labels) {
            str(l.name);
            i32(l.frame);
        }
        count(s.scenes.size());
        for (const TimelineScene& sc : s.scenes) {
            str(sc.name);
            i32(sc.firstFrame);
            i32(sc.lastFrame);
        }
        count(s.shapes.size());
        for (const ShapeSpan& sp : s.shapes) {
            i32(sp.firstFrame);
            i32(sp.lastFrame);
            const std::vector<DrawCommand>& cmds = sp.graphics.commands();
            count(cmds.size());
            out.append(reinterpret_cast<const char*>(cmds.data()), cmds.size() * sizeof(DrawCommand));
        }
        count(s.children.size());
        for (const ChildPlacement& c : s.children) child(c);
        count(s.fields.size());
        for (const auto& [name, value] : s.fields) {
            str(name);
            if (value.isString()) {
                u8(0);
                str(value.toString());
            } else if (value.isBool()) {
                u8(1);
                u8(value.toBool());
            } else {
                // Whatever is neither string nor bool is stored through toNumber(), and so comes
                // back as a number.
                u8(2);
                f64(value.toNumber());
            }
        }
    }
    void file(const PackedFile& f) {
        str(f.name);
        u64(f.size);
        u64(f.stamp);
        header(f.header);
        count(f.symbols.size());
        for (const SymbolDef& s : f.symbols) symbol(s);
        count(f.texts.size());
        for (const auto& [room, keys] : f.texts) {
            str(room);
            count(keys.size());
            for (const auto& [key, list] : keys) {
                str(key);
                count(list.size());
                for (const std::string& t : list) str(t);
            }
        }
    }
};

// --- reading ---

// Every read is checked against the end; the first that does not fit spoils the whole read.
class Reader {
public:
    explicit Reader(std::string_view bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return p_ == end_; }

    template <class T>
    T raw() {
        // A read that does not fit yields zero, so callers need not test each value; they look at
        // ok() in the end.
        T v{};
        if (!take(sizeof v)) return v;
        // take() has already moved p_ past the value, hence the step back.
        std::memcpy(&v, p_ - sizeof v, sizeof v);
        return v;
    }
    uint8_t u8() { return raw<uint8_t>(); }
    bool flag() {
        uint8_t b = u8();
        // Writer stores only 0 or 1 here, so another byte means that the read is out of step or
        // the data is damaged.
        if (b > 1) ok_ = false;
        return b == 1;
    }
    int32_t i32() { return raw<int32_t>(); }
    uint32_t u32() { return raw<uint32_t>(); }
    uint64_t u64() { return raw<uint64_t>(); }
    double f64() { return raw<double>(); }
    // A count of items that take at least `least` bytes each: one the rest cannot hold is
    // damage, and must not size an allocation.
    size_t count(size_t least) {
        size_t n = u32();
        // Dividing the rest avoids the overflow that n * least could have. With 100 bytes left and
        // a least size of 70 the limit is 1, so a count of 2 is refused.
        if (n > size_t(end_ - p_) / least) {
            ok_ = false;
            return 0;
        }
        return n;
    }
    std::string str() {
        size_t n = count(1);
        if (!take(n)) return {};
        return std::string(p_ - n, n);
    }
    // A list of items that take at least `least` bytes each, each read in its place by `item`
    // until one fails (a failed read leaves its item half read; the whole read is spoilt then).
    template <class T, class ReadItem>
    void list(std::vector<T>& out, size_t least, ReadItem item) {
        const size_t n = count(least);
        out.reserve(n);
        for (size_t i = 0; i < n && ok_; ++i) item(out.emplace_back());
    }
    template <class S>
    void str(S& out) {
        // On failure `out` keeps its former value.
        size_t n = count(1);
        if (take(n)) out = std::string_view(p_ - n, n);
    }
    // Accepts 0 to `last`, so `last` must be the highest enumerator and the values must run
    // without gaps from 0. A new enumerator past it needs the call changed.
    template <class T>
    T choice(uint8_t last) {
        const uint8_t b = u8();
        if (b <= last) return static_cast<T>(b);
        ok_ = false;
        return T{};
    }

    FileHeader header() {
        FileHeader h;
        if (flag()) h.root = str();
        h.hasStage = flag();
        h.width = f64();
        h.height = f64();
        h.frameRate = f64();
        h.background = u32();
        return h;
    }
    void text(TextField& t) {
        str(t.text);
        str(t.format.font);
        t.format.size = f64();
        t.format.rgb = u32();
        t.format.bold = flag();
        t.format.align = choice<TextFormat::Align>(TextFormat::Right);
        t.wordWrap = flag();
        t.multiline = flag();
        t.selectable = flag();
        t.autoSize = choice<TextField::AutoSize>(TextField::AutoRight);
        t.width = f64();
        t.height = f64();
    }
    void key(PlacementKey& k) {
        k.frame = i32();
        const uint8_t present = u8();
        std::optional<double>* numbers[] = {&k.x, &k.y, &k.scaleX, &k.scaleY, &k.rotation, &k.alpha};
        for (int i = 0; i < 6; ++i)
            if (present & (1u << i)) *numbers[i] = f64();
        if (present & (1u << 6)) {
            k.visible = (present & (1u << 7)) != 0;
        } else if (present & (1u << 7)) {
            // Writer sets bit 7 only together with bit 6, so a value without its presence bit is
            // damage.
            ok_ = false;
        }
    }
    void child(ChildPlacement& c) {
        str(c.name);
        str(c.symbol);
        c.isText = flag();
        if (c.isText) text(c.text);
        c.firstFrame = i32();
        c.lastFrame = i32();
        for (double* d : {&c.x, &c.y, &c.scaleX, &c.scaleY, &c.rotation, &c.alpha}) *d = f64();
        c.visible = flag();
        list(c.keys, 5, [&](PlacementKey& k) { key(k); });
    }
    bool commands(std::vector<DrawCommand>& out) {
        size_t n = count(sizeof(DrawCommand));
        // The product cannot overflow, as count() has bounded n by the bytes left. If count()
        // failed, n is 0 and take() still returns false because ok_ is down.
        if (!take(n * sizeof(DrawCommand))) return false;
        const char* at = p_ - n * sizeof(DrawCommand);
        for (size_t i = 0; i < n; ++i) {
            // The kind is checked before the record is taken as one.
            std::underlying_type_t<DrawCommand::Kind> kind;
            std::memcpy(&kind, at + i * sizeof(DrawCommand) + offsetof(DrawCommand, kind), sizeof kind);
            if (kind < DrawCommand::BeginFill || kind > DrawCommand::Ellipse) return ok_ = false;
        }
        out.resize(n);
        // An empty vector may have a null data(), which memcpy must not be given even for zero
        // bytes.
        if (n) std::memcpy(static_cast<void*>(out.data()), at, n * sizeof(DrawCommand));
        return true;
    }
    void symbol(SymbolDef& s) {
        str(s.name);
        str(s.className);
        s.totalFrames = i32();
        list(s.labels, 8, [&](FrameLabel& l) {
            str(l.name);
            l.frame = i32();
        });
        list(s.scenes, 12, [&](TimelineScene& sc) {
            str(sc.name);
            sc.firstFrame = i32();
            sc.lastFrame = i32();
        });
        list(s.shapes, 12, [&](ShapeSpan& span) {
            span.firstFrame = i32();
            span.lastFrame = i32();
            std::vector<DrawCommand> cmds;
            if (commands(cmds)) span.graphics = Graphics(std::move(cmds));
        });
        // 70 is the smallest child: two empty strings (8), isText (1), two frames (8), six doubles
        // (48), visible (1) and the key count (4).
        list(s.children, 70, [&](ChildPlacement& c) { child(c); });
        size_t fields = count(6);
        for (size_t i = 0; i < fields && ok_; ++i) {
            // Read into a local first: as arguments of one call, name and value could be read in
            // either order.
            std::string name = str();
            switch (u8()) {
                case 0: s.fields.emplace_back(std::move(name), Value(str())); break;
                case 1: s.fields.emplace_back(std::move(name), Value(flag())); break;
                case 2: s.fields.emplace_back(std::move(name), Value(f64())); break;
                default: ok_ = false;
            }
        }
    }
    void file(PackedFile& f) {
        str(f.name);
        f.size = u64();
        f.stamp = u64();
        f.header = header();
        // A least size may be below the true minimum but not above it, or valid packs would be
        // refused. An empty symbol takes eight four-byte values, 32 bytes, so 24 holds.
        list(f.symbols, 24, [&](SymbolDef& s) { symbol(s); });
        size_t rooms = count(8);
        for (size_t r = 0; r < rooms && ok_; ++r) {
            RoomTexts& keys = f.texts[str()];
            size_t n = count(8);
            for (size_t k = 0; k < n && ok_; ++k) {
                // The key is read while the arguments are evaluated, before list() reads the count
                // behind it.
                list(keys[str()], 4, [&](std::string& t) { str(t); });
            }
        }
    }

private:
    bool take(size_t n) {
        // Once ok_ is false each further take() fails too, even for zero bytes, and p_ stays put.
        // That is what ends the loops and keeps a later read from succeeding out of step.
        if (!ok_ || n > size_t(end_ - p_)) return ok_ = false;
        p_ += n;
        return true;
    }
    const char* p_;
    const char* end_;
    bool ok_ = true;
};

}  // namespace

// A 64-bit hash for telling changed bytes, not a cryptographic one. Its constants and steps are
// part of the format: after a change, packs already written no longer match their stamp.
uint64_t contentStamp(std::string_view bytes) {
    const char* p = bytes.data();
    const size_t n = bytes.size();
    uint64_t lanes[4] = {kP1 + kP2, kP2, 0, 0 - kP1};
    size_t i = 0;
    // Four independent lanes, so that the multiplications overlap.
    for (; i + 32 <= n; i += 32)
        for (int l = 0; l < 4; ++l) lanes[l] = mixIn(lanes[l], word(p + i + 8 * l));
    uint64_t h = rotl(lanes[0], 1) + rotl(lanes[1], 7) + rotl(lanes[2], 12) + rotl(lanes[3], 18);
    for (uint64_t lane : lanes) h = (h ^ mixIn(0, lane)) * kP1 + kP3;
    // The length goes in before the tail. For 45 bytes the lanes take 32, the next loop one word
    // of 8, and the last loop the remaining 5; below 32 bytes the lanes keep their starting
    // values.
    h += n;
    for (; i + 8 <= n; i += 8) h = rotl(h ^ mixIn(0, word(p + i)), 27) * kP1 + kP3;
    for (; i < n; ++i) h = rotl(h ^ (uint64_t(uint8_t(p[i])) * kP3), 11) * kP1;
    // Shifts and multiplications spread the last bytes mixed in over the whole result.
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    return h ^ (h >> 32);
}

std::string encodeContentPack(const std::vector<PackedFile>& files) {
    // The body is built first because the header carries its size and stamp. An empty list gives a
    // body of just the zero count, 36 bytes in all, which decodes to an empty list and not to
    // nullopt.
    Writer body;
    body.count(files.size());
    for (const PackedFile& f : files) body.file(f);
    Writer w;
    w.out.append(kMagic, sizeof kMagic);
    w.u32(kVersion);
    w.u32(kLayout);
    w.u64(body.out.size());
    w.u64(contentStamp(body.out));
    return w.out + body.out;
}

std::optional<std::vector<PackedFile>> decodeContentPackBody(std::string_view body) {
    Reader r(body);
    std::vector<PackedFile> files;
    r.list(files, 40, [&](PackedFile& f) { r.file(f); });
    // Bytes left over count as damage as much as missing ones. Files read before a failure are
    // dropped, so the caller gets the whole list or nothing.
    if (!r.ok() || !r.atEnd()) return std::nullopt;
    return files;
}

std::optional<std::vector<PackedFile>> decodeContentPack(std::string_view bytes) {
    // The size test comes first, so that memcmp and the substr calls below stay within the bytes.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    Reader h(bytes.substr(sizeof kMagic, kHeaderSize - sizeof kMagic));
    // Declarators are evaluated from left to right, so these two lines follow the order in which
    // encodeContentPack wrote the fields.
    const uint32_t version = h.u32(), layout = h.u32();
    const uint64_t size = h.u64(), stamp = h.u64();
    std::string_view body = bytes.substr(kHeaderSize);
    // The cheap comparisons stand before the stamp, which has to run over the whole body.
    if (version != kVersion || layout != kLayout || size != body.size() || stamp != contentStamp(body))
        return std::nullopt;
    return decodeContentPackBody(body);
}

}  // namespace wag
