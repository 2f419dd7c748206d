#pragma once
// Binary DXF bytes written pair by pair for the tests, each value in the form the test names
// (not looked up by its group code, so that a test states the layout it expects).
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "postproc/dxf/binary_items.h"

namespace reader_test {

class BinaryDxf {
 public:
  // Two-byte group codes (R13 and later), or one byte with 255 before a longer code (R12).
  explicit BinaryDxf(bool twoByteCodes) : twoByteCodes_(twoByteCodes) {
    bytes_ = postproc::BINARY_DXF_SENTINEL;
  }

  BinaryDxf& Text(int code, std::string_view value) {
    Code(code);
    bytes_ += value;
    bytes_ += '\0';
    return *this;
  }
  BinaryDxf& Real(int code, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Code(code);
    return LittleEndian(bits, 8);
  }
  BinaryDxf& Integer16(int code, std::int16_t value) {
    Code(code);
    return LittleEndian(static_cast<std::uint16_t>(value), 2);
  }
  BinaryDxf& Integer32(int code, std::int32_t value) {
    Code(code);
    return LittleEndian(static_cast<std::uint32_t>(value), 4);
  }
  BinaryDxf& Integer64(int code, std::int64_t value) {
    Code(code);
    return LittleEndian(static_cast<std::uint64_t>(value), 8);
  }
  BinaryDxf& Flag(int code, std::uint8_t value) {
    Code(code);
    return LittleEndian(value, 1);
  }
  BinaryDxf& Chunk(int code, std::string_view bytes) {
    Code(code);
    return LittleEndian(bytes.size(), 1).Raw(bytes);
  }
  BinaryDxf& Raw(std::string_view bytes) {
    bytes_ += bytes;
    return *this;
  }
  BinaryDxf& Eof() { return Text(0, "ENDSEC").Text(0, "EOF"); }

  const std::string& str() const { return bytes_; }

 private:
  void Code(int code) {
    if (twoByteCodes_) {
      LittleEndian(static_cast<std::uint64_t>(code), 2);
    } else if (code < 255) {
      LittleEndian(static_cast<std::uint64_t>(code), 1);
    } else {
      LittleEndian(255, 1).LittleEndian(static_cast<std::uint64_t>(code), 2);
    }
  }
  BinaryDxf& LittleEndian(std::uint64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) bytes_ += static_cast<char>(value >> (8 * k) & 0xFF);
    return *this;
  }

  bool twoByteCodes_ = false;
  std::string bytes_;
};

}  // namespace reader_test
