#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brv::swf {

// Smallest field width that holds the value: SWF bit fields carry their own widths, so every
// writer needs these to size them.
int bitsUnsigned(std::uint64_t value);
int bitsSigned(std::int64_t value);

// Little-endian bytes and most-significant-first bit fields, the two encodings SWF mixes.
// Any byte-level write first pads a partly filled byte with zeros, as records are byte aligned.
class BitWriter {
public:
    void ub(std::uint32_t value, int bits);
    void sb(std::int32_t value, int bits);
    void align();

    void u8(std::uint8_t value);
    void u16(std::uint16_t value);
    void u32(std::uint32_t value);
    void bytes(std::string_view data);
    void string(std::string_view text); // NUL-terminated; the text must hold no NUL

    // The bytes written so far, the last partial byte padded.
    const std::string& data();

private:
    std::string out_;
    std::uint8_t pending_ = 0;
    int pendingBits_ = 0;
};

} // namespace brv::swf
