#pragma once
// The drawing's first reading, before its contours: the parameter block from its keywords and
// the header (code page, unit) from the same items, of a text or a binary drawing alike. The
// file's bytes tell first whether they hold a keyword, a header variable or a byte beyond
// ASCII at all: the items are read only as far as those need them (a file of ASCII is never
// converted from UTF-8, and the end of the header ends what the header reader takes). Every
// item that is a keyword or a variable name stands in the bytes as it is, in either form: no
// number and no binary chunk (hexadecimal digits) reads as one.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_words.h"
#include "postproc/dxf/drawing_header.h"
#include "postproc/dxf/group_reader.h"

namespace postproc {

struct DrawingPrescan {
  std::string parameterBlock;  // "N7 ... R42<>0 M17"
  DrawingHeader header;
};

// The words looked for in the drawing's bytes: the parameter keywords, then the header
// variables.
std::vector<std::string_view> PrescanWords();

// Reads the drawing's `items` from its start as far as `bytes` (the PrescanWords found in its
// bytes) make it needed; once a text drawing has been read whole, or it is ASCII, whether it
// is UTF-8 is known too. A value the parameter block cannot hold stops the run.
DrawingPrescan PrescanDrawing(DxfItems& items, const common::FileWords& bytes);

// The same for a text drawing, whose lines are passed over cheaply where they hold none of the
// words: its bytes are not looked at first, and it is read to its end. Where that reading
// stops with an error, `wordsInBytes` gives what PrescanDrawing would have been given, and the
// error stands only where that prescan would still have been reading: the results are the
// same in every case.
DrawingPrescan PrescanTextDrawing(DxfItems& items,
                                  const std::function<common::FileWords()>& wordsInBytes);

}  // namespace postproc
