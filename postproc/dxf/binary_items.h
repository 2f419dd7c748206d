#pragma once
// A binary DXF file as the items of its text form: the same group codes and values, so that the
// reader takes either form alike. After the 22-byte sentinel come the pairs: the group code in
// one byte (R12 and earlier; 255 introduces a two-byte code) or in two bytes (R13 and later),
// least significant byte first, then the value in the form its group code gives it.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "postproc/dxf/group_reader.h"

namespace common {
class InputFile;
}

namespace postproc {

// "AutoCAD Binary DXF" CR LF Ctrl-Z NUL.
inline constexpr std::string_view BINARY_DXF_SENTINEL{"AutoCAD Binary DXF\r\n\x1a\0", 22};

// Each group code is yielded as its decimal text, then its value as the text form writes it:
// a string as it stands (the blanks around it left off, as the text form's item rules leave
// them off; one value is always one item), a whole number in decimal, a real in the shortest
// form that reads back as the same double, with a point ("0.0", "12.5", "1e-05"), a binary
// chunk in hexadecimal. A real that is no finite number reads as "1e999", beyond every range.
// The items end with the pair 0 EOF. Line() counts as if the drawing were text: two lines a
// pair, the group code on the odd one, so that a message names the same line in either form.
class BinaryItems final : public DxfItems {
 public:
  // The file `dosName`, which begins with the sentinel; throws as common::InputFile does.
  explicit BinaryItems(std::string_view dosName);
  // The same bytes in memory (tests); `name` is used in messages.
  BinaryItems(std::string_view name, std::string bytes);
  ~BinaryItems() override;
  BinaryItems(const BinaryItems&) = delete;
  BinaryItems& operator=(const BinaryItems&) = delete;

  bool AtEnd() override;
  // A file that ends inside a pair throws InputPastEnd, a string without its NUL within
  // MAX_TEXT_LENGTH bytes a stop naming the line.
  std::string_view Next() override;
  int Line() const override { return line_; }
  std::string Name() const override { return name_; }
  // Each text keeps its bytes; the reader decodes it by the drawing's code page.
  bool ConvertsUtf8() const override { return false; }
  bool MayConvertUtf8() const override { return false; }

  // Longer than any text of a drawing (2049 characters) and than any line of its text form.
  static constexpr std::size_t MAX_TEXT_LENGTH = 65536;

 private:
  void Start();
  bool Available(std::size_t count);  // reads the file on until `count` bytes are buffered
  std::string_view Take(std::size_t count);
  void ReadCode();
  void ReadValue();
  void ReadText();

  std::string name_;
  std::unique_ptr<common::InputFile> file_;  // null once the file is read to its end
  std::string buffer_;                       // the unread bytes from pos_ on
  std::size_t pos_ = 0;
  bool twoByteCodes_ = false;
  int code_ = -1;  // of the pair whose value comes next; -1 when a group code comes next
  int line_ = 0;
  bool ended_ = false;  // the pair 0 EOF has been read
  std::string item_;
};

}  // namespace postproc
