#pragma once
// A postprocessor state for the reading side's tests: a scripted console, the channels, a
// configuration with the contour layer KONTUR and the saw point layer SAEGE, DXF text built
// from group code and value pairs, and a temporary folder the test may work in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/channels.h"
#include "common/file_words.h"
#include "platform/console/scripted_console.h"
#include "postproc/dxf/drawing_prescan.h"
#include "postproc/dxf/dxf_reader.h"
#include "postproc/dxf/group_reader.h"
#include "postproc/start/pravix_state.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace reader_test {

// DXF text as a CAD system writes it: each group code on its own line, its value on the next.
class DxfText {
 public:
  DxfText& G(int code, const std::string& value) {
    std::string c = std::to_string(code);
    text_ += std::string(c.size() < 3 ? 3 - c.size() : 0, ' ') + c + "\n" + value + "\n";
    return *this;
  }
  DxfText& G(int code, double value) {
    std::ostringstream v;
    v << value;
    return G(code, v.str());
  }
  DxfText& Line(const std::string& line) {
    text_ += line + "\n";
    return *this;
  }
  // The start of the BLOCKS section, after which the reader takes over.
  DxfText& Blocks() { return G(0, "SECTION").G(2, "BLOCKS"); }
  DxfText& Polyline(const std::string& layer, int flags) {
    return G(0, "POLYLINE").G(8, layer).G(66, 1).G(10, 0.0).G(20, 0.0).G(70, flags);
  }
  // flags < 0: the vertex has no flags group.
  DxfText& Vertex(const std::string& layer, double x, double y, double bulge = 0, int flags = -1) {
    G(0, "VERTEX").G(8, layer).G(10, x).G(20, y).G(30, 0.0);
    if (bulge != 0) G(42, bulge);
    if (flags >= 0) G(70, flags);
    return *this;
  }
  DxfText& Seqend() { return G(0, "SEQEND").G(8, "0"); }
  struct Corner {
    double x = 0, y = 0, bulge = 0;
  };
  // One contour as an R12 POLYLINE with its VERTEX entities and SEQEND, or (lw) as one
  // LWPOLYLINE. The `tail` groups close the header of the POLYLINE or the whole LWPOLYLINE,
  // where CAD writes the extrusion direction.
  DxfText& Contour(bool lw, const std::string& layer, int flags, const std::vector<Corner>& corners,
                   const std::vector<std::pair<int, double>>& tail = {}) {
    if (lw) {
      G(0, "LWPOLYLINE").G(8, layer).G(90, static_cast<double>(corners.size())).G(70, flags);
      for (const Corner& c : corners) {
        G(10, c.x).G(20, c.y);
        if (c.bulge != 0) G(42, c.bulge);
      }
      for (const auto& [code, value] : tail) G(code, value);
      return *this;
    }
    Polyline(layer, flags);
    for (const auto& [code, value] : tail) G(code, value);
    for (const Corner& c : corners) Vertex(layer, c.x, c.y, c.bulge);
    return Seqend();
  }
  DxfText& Block(const std::string& name, double baseX = 0, double baseY = 0) {
    return G(0, "BLOCK").G(8, "0").G(2, name).G(70, 0).G(10, baseX).G(20, baseY).G(30, 0.0);
  }
  DxfText& Endblk() { return G(0, "ENDBLK").G(8, "0"); }
  DxfText& Insert(const std::string& layer, const std::string& name, double x, double y,
                  double rotation = 0) {
    G(0, "INSERT").G(8, layer).G(2, name).G(10, x).G(20, y).G(30, 0.0);
    if (rotation != 0) G(50, rotation);
    return *this;
  }
  DxfText& Attrib(const std::string& layer, const std::string& text) {
    return G(0, "ATTRIB").G(8, layer).G(10, 0.0).G(20, 0.0).G(40, 2.5).G(1, text).G(2, "NR");
  }
  DxfText& Eof() { return G(0, "ENDSEC").G(0, "EOF"); }

  const std::string& str() const { return text_; }
  // The number (1-based) of the first line that reads `line`, 0 when there is none.
  int LineOf(const std::string& line) const {
    const std::size_t at = ("\n" + text_).find("\n" + line + "\n");
    if (at == std::string::npos) return 0;
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + at, '\n'));
  }

 private:
  std::string text_;
};

// The state of one run, with the configuration the tests start from.
struct ReaderRig {
  ReaderRig() {
    postproc::PravixConfig& c = p.config;
    c.sawPointTolerance = 0.5f;
    c.contourLayer = "KONTUR";
    c.sawPointLayer = "SAEGE";
    c.minBulge = 0.001f;
    c.dxfUnitsPerMetre = 1000;
    p.reader.settings.unitDivisor = 1;
  }

  // The drawing to read, as if opened on the input channel.
  void Load(const std::string& text, const std::string& name = "TEIL.DXF") {
    channels.OpenInputText(postproc::INPUT_CHANNEL, name, text);
  }

  // One item of the reading phase, as the reading loop hands it over; the entity's groups come
  // from the input channel.
  void ReadEntity(const std::string& item) {
    postproc::ChannelItems items(channels, postproc::INPUT_CHANNEL);
    postproc::GroupReader groups(items);
    postproc::DxfReading reading{groups, console, p.config, p.store, p.reader};
    postproc::ReadDxfEntity(reading, item);
  }

  // Screen text from `col` on, for `length` characters.
  std::string Screen(int row, int col, std::size_t length) const {
    return console.screen().RowText(row).substr(static_cast<std::size_t>(col - 1), length);
  }

  platform::ScriptedConsole console;
  common::Channels channels;
  postproc::Pravix p{console, channels};
};

// The message of the run-ending error `call` throws, or "" when it throws none.
template <typename Call>
std::string StopMessage(Call&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// A fresh folder that is the current folder while the test runs.
struct WorkFolder : test_support::CurrentFolder {
  WorkFolder() : CurrentFolder("saw-reader") {}
};

inline std::string FileBytes(const std::string& path) { return test_support::ReadFile(path); }

// The prescan of a text drawing file as the run makes it: its lines passed over where they
// hold none of the words, its bytes looked at only where that reading stops with an error.
inline postproc::DrawingPrescan PrescanFile(const std::string& path) {
  common::Channels channels;
  channels.OpenInput(1, path);
  postproc::ChannelItems items(channels, 1);
  return postproc::PrescanTextDrawing(
      items, [&] { return common::WordsInFile(path, postproc::PrescanWords()); });
}

// The same as the bytes looked at first ask for it.
inline postproc::DrawingPrescan PrescanFileByItsBytes(const std::string& path) {
  common::Channels channels;
  channels.OpenInput(1, path);
  postproc::ChannelItems items(channels, 1);
  return postproc::PrescanDrawing(items, common::WordsInFile(path, postproc::PrescanWords()));
}

// The same for a drawing given as its text.
inline postproc::DrawingPrescan PrescanText(const std::string& text) {
  test_support::TempFolder folder("saw-prescan");
  folder.Write("TEIL.DXF", text);
  return PrescanFile((folder / "TEIL.DXF").string());
}

inline std::string ExampleBytes(const std::string& name) {
  return FileBytes(std::string(SAW_SOURCE_DIR) + "/examples/" + name);
}

inline std::string FixtureBytes(const std::string& name) {
  return FileBytes(std::string(SAW_FIXTURE_DIR) + "/dxf/" + name);
}

}  // namespace reader_test
