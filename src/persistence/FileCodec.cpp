#include "persistence/FileCodec.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "persistence/Checksum.h"

namespace wag::FileCodec {

namespace {

// Text position i uses key position (i mod 5) - 1, where -1 is the key's last character.
char16_t KeyUnit(size_t i) {
    const size_t n = CODEC_KEY.size();
    return static_cast<unsigned char>(CODEC_KEY[(i + n - 1) % n]);
}

bool IsHigh(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Writes the UTF-8 form of c at p; returns the end.
char* PutUtf8(char* p, char32_t c) {
    if (c < 0x80) {
        *p++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *p++ = static_cast<char>(0xC0 | (c >> 6));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (c >> 12));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *p++ = static_cast<char>(0xF0 | (c >> 18));
        *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return p;
}

// Writes c as one unit or a pair at p; returns the end.
char16_t* PutUnits(char16_t* p, char32_t c) {
    if (c >= 0x10000) {
        *p++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        *p++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        *p++ = static_cast<char16_t>(c);
    }
    return p;
}

// One sequence at bytes[i]: its code point and length, or length 0 when it is no sequence.
// Surrogate code points are accepted (the stored form of lone shifted units); overlong forms
// and code points beyond U+10FFFF are not.
std::pair<char32_t, size_t> ReadSequence(std::string_view bytes, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    const unsigned char lead = b(0);
    if (lead < 0x80) return {lead, 1};
    size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (len == 0 || lead > 0xF4 || i + len > bytes.size()) return {0, 0};
    char32_t c = lead & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        if ((b(k) & 0xC0) != 0x80) return {0, 0};
        c = (c << 6) | (b(k) & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[len] || c > 0x10FFFF) return {0, 0};
    return {c, len};
}

// Calls `ascii(byte)` for each ASCII byte of the text and `unit(u)` for each other 16-bit unit,
// in order; bytes that are not UTF-8 become U+FFFD, one per byte.
template <class Ascii, class Unit>
void ForEachUnit(std::string_view utf8, Ascii ascii, Unit unit) {
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            ascii(lead);
            ++i;
            continue;
        }
        auto [c, len] = ReadSequence(utf8, i);
        if (len == 0 || (c >= 0xD800 && c <= 0xDFFF)) {
            c = 0xFFFD;
            len = 1;
        }
        if (c >= 0x10000) {
            unit(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            unit(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            unit(static_cast<char16_t>(c));
        }
        i += len;
    }
}

// Units to UTF-8 bytes, pairs as 4-byte sequences; a lone surrogate as its own 3-byte sequence
// when `lone` allows it, else nothing.
std::optional<std::string> UnitsToUtf8(std::u16string_view units, bool lone) {
    std::string out(units.size() * 3, '\0');
    char* p = out.data();
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        if (u < 0x80) {
            *p++ = static_cast<char>(u);
        } else if (IsHigh(u) && i + 1 < units.size() && IsLow(units[i + 1])) {
            p = PutUtf8(p, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (!lone && (IsHigh(u) || IsLow(u))) {
            return std::nullopt;
        } else {
            p = PutUtf8(p, u);
        }
    }
    out.resize(static_cast<size_t>(p - out.data()));
    return out;
}

}  // namespace

std::u16string EncodeText(std::u16string_view units) {
    std::u16string out(units);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char16_t>(out[i] + KeyUnit(i));
    return out;
}

std::u16string DecodeText(std::u16string_view units) {
    std::u16string out(units);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char16_t>(out[i] - KeyUnit(i));
    return out;
}

// The conversions write into buffers of their largest size and cut them once: a saved game is
// mostly ASCII, which takes one step per byte.
std::u16string ToUnits(std::string_view utf8) {
    std::u16string out(utf8.size(), u'\0');  // never more units than bytes
    char16_t* p = out.data();
    const auto put = [&p](char16_t u) { *p++ = u; };
    ForEachUnit(utf8, put, put);
    out.resize(static_cast<size_t>(p - out.data()));
    return out;
}

std::string UnitsToBytes(std::u16string_view units) { return *UnitsToUtf8(units, true); }

std::optional<std::u16string> BytesToUnits(std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    char16_t* p = out.data();
    for (size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            *p++ = lead;
            ++i;
            continue;
        }
        // Shifted ASCII lands in two-byte sequences: the common case, read inline.
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < bytes.size() &&
            (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) == 0x80) {
            *p++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (static_cast<unsigned char>(bytes[i + 1]) & 0x3F));
            i += 2;
            continue;
        }
        auto [c, len] = ReadSequence(bytes, i);
        if (len == 0) return std::nullopt;
        p = PutUnits(p, c);
        i += len;
    }
    out.resize(static_cast<size_t>(p - out.data()));
    return out;
}

std::optional<std::string> ToUtf8(std::u16string_view units) { return UnitsToUtf8(units, false); }

std::string Compress(std::string_view bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    // The fastest level: a save stalls one frame, and the shifted text packs little better higher.
    int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                       static_cast<uLong>(bytes.size()), Z_BEST_SPEED);
    if (rc != Z_OK) return {};  // only out of memory; an empty file reads as damaged
    out.resize(size);
    return out;
}

std::optional<std::string> Inflate(std::string_view data) {
    if (data.empty()) return std::nullopt;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return std::nullopt;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    std::string out;
    out.reserve(data.size() * 4);
    char buf[65536];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(buf, sizeof buf - zs.avail_out);
        if (out.size() > MAX_DECODED_BYTES) rc = Z_MEM_ERROR;
        else if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) rc = Z_BUF_ERROR;  // truncated
    }
    const bool whole = rc == Z_STREAM_END && zs.avail_in == 0;
    inflateEnd(&zs);
    if (!whole) return std::nullopt;
    return out;
}

namespace {

// The three steps of encoding in one pass over the text: UTF-8 to units, the keyed shift, units
// to bytes. A shifted high surrogate waits for the next unit, which may complete a pair.
class ShiftedBytes {
public:
    // `unitsBefore` is the number of units of the text before the first byte given.
    explicit ShiftedBytes(char* out, size_t unitsBefore = 0)
        : p_(out), keyAt_((CODEC_KEY.size() - 1 + unitsBefore) % CODEC_KEY.size()) {}

    // An ASCII byte of the text: its shifted unit is below 0x180, one or two bytes and never
    // part of a pair. The common case, kept short.
    void ascii(unsigned char b) {
        if (pending_) return unit(b);
        const unsigned u = b + static_cast<unsigned char>(CODEC_KEY[keyAt_]);
        keyAt_ = keyAt_ + 1 == CODEC_KEY.size() ? 0 : keyAt_ + 1;
        // Both bytes of the two-byte form are written and the second kept only when needed:
        // letters and digits shift to either form, and a branch on it would miss every few bytes.
        const bool two = u >= 0x80;
        p_[0] = static_cast<char>(two ? 0xC0 | (u >> 6) : u);
        p_[1] = static_cast<char>(0x80 | (u & 0x3F));
        p_ += 1 + two;
    }

    // Whole periods of the key over ASCII bytes from `in`, with the key's units in registers: the
    // bulk of a saved game. Returns the bytes taken (none while a high surrogate waits).
    size_t asciiPeriods(const char* in, size_t n) {
        constexpr size_t kPeriod = CODEC_KEY.size();
        if (pending_) return 0;
        unsigned k[kPeriod];
        for (size_t j = 0; j < kPeriod; ++j) k[j] = static_cast<unsigned char>(CODEC_KEY[(keyAt_ + j) % kPeriod]);
        size_t i = 0;
        for (; i + kPeriod <= n; i += kPeriod) {
            unsigned char b[kPeriod];
            std::memcpy(b, in + i, kPeriod);
            unsigned high = 0;
            for (size_t j = 0; j < kPeriod; ++j) high |= b[j];
            if (high & 0x80) break;
            for (size_t j = 0; j < kPeriod; ++j) {
                const unsigned u = b[j] + k[j];
                const bool two = u >= 0x80;
                p_[0] = static_cast<char>(two ? 0xC0 | (u >> 6) : u);
                p_[1] = static_cast<char>(0x80 | (u & 0x3F));
                p_ += 1 + two;
            }
        }
        return i;  // whole periods leave the key where it was
    }

    void unit(char16_t raw) {
        const char32_t u = static_cast<char16_t>(raw + key());
        if (pending_) {
            const char32_t high = pending_;
            pending_ = 0;
            if (IsLow(u)) {
                p_ = PutUtf8(p_, 0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00));
                return;
            }
            p_ = PutUtf8(p_, high);
        }
        if (IsHigh(u))
            pending_ = u;
        else if (u < 0x80)
            *p_++ = static_cast<char>(u);
        else
            p_ = PutUtf8(p_, u);
    }
    char* finish() {
        if (pending_) p_ = PutUtf8(p_, pending_);
        pending_ = 0;
        return p_;
    }

private:
    // Key position (i mod 5) - 1 for the unit at position i, without a division per unit.
    char16_t key() {
        const char16_t k = static_cast<unsigned char>(CODEC_KEY[keyAt_]);
        keyAt_ = keyAt_ + 1 == CODEC_KEY.size() ? 0 : keyAt_ + 1;
        return k;
    }

    char* p_;
    char32_t pending_ = 0;
    size_t keyAt_;
};

// The shifted bytes of `text` written at `out`; returns their end.
char* ShiftInto(std::string_view text, size_t unitsBefore, char* at) {
    ShiftedBytes out(at, unitsBefore);
    for (size_t i = 0; i < text.size();) {
        i += out.asciiPeriods(text.data() + i, text.size() - i);
        // The next few bytes one by one, never cutting a sequence: a window ends before a lead
        // or ASCII byte, so each sequence reads as it does in the whole text.
        size_t end = std::min(text.size(), i + CODEC_KEY.size());
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        ForEachUnit(text.substr(i, end - i), [&out](unsigned char b) { out.ascii(b); }, [&out](char16_t u) { out.unit(u); });
        i = end;
    }
    return out.finish();
}

// How many units the text makes, by the same reading as the shift.
size_t CountUnits(std::string_view text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        for (std::uint64_t word; i + 8 <= text.size(); i += 8, units += 8) {
            std::memcpy(&word, text.data() + i, 8);
            if (word & 0x8080808080808080ull) break;
        }
        size_t end = std::min(text.size(), i + 8);
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        const auto count = [&units](auto) { ++units; };
        ForEachUnit(text.substr(i, end - i), count, count);
        i = end;
    }
    return units;
}

// Buffers and the compressor kept between saves: a save is large and frequent enough that
// fresh memory for each one (and its first touch) costs as much as the work itself.
constexpr size_t kKeptScratchBytes = 4u << 20;

struct EncodeScratch {
    std::string bytes;
    std::string packed;
    z_stream zs{};
    bool ready = false;
    EncodeScratch() { ready = deflateInit(&zs, Z_BEST_SPEED) == Z_OK; }
    ~EncodeScratch() {
        if (ready) deflateEnd(&zs);
    }
    EncodeScratch(const EncodeScratch&) = delete;
    EncodeScratch& operator=(const EncodeScratch&) = delete;
};

}  // namespace

// A large text is encoded in pieces on several threads: each piece is shifted from its own
// key position and packed as raw deflate blocks ended on a byte boundary, and the pieces are
// joined into one zlib stream under the checksum of the whole. The pieces are cut by size
// alone, so a text always gives the same bytes whatever the machine.
namespace {

constexpr size_t kMostThreads = 4;

struct Piece {
    std::string_view text;
    size_t unitsBefore = 0;
    bool last = false;
};

// One piece's buffers and compressor, kept between saves like the whole text's.
struct PieceScratch {
    std::string bytes;
    std::string packed;
    size_t packedSize = 0;
    uLong adler = 0;
    size_t shiftedSize = 0;
    z_stream zs{};
    bool ready = false;
    bool ok = false;
    PieceScratch() { ready = deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~PieceScratch() {
        if (ready) deflateEnd(&zs);
    }
    PieceScratch(const PieceScratch&) = delete;
    PieceScratch& operator=(const PieceScratch&) = delete;

    void Encode(const Piece& piece) {
        ok = false;
        if (!ready || deflateReset(&zs) != Z_OK) return;
        if (bytes.size() < piece.text.size() * 3) bytes.resize(piece.text.size() * 3);
        shiftedSize = static_cast<size_t>(ShiftInto(piece.text, piece.unitsBefore, bytes.data()) - bytes.data());
        adler = Adler32(1, std::string_view(bytes.data(), shiftedSize));
        // A sync flush ends with an empty stored block: room for it beyond the bound.
        const size_t bound = deflateBound(&zs, static_cast<uLong>(shiftedSize)) + 16;
        if (packed.size() < bound) packed.resize(bound);
        zs.next_in = reinterpret_cast<Bytef*>(bytes.data());
        zs.avail_in = static_cast<uInt>(shiftedSize);
        zs.next_out = reinterpret_cast<Bytef*>(packed.data());
        zs.avail_out = static_cast<uInt>(packed.size());
        const int rc = deflate(&zs, piece.last ? Z_FINISH : Z_SYNC_FLUSH);
        ok = piece.last ? rc == Z_STREAM_END : rc == Z_OK && zs.avail_in == 0 && zs.avail_out > 0;
        packedSize = zs.total_out;
    }
};

// The pieces of the text: as many as its size gives (at most one per thread that may encode
// them), of equal size, each ending after an ASCII byte, where no sequence is cut and no
// shifted unit waits for its pair, so that each shifts as it does in the whole text.
std::vector<Piece> CutPieces(std::string_view text) {
    const size_t count = std::clamp<size_t>(text.size() / PIECE_BYTES, 1, kMostThreads);
    const size_t size = text.size() / count;
    std::vector<Piece> pieces;
    size_t from = 0, units = 0;
    while (from < text.size()) {
        size_t end = pieces.size() + 1 == count ? text.size() : std::min(text.size(), from + size);
        while (end < text.size() && static_cast<unsigned char>(text[end - 1]) >= 0x80) ++end;
        pieces.push_back({text.substr(from, end - from), units, end == text.size()});
        if (end < text.size()) units += CountUnits(pieces.back().text);
        from = end;
    }
    return pieces;
}

std::optional<std::string> EncodeInPieces(std::string_view text, size_t threads) {
    const std::vector<Piece> pieces = CutPieces(text);
    if (pieces.size() < 2) return std::nullopt;
    // The calling thread's buffers, named once: inside the helpers' lambda the thread-local
    // name would be each helper's own.
    thread_local std::vector<std::unique_ptr<PieceScratch>> kept;
    std::vector<std::unique_ptr<PieceScratch>>& scratch = kept;
    while (scratch.size() < pieces.size()) scratch.push_back(std::make_unique<PieceScratch>());
    std::atomic<size_t> next{0};
    const auto work = [&pieces, &scratch, &next] {
        for (size_t k; (k = next.fetch_add(1)) < pieces.size();) scratch[k]->Encode(pieces[k]);
    };
    std::vector<std::thread> helpers;
    try {
        for (size_t t = 1; t < std::min(threads, pieces.size()); ++t) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: those started and this one share the pieces.
    }
    work();
    for (std::thread& h : helpers) h.join();

    size_t total = 6;
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (!scratch[k]->ok) return std::nullopt;
        total += scratch[k]->packedSize;
    }
    std::string file;
    file.reserve(total);
    file += "\x78\x01";  // deflate, 32 KB window, the fastest level's flag
    uLong adler = adler32(0, nullptr, 0);
    for (size_t k = 0; k < pieces.size(); ++k) {
        file.append(scratch[k]->packed.data(), scratch[k]->packedSize);
        adler = adler32_combine(adler, scratch[k]->adler, static_cast<z_off_t>(scratch[k]->shiftedSize));
    }
    for (int shift = 24; shift >= 0; shift -= 8) file += static_cast<char>((adler >> shift) & 0xFF);
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (scratch[k]->bytes.size() > kKeptScratchBytes) std::string().swap(scratch[k]->bytes);
        if (scratch[k]->packed.size() > kKeptScratchBytes) std::string().swap(scratch[k]->packed);
    }
    return file;
}

size_t EncodeThreads() {
    const size_t cores = std::thread::hardware_concurrency();
    return std::clamp<size_t>(cores, 1, kMostThreads);
}

}  // namespace

std::string EncodeFile(std::string_view text, size_t threads) {
    if (text.size() >= 2 * PIECE_BYTES)
        if (std::optional<std::string> file = EncodeInPieces(text, std::max<size_t>(threads, 1))) return std::move(*file);
    thread_local EncodeScratch scratch;
    // At most 3 bytes per byte of text: an ASCII byte gives one unit of 1 or 2 bytes, a sequence
    // of n bytes one unit of at most 3 or two of at most 6, a stray byte U+FFFD shifted (3).
    if (scratch.bytes.size() < text.size() * 3) scratch.bytes.resize(text.size() * 3);
    const std::string_view bytes(scratch.bytes.data(),
                                 static_cast<size_t>(ShiftInto(text, 0, scratch.bytes.data()) - scratch.bytes.data()));
    if (!scratch.ready || deflateReset(&scratch.zs) != Z_OK) return Compress(bytes);

    // The same stream as Compress gives: one deflate of the whole input at the same level.
    const size_t bound = deflateBound(&scratch.zs, static_cast<uLong>(bytes.size()));
    if (scratch.packed.size() < bound) scratch.packed.resize(bound);
    scratch.zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    scratch.zs.avail_in = static_cast<uInt>(bytes.size());
    scratch.zs.next_out = reinterpret_cast<Bytef*>(scratch.packed.data());
    scratch.zs.avail_out = static_cast<uInt>(bound);
    std::string file = deflate(&scratch.zs, Z_FINISH) == Z_STREAM_END
                           ? std::string(scratch.packed.data(), scratch.zs.total_out)
                           : Compress(bytes);
    // Only buffers of a saved game's size are worth keeping.
    if (scratch.bytes.size() > kKeptScratchBytes) std::string().swap(scratch.bytes);
    if (scratch.packed.size() > kKeptScratchBytes) std::string().swap(scratch.packed);
    return file;
}

std::string EncodeFile(std::string_view text) { return EncodeFile(text, EncodeThreads()); }

namespace {

// The three steps of decoding in one pass over the inflated bytes: UTF-8 to units, the keyed
// shift back, units to UTF-8. A high surrogate waits for the next unit, which must be its low
// half; a surrogate alone is no text.
class UnshiftedBytes {
public:
    explicit UnshiftedBytes(char* out) : p_(out) {}

    // False when the unit makes the text no text.
    bool unit(char16_t shifted) {
        const char16_t k = static_cast<unsigned char>(CODEC_KEY[keyAt_]);
        keyAt_ = keyAt_ + 1 == CODEC_KEY.size() ? 0 : keyAt_ + 1;
        const char32_t u = static_cast<char16_t>(shifted - k);
        if (u < 0x80 && !high_) {
            *p_++ = static_cast<char>(u);
            return true;
        }
        if (high_) {
            if (!IsLow(u)) return false;
            p_ = PutUtf8(p_, 0x10000 + ((high_ - 0xD800) << 10) + (u - 0xDC00));
            high_ = 0;
            return true;
        }
        if (IsHigh(u)) return high_ = u, true;
        if (IsLow(u)) return false;
        p_ = PutUtf8(p_, u);
        return true;
    }
    // Units of one or two bytes that shift back to ASCII, the bulk of a saved game, read with
    // no branch on their length. Returns the bytes taken; stops before anything else, and
    // before the last byte, for `unit` to read the general way.
    size_t asciiRun(const char* in, size_t n) {
        if (high_) return 0;
        size_t i = 0, key = keyAt_;
        char* p = p_;
        while (i + 1 < n) {
            const unsigned b0 = static_cast<unsigned char>(in[i]), b1 = static_cast<unsigned char>(in[i + 1]);
            const bool one = b0 < 0x80;
            const bool two = b0 - 0xC2u <= 0xDFu - 0xC2u && (b1 & 0xC0) == 0x80;
            if (!(one || two)) break;
            const unsigned shifted = one ? b0 : ((b0 & 0x1F) << 6) | (b1 & 0x3F);
            const unsigned u = (shifted - static_cast<unsigned char>(CODEC_KEY[key])) & 0xFFFF;
            if (u >= 0x80) break;
            *p++ = static_cast<char>(u);
            i += one ? 1 : 2;
            key = key + 1 == CODEC_KEY.size() ? 0 : key + 1;
        }
        p_ = p;
        keyAt_ = key;
        return i;
    }
    // The end of the text, or null when a high surrogate is left alone.
    char* finish() const { return high_ ? nullptr : p_; }

private:
    char* p_;
    char32_t high_ = 0;
    size_t keyAt_ = CODEC_KEY.size() - 1;
};

}  // namespace

std::optional<std::string> DecodeFile(std::string_view data) {
    const auto inflated = Inflate(data);
    if (!inflated) return std::nullopt;
    const std::string_view bytes(*inflated);
    // Kept between loads, as the encoder's: at most 3 bytes of text per byte read (a byte gives
    // one unit, which is at most 3 bytes; a 4-byte sequence a pair, which is 4).
    thread_local std::string scratch;
    if (scratch.size() < bytes.size() * 3) scratch.resize(bytes.size() * 3);
    UnshiftedBytes out(scratch.data());
    for (size_t i = 0; i < bytes.size();) {
        i += out.asciiRun(bytes.data() + i, bytes.size() - i);
        if (i == bytes.size()) break;
        const auto lead = static_cast<unsigned char>(bytes[i]);
        char16_t unit = lead;
        if (lead < 0x80) {
            ++i;
        } else if (lead >= 0xC2 && lead <= 0xDF && i + 1 < bytes.size() &&
                   (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) == 0x80) {
            // Shifted ASCII lands in two-byte sequences: the common case, read inline.
            unit = static_cast<char16_t>(((lead & 0x1F) << 6) | (static_cast<unsigned char>(bytes[i + 1]) & 0x3F));
            i += 2;
        } else {
            const auto [c, len] = ReadSequence(bytes, i);
            if (len == 0) return std::nullopt;
            i += len;
            if (c >= 0x10000) {
                if (!out.unit(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)))) return std::nullopt;
                unit = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                unit = static_cast<char16_t>(c);
            }
        }
        if (!out.unit(unit)) return std::nullopt;
    }
    const char* end = out.finish();
    if (!end) return std::nullopt;
    std::string text(scratch.data(), static_cast<size_t>(end - scratch.data()));
    if (scratch.size() > kKeptScratchBytes) std::string().swap(scratch);
    return text;
}

}  // namespace wag::FileCodec
